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
    // Copies: a poller or event may add or remove pollers and post events.
    auto pollers = pollers_;
    for (auto& [id, poller] : pollers) {
        bool stillRegistered =
            std::any_of(pollers_.begin(), pollers_.end(), [id = id](const auto& p) { return p.first == id; });
        if (stillRegistered && poller) poller();
    }
    std::vector<std::function<void()>> batch;
    batch.swap(events_);
    for (auto& event : batch) {
        if (event) event();
    }
}

void EventQueue::clear() {
    events_.clear();
    pollers_.clear();
}

}  // namespace tovinka::platform
