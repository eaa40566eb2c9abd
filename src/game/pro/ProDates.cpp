/*
 * Turns wall-clock dates into elapsed and remaining time, with results clamped at zero when the
 * clock has been set back.
 */
#include "pro/ProDates.h"

#include "platform/time/LocalDate.h"

namespace tovinka {

int64_t ProDates::initDate() {
    platform::LocalDate::Fields fields;
    fields.year = 2000;
    fields.month = 1;
    fields.day = 1;
    return platform::LocalDate::fromFields(fields);
}

int64_t ProDates::nowMs() {
    return platform::LocalDate::nowMs();
}

int64_t ProDates::elapsedSince(int64_t date) {
    if (date < 0) return 0;
    const int64_t elapsed = nowMs() - date;
    return elapsed < 0 ? 0 : elapsed;
}

uint32_t ProDates::remainingSecFrom(int64_t date, uint32_t intervalSec) {
    const int64_t remainingMs = static_cast<int64_t>(intervalSec) * 1000 - elapsedSince(date);
    // With 90 s and 30,500 ms elapsed, 59,500 ms remain, which gives 59.
    return remainingMs <= 0 ? 0 : static_cast<uint32_t>(remainingMs / 1000);
}

}  // namespace tovinka
