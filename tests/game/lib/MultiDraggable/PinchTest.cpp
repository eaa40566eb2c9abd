/*
 * Checks two-finger zooming from the first sample to the settled scale. Each frame turns the
 * change in the fingers' distance into a factor on the current scale, capped by the over limits,
 * while the target point under the pinch centre keeps its stage position. On release, a scale
 * outside the resting limits steps back over several frames; one inside them starts a glide if the
 * target has left a gap at the view's edge. The pinch helpers come from the fixture, and the first
 * sample after the fingers land only sets the reference distance.
 */
#include <cmath>
#include <vector>

#include "CameraFixture.h"

namespace tovinka::lib::MultiDraggable {
namespace {

class PinchTest : public CameraFixture {
protected:
    // The stage position of the pinch centre, which must stay at (300, 500).
    void expectCentreInPlace() {
        const auto at = onStage(camera->center());
        EXPECT_NEAR(at.x, 300, 1e-9);
        EXPECT_NEAR(at.y, 500, 1e-9);
    }
};

struct FactorCase {
    double change;
    double factor;
};

// The factor is 1 + change / 200, so 2.5 points give 1.0125. Changes of up to 2 points either way
// count as none, but beyond that the whole change counts, not just the excess. The factor never
// falls below 0.5.
TEST_F(PinchTest, OneSampleScalesByHalfAPercentPerPointBeyondTheDeadBand) {
    const std::vector<FactorCase> cases = {
        {3, 1.015},   {-3, 0.985},    {2, 1},     {-2, 1},  {2.5, 1.0125}, {20, 1.1},
        {100, 1.5},   {-50, 0.75},    {-100, 0.5},
        // A frame hitch closing the fingers by 200 points or more would give a factor of 0 or less.
        {-150, 0.5},  {-200, 0.5},    {-300, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        rebuild();
        // Limits this wide keep the caps out of the way: the default over-minimum of 0.6 would
        // hide a factor of 0.5.
        camera->setScaleLimit(0.1, 10);
        camera->setScaleLimitOver(0.01, 20);
        startPinch();
        ASSERT_DOUBLE_EQ(scale(), 1) << "the first sample only takes the reference";
        const auto flags = widen(c.change);
        EXPECT_DOUBLE_EQ(scale(), c.factor);
        EXPECT_DOUBLE_EQ(target->scaleX(), c.factor);
        EXPECT_EQ(flags.zooming, c.factor != 1);
        EXPECT_FALSE(flags.moving) << "the fingers' common movement does not pan";
        expectCentreInPlace();
        release(5, 100, 500);
    }
}

TEST_F(PinchTest, ChangesInsideTheDeadBandAreDroppedWhileTheReferenceMovesOn) {
    startPinch();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(widen(2).zooming);
    }
    EXPECT_DOUBLE_EQ(scale(), 1) << "twenty points in steps of two never zoom";
    // Had the reference stayed at the start, this step would count as 23 points and give 1.115.
    EXPECT_TRUE(widen(3).zooming);
    EXPECT_DOUBLE_EQ(scale(), 1.015) << "the reference moved on with every dropped step";
}

// Factors multiply the current scale: 1.5 · 1.5 = 2.25, and the next 3.375 is cut to 2.5. Going
// down, 0.75 · 0.75 = 0.5625 is raised to 0.6. The centre must hold even in a step that was cut
// short.
TEST_F(PinchTest, EachAxisStopsAtTheOverLimitsAndTheCentreStaysPut) {
    struct Case {
        double change;
        double expected;
    };
    // Default limits: resting 0.8 to 2, over-limits 0.6 to 2.5.
    const std::vector<Case> wider = {{100, 1.5}, {100, 2.25}, {100, 2.5}, {300, 2.5}};
    startPinch();
    for (const auto& c : wider) {
        widen(c.change);
        EXPECT_DOUBLE_EQ(scale(), c.expected);
        EXPECT_DOUBLE_EQ(target->scaleX(), c.expected);
        expectCentreInPlace();
    }
    release(9, opening, 500);
    rebuild();
    startPinch();
    const std::vector<Case> narrower = {{-50, 0.75}, {-50, 0.6}, {-100, 0.6}};
    for (const auto& c : narrower) {
        widen(c.change);
        EXPECT_DOUBLE_EQ(scale(), c.expected);
        expectCentreInPlace();
    }
}

struct SpringCase {
    const char* name;
    double min, max, overMin, overMax;
    std::vector<double> pinch;     // changes of the fingers' distance, one frame each
    double released;               // the scale at the release
    std::vector<double> steps;     // the scale after each following frame
};

TEST_F(PinchTest, ReleasedPastARestingLimitTheScaleStepsBackAboutThePinchCentre) {
    const double farmMin = 640.0 / 6666;
    const double farmOverMin = 640.0 / 8006;
    const std::vector<SpringCase> cases = {
        {"above the maximum: 0.75 a step, then onto the limit", 0.5, 1, 0.25, 2, {100, 100},
         2, {1.5, 1.125, 1, 1}},
        {"below the minimum: 1.25 a step, then onto the limit", 0.8, 2, 0.2, 2.5, {-100, -100},
         0.25, {0.3125, 0.390625, 0.48828125, 0.6103515625, 0.762939453125, 0.8, 0.8}},
        {"the farm's over-minimum lands on its minimum in one step", farmMin, 1, farmOverMin, 2,
         {-100, -100, -100, -100}, farmOverMin, {farmMin, farmMin}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild();
        camera->setScaleLimit(c.min, c.max);
        camera->setScaleLimitOver(c.overMin, c.overMax);
        startPinch();
        for (double change : c.pinch) widen(change);
        ASSERT_DOUBLE_EQ(scale(), c.released);
        release(9, opening, 500);
        EXPECT_TRUE(frame().zooming == false) << "the release frame runs the end step only";
        EXPECT_TRUE(camera->isSpringingBack());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            // The last entry repeats the limit for one more frame, in which the scale no longer
            // changes and the zoom flag must be down.
            const bool stepping = i + 1 < c.steps.size();
            EXPECT_EQ(frame().zooming, stepping);
            EXPECT_DOUBLE_EQ(scale(), c.steps[i]);
            expectCentreInPlace();
        }
        EXPECT_FALSE(camera->isSpringingBack());
        EXPECT_FALSE(camera->isGliding()) << "a step that lands inside the limits starts no glide";
    }
}

TEST_F(PinchTest, ReleasedWithinTheRestingLimitsTheTargetGlidesBackInsideTheDisplayRectangle) {
    rebuild();
    camera->moveTo(0, 0);
    startPinch();
    widen(-20);  // 0.9 about (300, 500): the target's corner comes to (30, 50), inside the view
    ASSERT_DOUBLE_EQ(scale(), 0.9);
    ASSERT_NEAR(x(), 30, 1e-9);
    ASSERT_NEAR(y(), 50, 1e-9);
    release(5, 100, 500);
    // This frame only handles the release and starts the glide; the ten glide frames are counted
    // after it.
    frame();
    EXPECT_TRUE(camera->isGliding());
    frames(9);
    EXPECT_TRUE(camera->isGliding());
    frame();
    EXPECT_FALSE(camera->isGliding()) << "ten frames";
    EXPECT_NEAR(x(), 0, 1e-9);
    EXPECT_NEAR(y(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(scale(), 0.9);
}

TEST_F(PinchTest, TouchBeginsAreIgnoredWhileTheScaleSpringsBack) {
    camera->setScaleLimit(0.5, 1);
    camera->setScaleLimitOver(0.25, 2);
    startPinch();
    widen(100);
    widen(100);
    release(5, 100, 500);
    release(9, opening, 500);
    frames(2);
    ASSERT_TRUE(camera->isSpringingBack());
    press(0, 300, 300);
    move(0, 360, 300);
    // The spring-back needs two more of these frames, 1.125 and then 1. The finger stays down
    // throughout, so only its ignored touch-down keeps the later move from panning.
    frames(4);
    EXPECT_DOUBLE_EQ(scale(), 1);
    const double rested = x();
    move(0, 420, 300);
    frames(3);
    EXPECT_DOUBLE_EQ(x(), rested) << "the finger that touched down during the spring-back is no finger";
}

}  // namespace
}  // namespace tovinka::lib::MultiDraggable
