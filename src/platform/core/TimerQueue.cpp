/*
 * Keeps each waiting timer in three maps that must change together: timers_ holds the callback,
 * dueOrder_ sorts by due time and id, and dueOf_ leads from an id back to its due time. runDue()
 * repeatedly takes the earliest entry until none is due.
 */
#include "platform/core/TimerQueue.h"

#include <algorithm>

#include "platform/core/Clock.h"

namespace tovinka::platform {

TimerQueue& TimerQueue::instance() {
    static TimerQueue queue;
    return queue;
}

TimerQueue::TimerId TimerQueue::add(int64_t dueMs, int64_t intervalMs, std::function<void()> callback) {
    TimerId id = nextId_++;
    timers_[id] = Timer{intervalMs, std::move(callback)};
    dueOrder_[{dueMs, id}] = id;
    dueOf_[id] = dueMs;
    return id;
}

TimerQueue::TimerId TimerQueue::startOneShot(int64_t delayMs, std::function<void()> callback) {
    return add(Clock::instance().monotonicMs() + std::max<int64_t>(0, delayMs), 0, std::move(callback));
}

TimerQueue::TimerId TimerQueue::startRepeating(int64_t intervalMs, std::function<void()> callback) {
    // An interval of 0 would mark the timer as one-shot.
    intervalMs = std::max<int64_t>(1, intervalMs);
    return add(Clock::instance().monotonicMs() + intervalMs, intervalMs, std::move(callback));
}

void TimerQueue::cancel(TimerId id) {
    auto due = dueOf_.find(id);
    if (due == dueOf_.end()) return;
    // The key needs the due time, which only dueOf_ can give from an id.
    dueOrder_.erase({due->second, id});
    dueOf_.erase(due);
    timers_.erase(id);
}

bool TimerQueue::isPending(TimerId id) const {
    return timers_.count(id) != 0;
}

void TimerQueue::runDue(int64_t nowMs) {
    while (!dueOrder_.empty()) {
        auto first = dueOrder_.begin();
        int64_t dueMs = first->first.first;
        if (dueMs > nowMs) break;
        TimerId id = first->second;
        auto timer = timers_.find(id);
        // Copy the callback: it may cancel its own timer while running.
        std::function<void()> callback = timer->second.callback;
        // The next time counts from the due time, not from now, so no drift builds up: due at 10
        // with interval 10 and now 35, it fires for 10, 20 and 30 and then waits for 40.
        if (timer->second.intervalMs > 0) {
            // A repeating timer keeps its entries, moved to the next due time, so it allocates nothing.
            int64_t next = dueMs + timer->second.intervalMs;
            auto entry = dueOrder_.extract(first);
            entry.key() = {next, id};
            dueOrder_.insert(std::move(entry));
            dueOf_[id] = next;
        } else {
            dueOrder_.erase(first);
            dueOf_.erase(id);
            timers_.erase(timer);
        }
        // Runs last, with the maps already consistent and no iterator used afterwards, so it may
        // add, cancel or clear timers.
        if (callback) callback();
    }
}

int64_t TimerQueue::nextDueMs() const {
    return dueOrder_.empty() ? -1 : dueOrder_.begin()->first.first;
}

void TimerQueue::clear() {
    timers_.clear();
    dueOrder_.clear();
    dueOf_.clear();
}

}  // namespace tovinka::platform
