/*
 * Converts between epoch milliseconds and local calendar fields, and between those and text.
 * fields() and fromFields() do the time zone work through the C library; formatPattern() prints
 * what fields() gives, and format() is one fixed pattern of it. parse() checks the shape of the
 * text, converts it with fromFields() and then back with fields() to catch dates that do not
 * exist.
 */
#include "platform/time/LocalDate.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

int64_t floorDiv(int64_t a, int64_t b) {
    // C++ division rounds towards zero, so one is taken off when there is a remainder and the
    // signs differ: -1 / 1000 is 0 in C++ but -1 here. Times before 1970 need this to land in the
    // right second.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::string padded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

}  // namespace

int64_t LocalDate::nowMs() {
    return Clock::instance().wallMs();
}

LocalDate::Fields LocalDate::fields(int64_t epochMs) {
    time_t seconds = static_cast<time_t>(floorDiv(epochMs, 1000));
    struct tm local {};
    localtime_r(&seconds, &local);
    Fields f;
    f.year = local.tm_year + 1900;
    f.month = local.tm_mon + 1;
    f.day = local.tm_mday;
    f.hour = local.tm_hour;
    f.minute = local.tm_min;
    f.second = local.tm_sec;
    // Stays within 0 to 999 also before 1970: for -1 it is -1 - (-1 * 1000) = 999.
    f.millisecond = static_cast<int>(epochMs - floorDiv(epochMs, 1000) * 1000);
    f.weekday = local.tm_wday;
    return f;
}

int64_t LocalDate::fromFields(const Fields& f) {
    struct tm local {};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    local.tm_isdst = -1;  // let the zone rules decide summer time
    return static_cast<int64_t>(mktime(&local)) * 1000 + f.millisecond;
}

std::string LocalDate::format(int64_t epochMs) {
    return formatPattern(epochMs, "yyyy-MM-dd HH:mm:ss");
}

std::optional<int64_t> LocalDate::parse(const std::string& text) {
    // Digits exactly where the fixed form has them; sscanf alone would accept blanks and signs.
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the closing zero byte, so the length wanted is 19.
    bool shaped = text.size() == sizeof kShape - 1;
    for (size_t i = 0; shaped && i < text.size(); ++i) {
        shaped = kShape[i] == 'd' ? (text[i] >= '0' && text[i] <= '9') : text[i] == kShape[i];
    }
    Fields f;
    if (shaped) {
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &f.year, &f.month, &f.day, &f.hour, &f.minute,
                    &f.second);
    }
    if (shaped) {
        int64_t ms = fromFields(f);
        // A date that does not exist (30 February, an hour skipped by summer time) comes back different.
        Fields back = fields(ms);
        // mktime carries 30 February over into March, so the month comes back as 3 instead of 2.
        if (back.year == f.year && back.month == f.month && back.day == f.day && back.hour == f.hour &&
            back.minute == f.minute && back.second == f.second) {
            return ms;
        }
    }
    Log::write("LocalDate: \"" + text + "\" is not a local date and time");
    return std::nullopt;
}

std::string LocalDate::formatPattern(int64_t epochMs, const std::string& pattern) {
    Fields f = fields(epochMs);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        auto startsWith = [&](const char* token) {
            return pattern.compare(i, std::char_traits<char>::length(token), token) == 0;
        };
        // The long tokens are tried before the single letters, or "MM" would print the month twice
        // unpadded. For March, "MM" gives 03 and "M" gives 3. Near the end compare() takes only
        // what is left of the pattern.
        if (startsWith("yyyy")) {
            out += padded(f.year, 4);
            i += 4;
        } else if (startsWith("MM")) {
            out += padded(f.month, 2);
            i += 2;
        } else if (startsWith("dd")) {
            out += padded(f.day, 2);
            i += 2;
        } else if (startsWith("HH")) {
            out += padded(f.hour, 2);
            i += 2;
        } else if (startsWith("mm")) {
            out += padded(f.minute, 2);
            i += 2;
        } else if (startsWith("ss")) {
            out += padded(f.second, 2);
            i += 2;
        } else if (pattern[i] == 'M') {
            out += std::to_string(f.month);
            ++i;
        } else if (pattern[i] == 'd') {
            out += std::to_string(f.day);
            ++i;
        } else if (pattern[i] == 'H') {
            out += std::to_string(f.hour);
            ++i;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace tovinka::platform
