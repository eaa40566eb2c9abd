/*
 * Checks the arithmetic of MixRules against tables of worked values: how rolls raise the base
 * experience, which kind the total then reaches, how many more rolls the next kind takes, and
 * which frames count towards a roll. Whatever depends on thresholds runs on the small sheep
 * master, whose even steps of 100 let each expected number be worked out by hand. Only the roll
 * counter keeps state between calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SheepMasterFixture.h"
#include "scenes/MixRoom/MixRules.h"

namespace tovinka::testing {

using scenes::MixRoom::MixRules;
using Limits = MixRules::Limits;

namespace {

// Limits are filled by position: the first flag lifts the cap on the result from kind 100 to 129,
// the second from 129 to 130.
const Limits BEFORE{false, false};
const Limits LOCKED{true, false};
const Limits RELEASED{true, true};

}  // namespace

TEST(MixRulesTest, RollsAddFourPercentOfTheBaseEach) {
    EXPECT_DOUBLE_EQ(MixRules::totalExp(100, 0), 100);
    // 25 rolls × 0.04 = one whole base on top of the first, so 100 becomes 200.
    EXPECT_DOUBLE_EQ(MixRules::totalExp(100, 25), 200);
    EXPECT_DOUBLE_EQ(MixRules::totalExp(100, 1000), 4100);
    // 2050 = 50 × (1 + 0.04 × 1000), so this line also pins BOOST_ROLLS at 1000.
    EXPECT_DOUBLE_EQ(MixRules::totalExp(50, MixRules::BOOST_ROLLS), 2050);
    EXPECT_DOUBLE_EQ(MixRules::totalExp(0, 500), 0);
}

TEST(MixRulesTest, ResultKindUnderTheTwoCapsFirstMatchOnly) {
    const auto master = smallSheepMaster();
    const MixRules rules(master);
    struct Case {
        double exp;
        Limits limits;
        uint32_t result;
    };
    // Kind k is reached at 100 × (k − 1).
    const std::vector<Case> cases = {
        {0, BEFORE, 1},         {99.999, BEFORE, 1},    {100, BEFORE, 2},       {9900, BEFORE, 100},
        {11400, BEFORE, 100},   {1e9, BEFORE, 100},     {11400, LOCKED, 115},   {12900, LOCKED, 129},
        {12800, LOCKED, 129},   {1e9, LOCKED, 129},     {12900, RELEASED, 130}, {1e9, RELEASED, 130},
    };
    for (const auto& c : cases) {
        // Meeting a threshold exactly is enough: 100 gives kind 2 while 99.999 stays at 1. Past a
        // cap the total stops mattering: 11400 gives 115 after the expansion but 100 before it.
        EXPECT_EQ(rules.resultSheepNo(c.exp, c.limits), c.result) << c.exp << " " << c.limits.expansion;
    }
}

TEST(MixRulesTest, RollsStillNeededForTheNextKind) {
    const auto master = smallSheepMaster();
    const MixRules rules(master);
    struct Case {
        uint32_t result;
        double base;
        double total;
        Limits limits;
        int32_t rolls;
    };
    const std::vector<Case> cases = {
        // A base of 100 at kind 2 (threshold 100) needs 100 more: 25 rolls of 4.
        {2, 100, 100, BEFORE, 25},
        // 150 to go at 4 a roll: the ceiling of 12.5.
        {2, 100, 150, BEFORE, 13},
        // Exactly 9974 rolls away, though the division lands a hair above that.
        {12, 3, MixRules::totalExp(3, 1), BEFORE, 9974},
        {100, 500, 9900, BEFORE, 0},
        {99, 500, 9800, BEFORE, 5},
        {129, 500, 12800, LOCKED, 0},
        {130, 500, 12900, RELEASED, 0},
        {129, 500, 12800, RELEASED, 5},
        {1, 0, 0, BEFORE, 0},
    };
    for (const auto& c : cases) {
        // At base 500 a roll brings 20, so the 100 points from 9800 to kind 100 take 5 rolls. A
        // result at its cap needs 0, and so does a base of 0, where rolling adds nothing.
        EXPECT_EQ(rules.remainingRolls(c.result, c.base, c.total, c.limits), c.rolls)
            << "result " << c.result << " total " << c.total;
    }
}

TEST(MixRulesTest, ThresholdsThatDoNotRiseGiveOneRollAndNoDivisionByZero) {
    // Kind 3's threshold equals kind 2's: a total already past it cannot need zero or fewer rolls.
    const auto master = smallSheepMaster([](uint32_t no) { return no == 3 ? 100.0 : no == 0 ? 0 : 100.0 * (no - 1); });
    const MixRules rules(master);
    // Unclamped, this would be (100 − 150) / 4 = −12.5 rolls.
    EXPECT_EQ(rules.remainingRolls(2, 100, 150, BEFORE), 1);
}

TEST(MixRulesTest, WarningWhileTheResultIsNotAboveTheBestKindPutIn) {
    EXPECT_TRUE(MixRules::isWarning(40, 39));
    // The best kind put in is the first argument, the result the second; a tie still warns.
    EXPECT_TRUE(MixRules::isWarning(40, 40));
    EXPECT_FALSE(MixRules::isWarning(40, 41));
    EXPECT_FALSE(MixRules::isWarning(0, 1));
}

TEST(MixRulesTest, RollsCountTenFastFramesHoweverSpread) {
    struct Case {
        std::vector<std::pair<int, double>> runs;  // frames at a speed
        int rolls;
        uint32_t carried;
    };
    const std::vector<Case> cases = {
        {{{25, 20}, {3, 5}, {5, 20}}, 3, 0},
        {{{9, 11}}, 0, 9},
        {{{9, 11}, {100, 10}, {1, 11}}, 1, 0},
        {{{10, 10.0001}}, 1, 0},
        {{{50, 10}}, 0, 0},
        {{{4, 30}, {2, 0}, {4, 30}, {2, 0}, {4, 30}}, 1, 2},
    };
    for (const auto& c : cases) {
        MixRules::RollCounter counter;
        int rolls = 0;
        for (const auto& [frames, speed] : c.runs) {
            // A frame counts only above a speed of 10, and slow frames do not clear what was
            // gathered: 9 fast ones, 100 at exactly 10 and 1 more fast one complete a roll.
            for (int i = 0; i < frames; ++i) rolls += counter.step(speed) ? 1 : 0;
        }
        EXPECT_EQ(rolls, c.rolls);
        EXPECT_EQ(counter.frames(), c.carried);
    }
}

}  // namespace tovinka::testing
