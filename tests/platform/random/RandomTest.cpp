/*
 * Checks a shared generator for repeatable sequences, a usable zero seed and an even spread over
 * [0, 1). The tests draw from the same Random::instance(), so each seeds it first and none relies
 * on where another left off.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tovinka::platform {
namespace {

std::vector<double> draws(Random& random, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(random.next());
    return values;
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
    Random& random = Random::instance();
    random.seed(42);
    EXPECT_EQ(random.currentSeed(), 42u);
    auto first = draws(random, 100);
    random.seed(43);
    auto other = draws(random, 100);
    // The 200 draws made since the first seed(42) must leave no trace.
    random.seed(42);
    EXPECT_EQ(draws(random, 100), first);
    EXPECT_NE(other, first);
}

TEST(RandomTest, ZeroSeedStillVaries) {
    Random& random = Random::instance();
    random.seed(0);
    auto values = draws(random, 10);
    EXPECT_NE(values[0], values[1]);
    EXPECT_NE(values[0], 0.0);
}

TEST(RandomTest, UniformInHalfOpenUnitInterval) {
    Random& random = Random::instance();
    random.seed(7);
    std::array<int, 10> buckets{};
    constexpr int kCount = 200000;
    for (int i = 0; i < kCount; ++i) {
        double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        // The asserts keep the index within 0..9: 0.37 counts in bucket 3, while 1.0 would write
        // past the array.
        ++buckets[static_cast<size_t>(r * 10)];
    }
    // Each tenth within 3% of its expected share (about 9 standard deviations).
    for (int count : buckets) EXPECT_NEAR(count, kCount / 10, kCount / 10 * 0.03);
}

}  // namespace
}  // namespace tovinka::platform
