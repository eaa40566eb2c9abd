#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tovinka::platform {

// Work that arrives from outside the frame (file reads, HTTP replies, lifecycle and native
// events) and is delivered between frames, in the order it was posted.
class EventQueue {
public:
    using PollerId = uint64_t;

    // The queue the backends drain.
    static EventQueue& instance();

    // Runs `event` between frames, after everything posted before it.
    void post(std::function<void()> event);
    // Registers work run once at the start of every drain (for example polling HTTP transfers).
    PollerId addPoller(std::function<void()> poller);
    // Removes a poller; unknown ids are ignored.
    void removePoller(PollerId id);
    // Runs the pollers, then every event posted so far; events posted while draining wait for the next drain.
    void drain();
    // Number of events waiting.
    size_t pending() const { return events_.size(); }
    // Drops every event and poller (tests, shutdown).
    void clear();

private:
    std::vector<std::function<void()>> events_;
    std::vector<std::pair<PollerId, std::function<void()>>> pollers_;
    // Reused by every drain: the pollers' ids as it began and the events it delivers.
    std::vector<PollerId> pollerIds_;
    std::vector<std::function<void()>> draining_;
    PollerId nextPollerId_ = 1;
};

}  // namespace tovinka::platform
