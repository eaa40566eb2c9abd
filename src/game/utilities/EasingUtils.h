#pragma once

#include <cstdint>

namespace tovinka::utilities {

// Penner's easing equations chosen by type code: time t, start b, change c, duration d.
// Time is not clamped; callers pass a time from 0 to the duration.
class EasingUtils {
public:
    static constexpr int32_t QUADRATIC = 0;
    static constexpr int32_t CIRCULAR = 1;
    static constexpr int32_t SINUSOIDAL = 2;
    static constexpr int32_t LINEAR = 99;

    // LINEAR: linear; CIRCULAR: circular; any other code: quadratic.
    static double easeIn(double time, double startValue, double changeInValue, double duration,
                         int32_t easingType = QUADRATIC);
    // LINEAR: linear; CIRCULAR: circular; any other code: quadratic.
    static double easeOut(double time, double startValue, double changeInValue, double duration,
                          int32_t easingType = QUADRATIC);
    // LINEAR: linear; any other code, the default included: sinusoidal.
    static double easeInOut(double time, double startValue, double changeInValue, double duration,
                            int32_t easingType = QUADRATIC);
    static double linear(double time, double startValue, double changeInValue, double duration);
};

}  // namespace tovinka::utilities
