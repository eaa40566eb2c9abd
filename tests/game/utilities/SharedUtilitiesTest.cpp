/*
 * Checks random draws, shuffles, elapsed time, text formatting, the share address and the capture
 * of a clip into a bitmap. The random source, the clock and the device are process-wide
 * singletons, so each test that uses one puts it into a known state first. The random tests draw
 * many times and compare counts, which only gives repeatable results because the fixture seeds the
 * source before each of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/device/Device.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/random/Random.h"
#include "utilities/ArrayUtils.h"
#include "utilities/MyUtil.h"
#include "utilities/RandomUtils.h"
#include "utilities/Utility.h"

namespace tovinka::utilities {
namespace {

// Seeding before each test makes the draws independent of the order in which tests run, so the
// statistical bounds below either hold on each run or fail on each run.
class SeededTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Random::instance().seed(20240601); }
};

// Takes a function pointer so that different draw functions of the same signature can be counted.
// The map is sorted by key, so its first and last entries are the smallest and largest values
// drawn.
std::map<int32_t, int> histogram(int32_t (*draw)(int32_t, int32_t), int32_t a, int32_t b, int draws) {
    std::map<int32_t, int> counts;
    for (int k = 0; k < draws; ++k) ++counts[draw(a, b)];
    return counts;
}

TEST_F(SeededTest, RangeIncludesBothEndsAndCountsUpByTheSpan) {
    struct Case {
        int32_t min, max, lo, hi;
    };
    // When max is below min, the distance between them is counted up from min: 5 and 2 are 3
    // apart, so the values run from 5 to 8.
    const Case cases[] = {{0, 1, 0, 1}, {5, 5, 5, 5}, {5, 2, 5, 8}, {1, 4, 1, 4}, {-3, 3, -3, 3}};
    for (const auto& c : cases) {
        const auto counts = histogram(&RandomUtils::range, c.min, c.max, 4000);
        EXPECT_EQ(counts.begin()->first, c.lo) << c.min << ".." << c.max;
        EXPECT_EQ(counts.rbegin()->first, c.hi) << c.min << ".." << c.max;
        // As many distinct values as the range is wide means there are no gaps between the two
        // ends.
        EXPECT_EQ(static_cast<int32_t>(counts.size()), c.hi - c.lo + 1) << c.min << ".." << c.max;
    }
    const auto coin = histogram(&RandomUtils::range, 0, 1, 10000);
    // The standard deviation of 10000 fair coin draws is 50, so 300 leaves six of them.
    EXPECT_NEAR(coin.at(0), 5000, 300);
}

TEST_F(SeededTest, RangeSurvivesTheWidestBounds) {
    for (int k = 0; k < 100; ++k) {
        // The distance between these bounds is 4294967295, which an int32_t subtraction would
        // overflow.
        const int32_t v = RandomUtils::range(INT32_MIN, INT32_MAX);
        EXPECT_GE(v, INT32_MIN);
    }
}

TEST_F(SeededTest, RandomIsReproducibleFromTheSeed) {
    std::vector<int32_t> first, second;
    for (int k = 0; k < 20; ++k) first.push_back(RandomUtils::range(0, 1000));
    platform::Random::instance().seed(20240601);
    for (int k = 0; k < 20; ++k) second.push_back(RandomUtils::range(0, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(SeededTest, RandomizeShufflesInPlace) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    // The same storage address afterwards shows that elements were swapped within the vector and
    // not moved to a new buffer.
    const int* storage = list.data();
    auto& result = ArrayUtils::Randomize(list);
    EXPECT_EQ(&result, &list);
    EXPECT_EQ(list.data(), storage);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // A fair shuffle of ten leaves the order unchanged once in 3,628,800 times, and the fixed seed
    // keeps the outcome the same from run to run.
    EXPECT_NE(list, expected);

    std::vector<int> empty, one{7};
    EXPECT_TRUE(ArrayUtils::Randomize(empty).empty());
    EXPECT_EQ(ArrayUtils::Randomize(one), std::vector<int>{7});

    const std::vector<int> original = expected;
    const auto copy = ArrayUtils::RandomizedCopy(original);
    EXPECT_EQ(original, expected);
    EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), original.begin()));
}

TEST_F(SeededTest, RandomizeGivesEveryOrderOfThreeEquallyOften) {
    std::map<std::vector<int>, int> orders;
    for (int k = 0; k < 6000; ++k) {
        // Rebuilt for each draw: shuffling the previous result again would mix the orders further
        // and hide a bias.
        std::vector<int> list{0, 1, 2};
        ++orders[ArrayUtils::Randomize(list)];
    }
    // The loop below only sees orders that occurred, so a missing one has to be caught here.
    ASSERT_EQ(orders.size(), 6u);
    // 6000 draws over 6 orders give 1000 each with a standard deviation of about 29, so 120 is
    // roughly four of them.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 120);
}

TEST_F(SeededTest, XGetRandomCoversItsRange) {
    const auto counts = histogram(&MyUtil::xGetRandom, 1, 10, 5000);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 10);
    EXPECT_EQ(counts.size(), 10u);
}

TEST(MyUtilTest, ElapsedTimeFollowsTheWallClockAndIsNeverNegative) {
    auto& clock = platform::Clock::instance();
    clock.reset(platform::Clock::Mode::Virtual);
    clock.setWallMs(5000);
    EXPECT_EQ(MyUtil::getElapsedTime(1000), 4000);
    // Time away moves only the wall clock, and it counts.
    clock.moveWall(60000);
    // The wall clock is now at 65000, and 65000 - 1000 = 64000. A negative start gives 0 instead
    // of 65001, and so does a start that lies in the future.
    EXPECT_EQ(MyUtil::getElapsedTime(1000), 64000);
    EXPECT_EQ(MyUtil::getElapsedTime(-1), 0);
    EXPECT_EQ(MyUtil::getElapsedTime(90000), 0);
}

TEST(MyUtilTest, NumberFormatGroupsThousands) {
    // The minus sign does not count as a digit when grouping, and a fraction is kept behind the
    // grouped whole part.
    const std::pair<double, const char*> cases[] = {
        {50000000, "50,000,000"}, {999, "999"},    {1234567, "1,234,567"}, {0, "0"},
        {-1234, "-1,234"},        {1000, "1,000"}, {1234.5, "1,234.5"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(MyUtil::numberFormat(n), text) << n;
}

TEST(MyUtilTest, TrimRemovesSpacesAndLineBreaksOnly) {
    EXPECT_EQ(MyUtil::trim("  res_stat=ok\r\n"), "res_stat=ok");
    EXPECT_EQ(MyUtil::trim(" \r\n \n"), "");
    // A tab is not trimmed and also stops the trimming: the space after the last tab goes, the tab
    // itself stays.
    EXPECT_EQ(MyUtil::trim("\tkeep\t "), "\tkeep\t");
    EXPECT_EQ(MyUtil::trim("a b"), "a b");
}

TEST(MyUtilTest, ShareUrlFollowsThePlatform) {
    auto& device = platform::Device::instance();
    ASSERT_TRUE(device.configure("ios:17.2"));
    EXPECT_EQ(MyUtil::getShareUrl(), MyUtil::IOS_STORE_URL);
    ASSERT_TRUE(device.configure("android:14"));
    EXPECT_EQ(MyUtil::getShareUrl(), MyUtil::ANDROID_STORE_URL);
    device.configure("");
}

TEST(MyUtilTest, ClipToBitmapDataCapturesTheRegionEnlarged) {
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setX(500);  // the clip's own position does not matter
    clip->graphics().beginFill(0xff0000);
    clip->graphics().drawRect(20, 10, 10, 10);
    // The region is 20 by 10.7 at scale 2, so the height of 21.4 is cut to 21. The square from x
    // 20 to 30 lands at (20 - 15) * 2 = 10 up to 30, which puts (15, 15) inside it and (35, 15) on
    // the opaque black background.
    const auto bitmap = MyUtil::clipToBitmapData(clip.get(), 15, 5, 20, 10.7, 2);
    EXPECT_EQ(bitmap->width(), 40);
    EXPECT_EQ(bitmap->height(), 21);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(bitmap->getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(bitmap->getPixel32(35, 15), 0xFF000000u);
    // A null clip still yields a bitmap, filled with the background alone.
    EXPECT_EQ(MyUtil::clipToBitmapData(nullptr, 0, 0, 4, 4, 1)->getPixel32(1, 1), 0xFF000000u);
}

TEST(UtilityTest, NumberPaddingZero) {
    // The second argument is a minimum width: longer numbers are not cut, and a width of 0 adds
    // nothing.
    EXPECT_EQ(Utility::numberPaddingZero(7, 3), "007");
    EXPECT_EQ(Utility::numberPaddingZero(1234, 3), "1234");
    EXPECT_EQ(Utility::numberPaddingZero(0, 3), "000");
    EXPECT_EQ(Utility::numberPaddingZero(12, 0), "12");
}

}  // namespace
}  // namespace tovinka::utilities
