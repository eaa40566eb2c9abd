/*
 * Stateless helpers for time text, arithmetic, circle overlap and tinting; only changeLightness()
 * alters an object handed to it.
 */
#include "utilities/Utils.h"

#include <charconv>
#include <cmath>

#include "platform/core/Log.h"

namespace tovinka::utilities {
namespace {

// Pads to two digits but cuts nothing, so 100 hours or more show in full.
void appendTwoDigits(std::string& text, int64_t value) {
    if (value < 10) text += '0';
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    text.append(buf, end);
}

}  // namespace

std::string Utils::sec2HMS(int64_t sec, std::string_view delimiter, bool useHour, bool useSec) {
    if (sec < 0) {
        platform::Log::write("Utils.sec2HMS: negative seconds " + std::to_string(sec) + " shown as 0");
        sec = 0;
    }
    // 3725 seconds give 62 minutes and 5 seconds, then 1 hour and 2 minutes: "01:02:05".
    int64_t minutes = sec / 60;
    const int64_t seconds = sec - 60 * minutes;
    const int64_t hours = minutes / 60;
    minutes -= 60 * hours;

    std::string text;
    text.reserve(8 + 2 * delimiter.size());
    if (useHour) {
        appendTwoDigits(text, hours);
        text += delimiter;
    }
    appendTwoDigits(text, minutes);
    if (useSec) {
        text += delimiter;
        appendTwoDigits(text, seconds);
    }
    return text;
}

double Utils::pow(double value, int32_t n) {
    double result = 1;
    for (int32_t k = 0; k < n; ++k) result *= value;
    return result;
}

double Utils::abs(double val) {
    return val < 0 ? -val : val;
}

bool Utils::hitTestCircle(double ax, double ay, double ar, double bx, double by, double br) {
    return std::hypot(bx - ax, by - ay) < ar + br;
}

void Utils::changeLightness(platform::DisplayObject* obj, double lightness) {
    if (obj == nullptr) return;
    // The new transform replaces the whole old one, so the opacity is read before and set again
    // after it.
    const double alpha = obj->alpha();
    platform::ColorTransform transform;
    // At 0.5 a channel is halved and raised by 127.5: 0 becomes 127.5 and 255 stays 255. At −0.5
    // it is halved with no offset, so black stays black.
    const double multiplier = lightness < 0 ? 1 + lightness : 1 - lightness;
    const double offset = lightness < 0 ? 0 : 255 * lightness;
    transform.redMultiplier = transform.greenMultiplier = transform.blueMultiplier = multiplier;
    transform.redOffset = transform.greenOffset = transform.blueOffset = offset;
    obj->setColorTransform(transform);
    obj->setAlpha(alpha);
}

}  // namespace tovinka::utilities
