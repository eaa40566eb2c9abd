#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace tovinka::platform {

// One-shot and repeating millisecond timers, fired between frames in order of due time
// (ties in order of creation). Callbacks may start and cancel timers, their own included.
class TimerQueue {
public:
    using TimerId = uint64_t;

    // The queue the backends drive.
    static TimerQueue& instance();

    // Calls `callback` once after `delayMs` (at least 0) of the monotonic clock.
    TimerId startOneShot(int64_t delayMs, std::function<void()> callback);
    // Calls `callback` every `intervalMs` (at least 1) until cancelled.
    TimerId startRepeating(int64_t intervalMs, std::function<void()> callback);
    // Stops a timer; unknown or finished ids are ignored.
    void cancel(TimerId id);
    // Whether the timer is still waiting to fire (repeating timers until cancelled).
    bool isPending(TimerId id) const;
    // Fires every timer due at or before `nowMs`, in order; a repeating timer fires once per
    // interval that has passed.
    void runDue(int64_t nowMs);
    // The earliest due time, or -1 when no timer waits.
    int64_t nextDueMs() const;
    // Drops every timer (tests, shutdown).
    void clear();
    // Number of waiting timers.
    size_t size() const { return timers_.size(); }

private:
    struct Timer {
        int64_t intervalMs = 0;  // 0 for one-shot
        std::function<void()> callback;
    };
    TimerId add(int64_t dueMs, int64_t intervalMs, std::function<void()> callback);

    std::map<TimerId, Timer> timers_;
    std::map<std::pair<int64_t, TimerId>, TimerId> dueOrder_;
    std::map<TimerId, int64_t> dueOf_;
    TimerId nextId_ = 1;
};

}  // namespace tovinka::platform
