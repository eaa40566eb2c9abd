/*
 * Checks single points of the easing curves against hand-worked values, with arguments of elapsed
 * time, start, change and duration, so easeOut(10, 3, 4, 10) ends at 3 + 4 = 7 rather than at 4.
 */
#include "utilities/EasingUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovinka::utilities {
namespace {

using E = EasingUtils;

struct EaseCase {
    const char* name;
    double value;
    double expected;
};

// Fallbacks differ by family: code 42 in easeOut gives the quadratic 7.5, whereas easeInOut turns
// even CIRCULAR into the sinusoidal curve, 5 * (1 - cos(pi/4)) or about 1.46 at a quarter of the
// time.
TEST(EasingUtilsTest, CurvesByTypeCode) {
    const double halfCirc = 10 * (1 - std::sqrt(0.75));  // circular ease-in at t/d = 0.5
    const EaseCase cases[] = {
        {"easeOut quadratic default", E::easeOut(5, 0, 10, 10), 7.5},
        {"easeOut sinusoidal falls to quadratic", E::easeOut(5, 0, 10, 10, E::SINUSOIDAL), 7.5},
        {"easeOut unknown code falls to quadratic", E::easeOut(5, 0, 10, 10, 42), 7.5},
        {"easeOut circular", E::easeOut(5, 0, 10, 10, E::CIRCULAR), 10 * std::sqrt(0.75)},
        {"easeOut linear", E::easeOut(5, 0, 10, 10, E::LINEAR), 5},
        {"easeIn quadratic", E::easeIn(5, 0, 10, 10), 2.5},
        {"easeIn circular", E::easeIn(5, 0, 10, 10, E::CIRCULAR), halfCirc},
        {"easeIn linear", E::easeIn(2, 1, 10, 10, E::LINEAR), 3},
        {"easeInOut default is sinusoidal", E::easeInOut(5, 0, 10, 10), 5},
        {"easeInOut circular is sinusoidal", E::easeInOut(2.5, 0, 10, 10, E::CIRCULAR),
         5 * (1 - std::cos(M_PI / 4))},
        {"easeInOut linear", E::easeInOut(2.5, 0, 10, 10, E::LINEAR), 2.5},
        {"linear", E::linear(5, 2, 10, 10), 7},
        {"easeOut end", E::easeOut(10, 3, 4, 10), 7},
        {"easeIn start", E::easeIn(0, 3, 4, 10), 3},
    };
    // The tolerance covers rounding in the sqrt and cos cases.
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-12) << c.name;
}

}  // namespace
}  // namespace tovinka::utilities
