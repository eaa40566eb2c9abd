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
    // The ids first: a poller may add or remove pollers and post events.
    pollerIds_.clear();
    for (const auto& entry : pollers_) pollerIds_.push_back(entry.first);
    for (const PollerId id : pollerIds_) {
        auto it =
            std::find_if(pollers_.begin(), pollers_.end(), [id](const auto& p) { return p.first == id; });
        if (it == pollers_.end() || !it->second) continue;
        // A copy runs, as the poller may remove itself.
        const std::function<void()> poller = it->second;
        poller();
    }
    // The batch keeps its room for the next drain, and the queue the room of the batch before.
    draining_.swap(events_);
    for (auto& event : draining_) {
        if (event) event();
    }
    draining_.clear();
}

void EventQueue::clear() {
    events_.clear();
    pollers_.clear();
}

}  // namespace tovinka::platform
