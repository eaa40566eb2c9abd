#include "platform/core/EventQueue.h"

#include <algorithm>

namespace tovinka::platform {

EventQueue& EventQueue::instance() {
    static EventQueue queue;
    return queue;
}

void EventQueue::post(std::function<void()> event) {
    events_.push_back(std::move(event));
}

EventQueue::PollerId EventQueue::addPoller(std::function<void()> poller) {
    PollerId id = nextPollerId_++;
    pollers_.emplace_back(id, std::move(poller));
    return id;
}

void EventQueue::removePoller(PollerId id) {
    std::erase_if(pollers_, [id](const auto& p) { return p.first == id; });
}

void EventQueue::drain() {
    // The pollers registered when the drain began run in id order, each found again by its id: a poller
    // or event may add or remove pollers, and each runs from its own copy, so that removing it while it
    // runs destroys nothing in use. Ids only grow, so the list stays in id order.
    const PollerId lastAtStart = nextPollerId_ - 1;
    PollerId ran = 0;
    while (true) {
        auto next =
            std::find_if(pollers_.begin(), pollers_.end(), [ran](const auto& p) { return p.first > ran; });
        if (next == pollers_.end() || next->first > lastAtStart) break;
        ran = next->first;
        std::function<void()> poller = next->second;
        if (poller) poller();
    }
    std::vector<std::function<void()>> batch;
    batch.swap(events_);
    for (auto& event : batch) {
        if (event) event();
    }
    // The list takes its room back unless the batch posted more, so steady use allocates nothing.
    batch.clear();
    if (events_.empty()) events_.swap(batch);
}

void EventQueue::clear() {
    events_.clear();
    pollers_.clear();
}

}  // namespace tovinka::platform
