/*
 * Follows one or two fingers from stage events to the position of the camera's target. Each frame
 * records at most one sample of the finger, a queue holds samples back for a time that grows with
 * their number, and one due sample is applied per frame. The tests drive this with a virtual
 * clock, often frozen by frames of 0 ms, so recording and applying can be seen apart. The target
 * starts at -1500 on both axes, so an expected position is that plus the finger's offset.
 */
#include <vector>

#include "CameraFixture.h"

namespace tovinka::lib::MultiDraggable {
namespace {

using DragTest = CameraFixture;

struct ThresholdCase {
    const char* name;
    std::vector<platform::Point> moves;  // offsets from the touch-down point, one frame each
    platform::Point pan;                 // the target's offset while the finger is still down
};

TEST_F(DragTest, OneFingerIgnoresMovesUnderTenPointsFromItsLastAcceptedPosition) {
    // Distance is measured in a straight line: {6, 8} is exactly 10 and counts, {7, 7} is about
    // 9.9 and does not. A rejected move leaves the reference where it was, so {21, 0} is still
    // only 9 from the accepted {12, 0}, while {22, 10} is about 14 away.
    const std::vector<ThresholdCase> cases = {
        {"nine points", {{9, 0}}, {0, 0}},
        {"twelve points pan in full", {{12, 0}}, {12, 0}},
        {"exactly ten points count", {{6, 8}}, {6, 8}},
        {"diagonal under ten", {{7, 7}}, {0, 0}},
        {"small steps add up from the kept position", {{5, 0}, {9, 0}, {12, 0}}, {12, 0}},
        {"each accepted move lies ten from the previous", {{12, 0}, {20, 0}, {21, 0}}, {12, 0}},
        {"then a move ten past the accepted one", {{12, 0}, {20, 0}, {21, 0}, {22, 10}}, {22, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild();
        press(0, 300, 300);
        frame();
        for (const auto& m : c.moves) {
            move(0, 300 + m.x, 300 + m.y);
            frame();
        }
        // Extra frames give a wrongly accepted sample time to show before the check. The finger is
        // still down, so no fling can blur the result.
        frames(3);
        EXPECT_DOUBLE_EQ(x(), -1500 + c.pan.x);
        EXPECT_DOUBLE_EQ(y(), -1500 + c.pan.y);
        release(0, 300, 300);
    }
}

struct HoldBackCase {
    int samples;
    int64_t holdBackMs;
};

TEST_F(DragTest, TheOldestSampleWaitsForTheHoldBackOfTheSamplesRecordedSoFar) {
    // The wait grows by 30 ms with every second sample after the first and stops at 150: five
    // samples give 60, eleven give 150, and twenty still give 150.
    const std::vector<HoldBackCase> cases = {{1, 0},  {2, 0},   {3, 30},   {4, 30},   {5, 60},   {6, 60},
                                             {7, 90}, {8, 90},  {9, 120},  {10, 120}, {11, 150}, {20, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        rebuild();
        recordFrozenSamples(c.samples);
        EXPECT_DOUBLE_EQ(x(), -1500);
        // The comparison is strict: a sample exactly as old as the hold-back stays queued, and one
        // more millisecond releases it.
        frame(c.holdBackMs);
        EXPECT_DOUBLE_EQ(x(), -1500) << "the first move is exactly the hold-back old";
        frame(1);
        EXPECT_DOUBLE_EQ(x(), -1480) << "one sample, the oldest, per frame";
        if (c.samples >= 2) {
            frame(0);
            EXPECT_DOUBLE_EQ(x(), -1460) << "once due, the queue drains one sample per frame";
        }
        release(0, 100, 100);
    }
}

TEST_F(DragTest, AfterTheQueueEmptiesTheHoldBackCountsFromTheNextMove) {
    recordFrozenSamples(5);
    // Five samples wait 60 ms, so 61 frees the oldest, and four frames without time apply the
    // rest: 5 * 20 = 100 points.
    frame(61);
    frames(4, 0);
    EXPECT_DOUBLE_EQ(x(), -1400) << "all five applied";
    // These idle 500 ms must not count toward the sixth sample's wait. Its 60 ms begin with the
    // move below, so it is not due after 50 but is after 61.
    frame(500);
    move(0, 220, 100);  // the sixth sample: 60 ms hold-back, measured from this move
    frame(50);
    EXPECT_DOUBLE_EQ(x(), -1400);
    frame(11);
    EXPECT_DOUBLE_EQ(x(), -1380);
}

TEST_F(DragTest, MovesWithinOneFrameCollapseIntoTheNewest) {
    press(0, 100, 100);
    frame();
    move(0, 120, 100);
    move(0, 140, 100);
    // Only this position survives to the frame, giving a pan of 60 and 30 in one step.
    move(0, 160, 130);
    frame();
    EXPECT_DOUBLE_EQ(x(), -1440);
    EXPECT_DOUBLE_EQ(y(), -1470);
    frames(5);
    EXPECT_DOUBLE_EQ(x(), -1440) << "one sample was recorded, so nothing more is applied";
}

TEST_F(DragTest, AReleaseLetsTheQueueDrainOneSamplePerFrameBeforeTheGestureEnds) {
    recordFrozenSamples(5);
    release(0, 200, 100);
    frame(61);
    std::vector<double> seen{x()};
    for (int i = 0; i < 6; ++i) {
        frame(0);
        seen.push_back(x());
    }
    // The first value comes from the 61 ms frame and the others from frames of 0 ms. The repeated
    // -1400 at the end shows that the release itself adds no further step.
    EXPECT_EQ(seen, (std::vector<double>{-1480, -1460, -1440, -1420, -1400, -1400, -1400}));
    EXPECT_FALSE(camera->isGliding()) << "a drag along one axis never flings";
}

TEST_F(DragTest, ASecondFingerTurnsThePanIntoAPinchFromTheCurrentPositions) {
    press(0, 100, 100);
    move(0, 130, 100);
    frame();
    ASSERT_DOUBLE_EQ(x(), -1470);
    press(1, 300, 100);
    frame();
    // Both fingers move together: no pan, and the distance (170) is only taken as reference.
    move(0, 140, 100);
    move(1, 310, 100);
    auto flags = frame();
    EXPECT_DOUBLE_EQ(x(), -1470);
    EXPECT_DOUBLE_EQ(scale(), 1);
    EXPECT_FALSE(flags.zooming);
    move(1, 330, 100);  // 190 apart: 20 points wider
    flags = frame();
    EXPECT_TRUE(flags.zooming);
    // Twenty points wider gives 1.1, which is not the ratio of the distances, since 190 / 170 is
    // about 1.118.
    EXPECT_DOUBLE_EQ(scale(), 1.1);
    // The centre is the midpoint of where the fingers were when the second touched down.
    EXPECT_NEAR(onStage(camera->center()).x, 215, 1e-9);
    EXPECT_NEAR(onStage(camera->center()).y, 100, 1e-9);
}

TEST_F(DragTest, LiftingEitherFingerDropsBothUntilTheOtherTouchesDownAgain) {
    for (int lifted : {0, 1}) {
        SCOPED_TRACE(lifted);
        rebuild();
        press(0, 100, 100);
        press(1, 300, 100);
        frame();
        release(lifted, lifted == 0 ? 100 : 300, 100);
        // Twelve frames outlast a glide of ten, so base is taken from a target at rest.
        frames(12);
        const int still = 1 - lifted;
        const double base = x();
        move(still, 200, 200);
        move(still, 260, 260);
        frames(5);
        EXPECT_DOUBLE_EQ(x(), base) << "the finger still down moves nothing";
        EXPECT_DOUBLE_EQ(scale(), 1);
        release(still, 260, 260);
        frames(12);
        press(still, 260, 260);
        move(still, 290, 260);
        // Touch-down and move fall in the same frame, and the pan of 30 is still applied in full.
        frame();
        EXPECT_DOUBLE_EQ(x(), base + 30) << "after a new touch-down it pans again";
        release(still, 290, 260);
    }
}

TEST_F(DragTest, ATouchBeginOutsideTheEventTargetIsNotAFingerOfTheCamera) {
    // The press lands on the strip below the layer, and the moves then cross into the layer. Where
    // the touch began decides, so they stay without effect.
    press(0, 300, 1030);  // the button strip
    move(0, 300, 900);
    move(0, 350, 800);
    frames(3);
    EXPECT_DOUBLE_EQ(x(), -1500);
    EXPECT_DOUBLE_EQ(y(), -1500);
    release(0, 350, 800);
    frames(12);
    EXPECT_DOUBLE_EQ(x(), -1500);
}

}  // namespace
}  // namespace tovinka::lib::MultiDraggable
