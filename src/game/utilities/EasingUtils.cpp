/*
 * Each eased curve hands the linear code to linear() and otherwise scales the change by a factor
 * computed from time over duration.
 */
#include "utilities/EasingUtils.h"

#include <cmath>
#include <numbers>

namespace tovinka::utilities {

double EasingUtils::easeIn(double t, double b, double c, double d, int32_t easingType) {
    if (easingType == LINEAR) return linear(t, b, c, d);
    t /= d;
    if (easingType == CIRCULAR) return -c * (std::sqrt(1 - t * t) - 1) + b;
    return c * t * t + b;
}

double EasingUtils::easeOut(double t, double b, double c, double d, int32_t easingType) {
    if (easingType == LINEAR) return linear(t, b, c, d);
    t /= d;
    if (easingType == CIRCULAR) {
        // Runs the ratio from −1 to 0, so the circle flattens out at the end: half time gives √(1
        // − 0.25), about 0.87 of the change.
        t -= 1;
        return c * std::sqrt(1 - t * t) + b;
    }
    return -c * t * (t - 2) + b;
}

double EasingUtils::easeInOut(double t, double b, double c, double d, int32_t easingType) {
    if (easingType == LINEAR) return linear(t, b, c, d);
    return -c / 2 * (std::cos(std::numbers::pi * t / d) - 1) + b;
}

double EasingUtils::linear(double t, double b, double c, double d) {
    return c * t / d + b;
}

}  // namespace tovinka::utilities
