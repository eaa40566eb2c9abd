/*
 * Pins down the number rules of the fever round by calling static functions of FeverRules
 * directly, with no scene or stage. Chance enters through a scripted draw, so a search that would
 * normally be random follows a fixed list and its number of draws can be checked. The remaining
 * tests are tables of inputs and expected results, chosen mostly at the points where the answer
 * changes.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "scenes/Fever/FeverRules.h"

namespace tovinka::scenes::Fever {
namespace {

// Hands out the given numbers in turn and counts the draws asked for.
struct Script {
    std::deque<int32_t> numbers;
    int draws = 0;
    FeverRules::Draw draw() {
        // The callable captures this, so the Script must outlive the search it is handed to.
        return [this](int32_t min, int32_t max) {
            ++draws;
            EXPECT_FALSE(numbers.empty()) << "more draws than scripted";
            // With the script used up, min is returned so the search can go on and end; front() on
            // an empty deque would be undefined.
            const int32_t n = numbers.empty() ? min : numbers.front();
            if (!numbers.empty()) numbers.pop_front();
            EXPECT_GE(n, min);
            EXPECT_LE(n, max);
            return n;
        };
    }
};

TEST(FeverRulesTest, FreeLineSearchTakesTheFirstClearTryAndTheLastAfterTwentyFailures) {
    struct Case {
        const char* what;
        std::vector<double> taken;
        std::deque<int32_t> tries;
        int32_t expected;
        int draws;
    };
    std::deque<int32_t> crowded(20, 600);
    // The last try differs from the other 19, so 601 can only come from the twentieth draw. It is
    // 1 away from the taken 600 and so no clear line either.
    crowded.back() = 601;
    const std::vector<Case> cases = {
        {"empty meadow", {}, {700}, 700, 1},
        {"exactly 40 away counts as taken", {600}, {640, 641}, 641, 2},
        {"below the clearance on the other side", {600}, {560, 559}, 559, 2},
        {"a renewed sheep's own line is taken", {700, 520}, {700, 520, 845}, 845, 3},
        {"crowded band: the last of 20 tries", {600}, crowded, 601, 20},
    };
    for (const auto& c : cases) {
        Script s{c.tries};
        EXPECT_EQ(FeverRules::findEmptyYLine(c.taken, s.draw()), c.expected) << c.what;
        EXPECT_EQ(s.draws, c.draws) << c.what;
    }
}

TEST(FeverRulesTest, RenewalKindByDrawBandWithTheBonusSpacing) {
    struct Case {
        int32_t r;
        uint32_t intervalBefore;
        uint32_t kind;
        uint32_t intervalAfter;
    };
    // A draw of 10 depends on the interval: at 0 it gives kind 0 and sets the interval to 150,
    // while at 1 or 300 it gives kind 1 and leaves the interval alone.
    const std::vector<Case> cases = {
        {0, 0, 1, 0},   {4, 0, 1, 0},   {5, 0, 2, 0},     {7, 0, 2, 0},  {8, 0, 3, 0},
        {9, 12, 3, 12}, {10, 0, 0, 150}, {10, 1, 1, 1}, {10, 300, 1, 300},
    };
    for (const auto& c : cases) {
        uint32_t interval = c.intervalBefore;
        EXPECT_EQ(FeverRules::renewalKind(c.r, interval), c.kind) << "r " << c.r;
        EXPECT_EQ(interval, c.intervalAfter) << "r " << c.r;
    }
}

TEST(FeverRulesTest, RenewalPoseByKindAndSecondDraw) {
    struct Case {
        uint32_t kind;
        int32_t r;
        const char* pose;
    };
    for (const auto& c : std::vector<Case>{{0, 3, "run"}, {0, 4, "jump"}, {3, 0, "run"}, {3, 10, "jump"},
                                            {2, 0, "run"}, {2, 10, "run"}, {1, 0, "walk"}, {1, 10, "walk"}}) {
        EXPECT_EQ(FeverRules::renewalPose(c.kind, c.r), c.pose) << "kind " << c.kind << " r " << c.r;
    }
}

TEST(FeverRulesTest, PointsSpeedsMoneyAndStock) {
    EXPECT_EQ(FeverRules::pointOf(0), 20u);
    EXPECT_EQ(FeverRules::pointOf(1), 1u);
    EXPECT_EQ(FeverRules::pointOf(2), 5u);
    EXPECT_EQ(FeverRules::pointOf(3), 8u);
    EXPECT_EQ(FeverRules::speedOf("stay"), 0);
    EXPECT_EQ(FeverRules::speedOf("walk"), 3);
    EXPECT_EQ(FeverRules::speedOf("run"), 6);
    EXPECT_EQ(FeverRules::speedOf("jump"), 15);
    EXPECT_EQ(FeverRules::speedOf("fly"), 35);
    // Not rounded, and a peak of 0 counts as 1.
    EXPECT_DOUBLE_EQ(FeverRules::money(7, 0), 0.7);
    EXPECT_DOUBLE_EQ(FeverRules::money(0, 123), 0);
    EXPECT_DOUBLE_EQ(FeverRules::money(33, 1234.5), 33 * 1234.5 / 10);
    // With true, 300 is taken off the stock: 330 leaves 30 and 300 leaves 0. With false the stock
    // passes through, even at 450.
    EXPECT_EQ(FeverRules::nextStock(330, true), 30u);
    EXPECT_EQ(FeverRules::nextStock(300, true), 0u);
    EXPECT_EQ(FeverRules::nextStock(299, false), 299u);
    EXPECT_EQ(FeverRules::nextStock(450, false), 450u);
}

TEST(FeverRulesTest, GaugeCounterNeverWrapsAndTheMaskStopsAtFull) {
    EXPECT_EQ(FeverRules::gaugeRemaining(0, 300), 300);
    // Half a unit is left here, and the fraction is dropped rather than rounded up to 1.
    EXPECT_EQ(FeverRules::gaugeRemaining(299.5, 300), 0);
    EXPECT_EQ(FeverRules::gaugeRemaining(250, 300), 50);
    EXPECT_EQ(FeverRules::gaugeRemaining(300, 300), 0);
    EXPECT_EQ(FeverRules::gaugeRemaining(4000, 300), 0) << "a stock beyond the gauge shows 0, not a wrapped number";
    // The full width is 228, so 150 of 300 gives 114, and 900 of 300 is held at 228 instead of
    // growing to 684.
    EXPECT_DOUBLE_EQ(FeverRules::gaugeWidth(150, 300), 114);
    EXPECT_DOUBLE_EQ(FeverRules::gaugeWidth(900, 300), 228);
    EXPECT_DOUBLE_EQ(FeverRules::gaugeWidth(0, 300), 0);
}

}  // namespace
}  // namespace tovinka::scenes::Fever
