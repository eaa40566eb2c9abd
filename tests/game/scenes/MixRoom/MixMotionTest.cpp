/*
 * Pins the number rules behind the ball's movement: how drag distance and speed set the next
 * speed, how a glide dies out, where the ball crosses an edge, how speed drives the effects, and
 * how the ball is pulled to the centre. MixMotion's functions are called directly with plain
 * values, so no scene or frame loop is needed. Most tables put cases on both sides of a threshold,
 * because whether the limit itself belongs to the lower band is part of the rule.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "scenes/MixRoom/MixMotion.h"

namespace tovinka::testing {

using scenes::MixRoom::MixMotion;
using Probes = std::array<bool, MixMotion::PROBES>;

namespace {

// Probes outside from `from` to `to` (inclusive), wrapping past 39.
Probes outsideRun(int from, int to) {
    Probes out{};
    // The end test follows the marking, so equal ends mark one probe and 38 to 3 marks six: 38,
    // 39, 0, 1, 2, 3. Both ends must lie in 0 to 39, or the loop would write outside the array or
    // never meet its end.
    for (int i = from;; i = (i + 1) % MixMotion::PROBES) {
        out[static_cast<size_t>(i)] = true;
        if (i == to) break;
    }
    return out;
}

}  // namespace

TEST(MixMotionTest, TheFactorByDistanceWithStrictThresholds) {
    struct Case {
        double d;
        double factor;
    };
    for (const Case& c : {Case{0, 0.9}, Case{1, 0.9}, Case{1.001, 1.2}, Case{10, 1.2}, Case{10.5, 1.4}, Case{50, 1.4},
                          Case{50.01, 1.6}, Case{100, 1.6}, Case{100.1, 2}, Case{500, 2}}) {
        EXPECT_DOUBLE_EQ(MixMotion::calcAcceleration({0, 0}, {0, c.d}), c.factor) << c.d;
        // The same distance on a slant (0.6 and 0.8 make a unit length) and with the points
        // swapped, so neither direction nor order may matter.
        EXPECT_DOUBLE_EQ(MixMotion::calcAcceleration({c.d * 0.6, c.d * 0.8}, {0, 0}), c.factor) << c.d;
    }
    EXPECT_DOUBLE_EQ(MixMotion::calcSpeed(5, 2), 10);
    // 30 × 2 would be 60; the result is capped at 40.
    EXPECT_DOUBLE_EQ(MixMotion::calcSpeed(30, 2), 40);
    EXPECT_DOUBLE_EQ(MixMotion::calcSpeed(40, 0.9), 36);
}

TEST(MixMotionTest, AGlideFromTopSpeedStaysAboveTenForThirteenFramesAndStopsOnTheFiftySeventh) {
    double speed = MixMotion::MAX_SPEED;
    int above = 0;
    int frame = 0;
    while (speed > 0) {
        ++frame;
        speed = MixMotion::calcSpeed(speed, MixMotion::GLIDE_FACTOR);
        // Multiplying alone only shrinks the speed towards zero, so the cut to exactly 0 is what
        // ends the glide. The frame making the cut is counted, as the 57th.
        if (speed < MixMotion::STOP_SPEED) speed = 0;
        if (speed > 10) ++above;
    }
    EXPECT_EQ(above, 13);
    EXPECT_EQ(frame, 57);
}

TEST(MixMotionTest, TheEdgeScanFindsTheOutsideArcAndItsReferenceProbe) {
    struct Case {
        Probes outside;
        int start, end, n, reference;
    };
    // Start and end are the inside probes next to the run. The reference lies half the outside
    // count, rounded down, past the start and wraps at 40: 9 + 5 / 2 gives 11, and 37 + 6 / 2
    // gives 40, which is probe 0.
    const std::vector<Case> cases = {
        // Probe 0 inside, an inside probe after the outside run.
        {outsideRun(10, 14), 9, 15, 5, 11},
        {outsideRun(20, 20), 19, 21, 1, 19},
        // Probe 0 inside, the outside run reaching 39: the arc ends at probe 0.
        {outsideRun(36, 39), 35, 0, 4, 37},
        // Probe 0 outside: the run wraps past 39.
        {outsideRun(38, 3), 37, 4, 6, 0},
        {outsideRun(0, 5), 39, 6, 6, 2},
        {outsideRun(35, 0), 34, 1, 6, 37},
    };
    for (const auto& c : cases) {
        const auto arc = MixMotion::edgeScan(c.outside);
        ASSERT_TRUE(arc.has_value());
        EXPECT_EQ(arc->start, c.start);
        EXPECT_EQ(arc->end, c.end);
        EXPECT_EQ(arc->outside, c.n);
        EXPECT_EQ(arc->reference, c.reference) << c.start << "-" << c.end;
    }
    // With no probe outside, or with all of them outside, there is no border to find and so no
    // arc.
    EXPECT_FALSE(MixMotion::edgeScan(Probes{}).has_value());
    Probes all;
    all.fill(true);
    EXPECT_FALSE(MixMotion::edgeScan(all).has_value());
    EXPECT_TRUE(MixMotion::allOutside(all));
    EXPECT_FALSE(MixMotion::allOutside(outsideRun(1, 39)));
}

TEST(MixMotionTest, TheSpeedBandsOfTheSpicesTheRollSoundAndTheWind) {
    struct Case {
        double speed;
        double factor;
        // Counted frames at which the roll sound is first due.
        uint32_t soundAfter;
        double windFrom;
        double windTo;
    };
    // The wind fades by 0.025 a step up to speed 30 but holds once at 0.15 or less, so 0.16 drops
    // to 0.135 while 0.14 stays. Above 30 it grows by 0.02 and is capped at 1. The roll factor
    // changes above 10 and above 30, the sound interval above 20.
    for (const Case& c : {Case{0, 1, 21, 0.5, 0.475}, Case{0.5, 1, 21, 0.15, 0.15}, Case{10, 1, 21, 0.14, 0.14},
                          Case{10.01, 2, 21, 0.16, 0.135}, Case{20, 2, 21, 1, 0.975}, Case{20.5, 2, 11, 0.3, 0.275},
                          Case{30, 2, 11, 0.3, 0.275}, Case{30.5, 3, 11, 0.3, 0.32}, Case{40, 3, 11, 0.99, 1},
                          Case{40, 3, 11, 1, 1}}) {
        EXPECT_DOUBLE_EQ(MixMotion::rollFactor(c.speed), c.factor) << c.speed;
        EXPECT_FALSE(MixMotion::rollSoundDue(c.soundAfter - 1, c.speed)) << c.speed;
        EXPECT_TRUE(MixMotion::rollSoundDue(c.soundAfter, c.speed)) << c.speed;
        EXPECT_NEAR(MixMotion::windAlpha(c.windFrom, c.speed), c.windTo, 1e-12) << c.speed << " from " << c.windFrom;
    }
}

TEST(MixMotionTest, ThePullStepsTenPointsTowardsTheCentreAndTurnsBySide) {
    using Pose = MixMotion::Pose;
    struct Case {
        Pose from;
        Pose to;
    };
    // Each axis moves by itself and rests within 5 points of the centre (290, 170), limits
    // included: 295 stays, 295.5 becomes 285.5. The turn depends on x alone: −20 right of that
    // band, +20 left of it, +15 inside. The angle is not wrapped, so 350 becomes 365.
    for (const Case& c : {
             Case{{400, 300, 0}, {390, 290, -20}},
             Case{{295.5, 175.5, 5}, {285.5, 165.5, -15}},
             Case{{295, 175, 0}, {295, 175, 15}},
             Case{{285, 165, 0}, {285, 165, 15}},
             Case{{290, 170, 350}, {290, 170, 365}},
             Case{{284.9, 164.9, 0}, {294.9, 174.9, 20}},
             Case{{10, 400, -40}, {20, 390, -20}},
             Case{{290, 40, 0}, {290, 50, 15}},
         }) {
        const Pose to = MixMotion::pullStep(c.from);
        EXPECT_DOUBLE_EQ(to.x, c.to.x) << c.from.x << "," << c.from.y;
        EXPECT_DOUBLE_EQ(to.y, c.to.y) << c.from.x << "," << c.from.y;
        EXPECT_DOUBLE_EQ(to.rotation, c.to.rotation) << c.from.x << "," << c.from.y;
    }
}

}  // namespace tovinka::testing
