/*
 * Checks the time text, the small arithmetic helpers, the circle hit test and the lightness change
 * of a sprite. The calls need no set-up from one another, except that the lightness steps run in
 * turn on one sprite to show that each replaces the one before.
 */
#include "utilities/Utils.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/display/Sprite.h"

namespace tovinka::utilities {
namespace {

struct TimeCase {
    int64_t sec;
    const char* full;
    const char* noHour;
    const char* minutesOnly;
};

TEST(UtilsTest, Sec2HMSTakesTheHoursOutEvenWhenHidden) {
    // Hidden hours are dropped and not carried into the minutes: 3661 seconds read 01:01 without
    // hours, not 61:01. Hours may take more than two digits: 4294967295 is 1193046 hours with 1695
    // seconds left, which is 28:15.
    const TimeCase cases[] = {
        {0, "00:00:00", "00:00", "00"},
        {59, "00:00:59", "00:59", "00"},
        {61, "00:01:01", "01:01", "01"},
        {600, "00:10:00", "10:00", "10"},
        {3599, "00:59:59", "59:59", "59"},
        {3600, "01:00:00", "00:00", "00"},
        {3661, "01:01:01", "01:01", "01"},
        {360000, "100:00:00", "00:00", "00"},
        {4294967295LL, "1193046:28:15", "28:15", "28"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::sec2HMS(c.sec), c.full) << c.sec;
        EXPECT_EQ(Utils::sec2HMS(c.sec, ":", false), c.noHour) << c.sec;
        EXPECT_EQ(Utils::sec2HMS(c.sec, ":", false, false), c.minutesOnly) << c.sec;
    }
    EXPECT_EQ(Utils::sec2HMS(3661, ":", true, false), "01:01");
    // The separator is a string, so one that takes several bytes works as well.
    EXPECT_EQ(Utils::sec2HMS(125, "：", false), "02：05");
}

TEST(UtilsTest, NegativeSecondsReadAsZeroWithALogLine) {
    // Cleared first so that the line found below comes from this call.
    platform::Log::clearHistory();
    EXPECT_EQ(Utils::sec2HMS(-5, ":", false), "00:00");
    EXPECT_TRUE(platform::Log::contains("negative seconds -5"));
}

TEST(UtilsTest, PowAbsAndCircleHit) {
    EXPECT_EQ(Utils::pow(3, 0), 1);
    EXPECT_EQ(Utils::pow(2, 3), 8);
    // A negative exponent gives 1, just as an exponent of 0 does.
    EXPECT_EQ(Utils::pow(2, -1), 1);
    EXPECT_EQ(Utils::pow(1.5, 2), 2.25);
    EXPECT_EQ(Utils::abs(-2.5), 2.5);
    EXPECT_EQ(Utils::abs(3), 3);
    // Circles that only touch do not hit: the distance of 2 equals the sum of the radii. In the
    // last case 5 is less than 5.1.
    EXPECT_FALSE(Utils::hitTestCircle(0, 0, 1, 2, 0, 1));
    EXPECT_TRUE(Utils::hitTestCircle(0, 0, 1, 1.9, 0, 1));
    EXPECT_TRUE(Utils::hitTestCircle(0, 0, 5, 3, 4, 0.1));
}

TEST(UtilsTest, ChangeLightnessKeepsTheOpacity) {
    auto icon = std::make_shared<platform::Sprite>();
    icon->setAlpha(0.4);
    Utils::changeLightness(icon.get(), -0.5);
    EXPECT_EQ(icon->colorTransform().redMultiplier, 0.5);
    EXPECT_EQ(icon->colorTransform().blueMultiplier, 0.5);
    EXPECT_EQ(icon->colorTransform().greenOffset, 0);
    EXPECT_EQ(icon->alpha(), 0.4);
    // Lightening by 0.2 scales the colours to 0.8 and adds 0.2 * 255 = 51. The multiplier starts
    // from 1 again and not from the 0.5 set before.
    Utils::changeLightness(icon.get(), 0.2);
    EXPECT_DOUBLE_EQ(icon->colorTransform().greenMultiplier, 0.8);
    EXPECT_DOUBLE_EQ(icon->colorTransform().redOffset, 51);
    Utils::changeLightness(icon.get(), 0);
    EXPECT_TRUE(icon->colorTransform().isAlphaOnly());
    EXPECT_EQ(icon->alpha(), 0.4);
    Utils::changeLightness(nullptr, 0.5);
}

}  // namespace
}  // namespace tovinka::utilities
