#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovinka::platform {

// Local calendar time on the program's wall clock (virtual headless, moved by advance-clock), in the
// time zone of the process (TZ).
class LocalDate {
public:
    // A local date and time.
    struct Fields {
        int year = 2000;
        int month = 1;   // 1 to 12
        int day = 1;     // 1 to 31
        int hour = 0;    // 0 to 23
        int minute = 0;  // 0 to 59
        int second = 0;  // 0 to 59
        int millisecond = 0;
        int weekday = 6;  // 0 (Sunday) to 6, ignored by fromFields
    };

    // The wall clock in milliseconds since the epoch.
    static int64_t nowMs();
    // The local fields of an epoch time.
    static Fields fields(int64_t epochMs);
    // The epoch time of local fields (out-of-range fields carry over, as in a calendar: month 13 is January
    // of the next year).
    static int64_t fromFields(const Fields& fields);
    // The fixed text form "YYYY-MM-DD HH:MM:SS" of the local time, to the second.
    static std::string format(int64_t epochMs);
    // The epoch time of a text in the form of format(); nullopt (and a log line) when the text is not
    // exactly that form or names no real local time.
    static std::optional<int64_t> parse(const std::string& text);
    // The local time in a pattern of yyyy, MM, dd, HH, mm, ss (zero-padded) and M, d, H (unpadded);
    // other characters are copied.
    static std::string formatPattern(int64_t epochMs, const std::string& pattern);
};

}  // namespace tovinka::platform
