/*
 * Pins the verdict and the resulting value of rank and grade upgrades for workshops and
 * decorations. The price is judged first, then the range, so a bad price hides a range error. A
 * refused step still fills in its target, with the present value, so callers can read it whatever
 * the verdict.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "data/UpgradeRule.h"

namespace tovinka::data {
namespace {

using Facility = UpgradeRule::Facility;
using Verdict = UpgradeRule::Verdict;

TEST(UpgradeRuleTest, ARankRisesByOneFromBuiltToBelowTheTopOfItsKind) {
    struct Case {
        Facility facility;
        uint32_t rank;
        double cost;
        Verdict verdict;
        // The rank after the step; on refusal, the rank it had.
        uint32_t to;
    };
    // NaN fails every ordered comparison, so a check written as cost <= 0 would let it through,
    // and infinity is greater than 0. Both need a test for a finite price.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rank 0 is not built yet and cannot be ranked up. Workshops stop at 100 and decorations at
    // 50: 49 to 50 is allowed, 50 is not. Rank 100 with cost -1 breaks both rules and must report
    // NoPrice, which fixes the order of the checks.
    for (const Case& c : std::vector<Case>{
             {Facility::Factory, 1, 100, Verdict::Allowed, 2},
             {Facility::Factory, 99, 100, Verdict::Allowed, 100},
             {Facility::Factory, 100, 100, Verdict::OutOfRange, 100},
             {Facility::Factory, 0, 100, Verdict::OutOfRange, 0},
             {Facility::Decoration, 49, 100, Verdict::Allowed, 50},
             {Facility::Decoration, 50, 100, Verdict::OutOfRange, 50},
             {Facility::Decoration, 70, 100, Verdict::OutOfRange, 70},
             // A price the master data lacks is refused before the range is looked at.
             {Facility::Factory, 5, 0, Verdict::NoPrice, 5},
             {Facility::Factory, 100, -1, Verdict::NoPrice, 100},
             {Facility::Factory, 5, nan, Verdict::NoPrice, 5},
             {Facility::Decoration, 5, inf, Verdict::NoPrice, 5},
         }) {
        const auto step = UpgradeRule::rankUp(c.facility, c.rank, c.cost);
        EXPECT_EQ(step.verdict, c.verdict) << "rank " << c.rank << " cost " << c.cost;
        // The shortcut has to agree with the verdict in each row, refusals included.
        EXPECT_EQ(step.allowed(), c.verdict == Verdict::Allowed) << "rank " << c.rank;
        EXPECT_EQ(step.to, c.to) << "rank " << c.rank;
    }
}

TEST(UpgradeRuleTest, AGradeRisesByOneOnABuiltFacilityAndASavedZeroCountsAsTheFirst) {
    struct Case {
        Facility facility;
        uint32_t rank;
        uint32_t savedGrade;
        double cost;
        Verdict verdict;
        uint32_t to;
    };
    // Workshops go up to grade 5, decorations to 2. A saved 0 is read as 1 before anything else:
    // it rises to 2, and when refused for its price it reports 1, not 0. Rank 0 blocks the step
    // even if the grade itself could rise.
    for (const Case& c : std::vector<Case>{
             {Facility::Factory, 3, 1, 10, Verdict::Allowed, 2},
             {Facility::Factory, 3, 0, 10, Verdict::Allowed, 2},
             {Facility::Factory, 3, 4, 10, Verdict::Allowed, 5},
             {Facility::Factory, 3, 5, 10, Verdict::OutOfRange, 5},
             {Facility::Factory, 0, 1, 10, Verdict::OutOfRange, 1},
             {Facility::Decoration, 1, 1, 10, Verdict::Allowed, 2},
             {Facility::Decoration, 1, 2, 10, Verdict::OutOfRange, 2},
             {Facility::Decoration, 1, 0, 0, Verdict::NoPrice, 1},
         }) {
        const auto step = UpgradeRule::gradeUp(c.facility, c.rank, c.savedGrade, c.cost);
        EXPECT_EQ(step.verdict, c.verdict) << "rank " << c.rank << " grade " << c.savedGrade;
        EXPECT_EQ(step.to, c.to) << "grade " << c.savedGrade;
    }
    // Only 0 is lifted to 1; real grades pass unchanged.
    EXPECT_EQ(UpgradeRule::effectiveGrade(0), 1u);
    EXPECT_EQ(UpgradeRule::effectiveGrade(3), 3u);
}

}  // namespace
}  // namespace tovinka::data
