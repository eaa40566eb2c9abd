/*
 * Small independent helpers without shared state: each result depends on the arguments or on a
 * platform singleton (device, clock or random source) asked at the time of the call.
 */
#include "utilities/MyUtil.h"

#include <charconv>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/random/Random.h"

namespace tovinka::utilities {

std::string MyUtil::getShareUrl() {
    const bool ios = platform::Device::instance().manufacturer().find("iOS") != std::string::npos;
    return std::string(ios ? IOS_STORE_URL : ANDROID_STORE_URL);
}

double MyUtil::getElapsedTime(double prevTime) {
    if (prevTime < 0) return 0;
    const double elapsed = static_cast<double>(platform::Clock::instance().wallMs()) - prevTime;
    return elapsed < 0 ? 0 : elapsed;
}

// NaN and the infinities return early, since the grouping expects digits.
std::string MyUtil::numberFormat(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n < 0 ? "-Infinity" : "Infinity";

    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), n, std::chars_format::fixed);
    const std::string_view text(buf, static_cast<size_t>(end - buf));

    std::string grouped;
    grouped.reserve(text.size() + text.size() / 3);
    for (size_t k = 0; k < text.size(); ++k) {
        grouped += text[k];
        if (text[k] < '0' || text[k] > '9') continue;
        // Counts the digits that follow directly: in "-1234.5" the "1" has three behind it and
        // gets a comma, the "4" has none, giving "-1,234.5".
        size_t run = 0;
        while (k + 1 + run < text.size() && text[k + 1 + run] >= '0' && text[k + 1 + run] <= '9') ++run;
        if (run > 0 && run % 3 == 0) grouped += ',';
    }
    return grouped;
}

int32_t MyUtil::xGetRandom(int32_t nMin, int32_t nMax) {
    // Widened to 64 bits before subtracting, because the span of two 32-bit bounds can overflow 32
    // bits.
    const double span = static_cast<double>(static_cast<int64_t>(nMax) - nMin + 1);
    const auto offset = static_cast<int64_t>(std::trunc(platform::Random::instance().next() * span));
    return static_cast<int32_t>(offset + nMin);
}

std::string MyUtil::trim(std::string_view str) {
    constexpr std::string_view kTrimmed = " \r\n";
    const size_t first = str.find_first_not_of(kTrimmed);
    // An empty text, or one made of trimmed characters alone, ends here, so the length computed
    // below cannot underflow. Tabs are not in the set and stay.
    if (first == std::string_view::npos) return {};
    const size_t last = str.find_last_not_of(kTrimmed);
    return std::string(str.substr(first, last - first + 1));
}

}  // namespace tovinka::utilities
