#pragma once

#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/TimerQueue.h"

namespace tovinka::testing {

// Runs the virtual clock on by `ms` in steps of 10 ms, firing due timers and draining the event queue
// after each step, as frames between them would.
inline void runClockFor(int64_t ms) {
    for (int64_t t = 0; t <= ms; t += 10) {
        platform::Clock::instance().advance(10);
        platform::TimerQueue::instance().runDue(platform::Clock::instance().monotonicMs());
        platform::EventQueue::instance().drain();
    }
}

}  // namespace tovinka::testing
