#pragma once

#include <cstdint>

namespace tovinka {

// The wall-clock dates of the player state, in epoch milliseconds.
struct ProDates {
    // The date that stands for "never" and "no countdown runs": 2000-01-01 00:00:00.000 local time.
    static int64_t initDate();
    static int64_t nowMs();
    // Milliseconds of the wall clock since the date; 0 for a date before the epoch or ahead of the clock.
    static int64_t elapsedSince(int64_t date);
    // Whole seconds left of a charge of `intervalSec` that started at `date`.
    static uint32_t remainingSecFrom(int64_t date, uint32_t intervalSec);
};

}  // namespace tovinka
