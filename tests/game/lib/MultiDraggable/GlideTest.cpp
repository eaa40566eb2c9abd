/*
 * Checks what moves the target after, or instead of, a finger: flings on release, glides by
 * slideTo, and the two kinds of limit. A release turns the newest logged frame changes into a
 * glide, the display rectangle corrects the destination of that glide, and the forced adjustment
 * moves the target inside a frame without gliding. Glides last ten frames unless setMoment says
 * otherwise, so most tests run ten frames and then compare the resting place.
 */
#include <vector>

#include "CameraFixture.h"

namespace tovinka::lib::MultiDraggable {
namespace {

using GlideTest = CameraFixture;

// The circular ease-out of a ten-frame glide.
const std::vector<double> kEase = {0.4359, 0.6, 0.7141, 0.8, 0.866, 0.9165, 0.9539, 0.9798, 0.995, 1};

struct FlingCase {
    const char* name;
    std::vector<double> offsetsX;  // the finger's offsets from its touch-down point, one frame each
    std::vector<double> offsetsY;
    double flingX;
    double flingY;
};

TEST_F(GlideTest, AQuickReleaseFlingsByTheTwoNewestFrameChanges) {
    // Each axis adds its two newest changes: 10, 25, 45 gives 15 + 20 = 35. If they point opposite
    // ways, only the newest counts, so -15 then +20 gives 20. A newest change under one point does
    // not displace the older one, so -12 then +0.5 gives -11.5. A drag that leaves one axis at
    // zero flings on neither.
    const std::vector<FlingCase> cases = {
        {"+15 then +20", {10, 25, 45}, {10, 25, 45}, 35, 35},
        {"an older change against the newest is left out", {10, -5, 15}, {10, 20, 30}, 20, 20},
        {"and the other way round", {-10, 5, -15}, {10, 20, 30}, -20, 20},
        {"a newest change under one point keeps the older", {10, 22, 22.5}, {10, 20, 30}, 12.5, 20},
        {"a newest change under one point against the older", {10, -2, -1.5}, {10, 20, 30}, -11.5, 20},
        {"the first sample after the touch-down logs nothing", {30}, {30}, 0, 0},
        {"a drag along one axis never flings", {20, 40, 60}, {0, 0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild();
        press(0, 300, 300);
        frame();
        for (size_t i = 0; i < c.offsetsX.size(); ++i) {
            move(0, 300 + c.offsetsX[i], 300 + c.offsetsY[i]);
            // The last move gets no frame of its own here, so it is still waiting when the finger
            // lifts.
            if (i + 1 < c.offsetsX.size()) frame();
        }
        // The release comes with the last move, so the last sample is applied in the release frame.
        release(0, 300 + c.offsetsX.back(), 300 + c.offsetsY.back());
        frame();
        // The dragged distance is checked on its own first, so the check after the glide measures
        // only the fling.
        const double releasedX = -1500 + c.offsetsX.back();
        const double releasedY = -1500 + c.offsetsY.back();
        ASSERT_DOUBLE_EQ(x(), releasedX);
        ASSERT_DOUBLE_EQ(y(), releasedY);
        EXPECT_EQ(camera->isGliding(), c.flingX != 0 || c.flingY != 0);
        frames(10);
        EXPECT_NEAR(x(), releasedX + c.flingX, 1e-9);
        EXPECT_NEAR(y(), releasedY + c.flingY, 1e-9);
    }
}

TEST_F(GlideTest, AReleaseMoreThan80MsAfterTheNewestRecordedMoveDoesNotFling) {
    // The limit is inclusive: 80 ms after the move still flings and 81 does not.
    for (int64_t late : {80, 81}) {
        SCOPED_TRACE(late);
        rebuild();
        dragDiagonally({10, 25, 45});
        frame();
        // The newest sample was recorded in the last frame at the time of its move.
        platform::Clock::instance().advance(late - 50);
        release(0, 345, 345);
        frame(0);
        frames(10);
        const double flung = late <= 80 ? 20 : 0;  // the release frame logged no change: 0 + 20
        EXPECT_NEAR(x(), -1455 + flung, 1e-9);
    }
}

TEST_F(GlideTest, ThePointerLeavingEndsTheGestureWithoutTheTimeTest) {
    dragDiagonally({10, 25, 45});
    frame();
    // This frame and the one after pointerLeave both log no change. Together they push the last
    // +20 out of the two changes a fling looks at.
    frames(1);
    stage->pointerLeave();
    frame();
    frames(10);
    EXPECT_NEAR(x(), -1455, 1e-9) << "two frames without a change: nothing to fling";

    rebuild();
    dragDiagonally({10, 25, 45});
    frame();
    // Half a second would rule out a fling on a normal release, but leaving skips that test. Only
    // the frame below logs an empty change, so 0 + 20 is flung.
    platform::Clock::instance().advance(500);
    stage->pointerLeave();
    // A second leave must neither cancel the fling nor double it.
    stage->pointerLeave();
    frame(0);
    frames(10);
    EXPECT_NEAR(x(), -1455 + 20, 1e-9) << "long after the last move, leaving still flings";
    move(0, 400, 400);
    frames(3);
    EXPECT_NEAR(x(), -1435, 1e-9) << "the finger is dropped";
}

TEST_F(GlideTest, AGlideFollowsTheCircularEaseOutAndEndsExactly) {
    camera->slideTo(-1400, -1550);
    std::vector<double> xs, ys;
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(frame().moving);
        xs.push_back(x());
        ys.push_back(y());
    }
    for (size_t i = 0; i < kEase.size(); ++i) {
        // The table is rounded to four decimals, so the tolerance is one ten-thousandth of the
        // distance travelled on that axis.
        EXPECT_NEAR(xs[i], -1500 + 100 * kEase[i], 1e-4 * 100) << i;
        EXPECT_NEAR(ys[i], -1500 - 50 * kEase[i], 1e-4 * 50) << i;
    }
    EXPECT_DOUBLE_EQ(x(), -1400);
    EXPECT_DOUBLE_EQ(y(), -1550);
    EXPECT_FALSE(frame().moving);

    // Sets the length of the following glides in frames: with 4, the glide is still running after
    // three and has ended after the fourth.
    camera->setMoment(4);
    camera->slideTo(-1300, -1550);
    frames(3);
    EXPECT_TRUE(camera->isGliding());
    frame();
    EXPECT_FALSE(camera->isGliding());
    EXPECT_DOUBLE_EQ(x(), -1300);
    camera->setMoment(0);
    camera->slideTo(-1200, -1550);
    frame();
    EXPECT_DOUBLE_EQ(x(), -1200) << "a glide of no frames still arrives, in one";
}

struct LimitCase {
    const char* name;
    double rectStart, rectExtent;  // the display rectangle on the tested axis, target-local
    double scale;
    double start;                  // the target's position on that axis
    double requested;              // the glide distance asked for
    double corrected;              // the distance glided
};

TEST_F(GlideTest, DisplayLimitsCorrectEveryGlideOnBothAxes) {
    // A square view of 640 points, so one table serves both axes.
    const std::vector<LimitCase> cases = {
        {"larger: inside stays", 0, 2000, 1, -500, 0, 0},
        {"larger: inside glides freely", 0, 2000, 1, -500, 300, 300},
        {"larger: the near edges meet", 0, 2000, 1, -500, 600, 500},
        {"larger: the far edges meet", 0, 2000, 1, -500, -1000, -860},
        {"larger: out at the near side comes back", 0, 2000, 1, 100, 0, -100},
        {"larger unscaled but smaller on screen: the far edges meet", 0, 2000, 0.2, 0, 0, 240},
        {"smaller: inside stays", 0, 500, 1, 0, 0, 0},
        {"smaller: the far edges meet", 0, 500, 1, 0, 200, 140},
        {"smaller: the near edges meet", 0, 500, 1, 50, -100, -50},
        {"smaller unscaled but larger on screen: the far edges meet", 0, 500, 2, 0, 0, -360},
        {"an offset rectangle", -1000, 3000, 0.5, 700, 0, -200},
    };
    for (const bool vertical : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (vertical ? " (y)" : " (x)"));
            rebuild();
            camera->setViewArea(0, 0, 640, 640);
            if (vertical) {
                // The arguments run top, left, bottom, right. The axis not under test gets a huge
                // range, so no correction can come from it.
                camera->setDisplayArea(c.rectStart, -100000, c.rectStart + c.rectExtent, 100000);
            } else {
                camera->setDisplayArea(-100000, c.rectStart, 100000, c.rectStart + c.rectExtent);
            }
            target->setScaleX(c.scale);
            target->setScaleY(c.scale);
            // moveTo places the target without correcting it, which is how a case can start
            // outside its rectangle.
            camera->moveTo(vertical ? 0 : c.start, vertical ? c.start : 0);
            const double along = vertical ? y() : x();
            // A requested distance of 0 still goes through slideTo, because the correction happens
            // there: a target at 100 comes back to 0 although nothing was asked for.
            vertical ? camera->slideTo(0, along + c.requested) : camera->slideTo(along + c.requested, 0);
            EXPECT_EQ(camera->isGliding(), c.corrected != 0);
            frames(10);
            EXPECT_NEAR(vertical ? y() : x(), c.start + c.corrected, 1e-9);
            EXPECT_NEAR(vertical ? x() : y(), 0, 1e-9);
        }
    }
}

TEST_F(GlideTest, AFlingTowardTheEdgeEndsWithTheEdgesMeeting) {
    camera->moveTo(-50, -1500);  // 50 points of the display rectangle left of the view
    // The changes 30 and 40 would fling by 70 on both axes. The x axis starts 50 short of the
    // edge, so the drag of 80 already overshoots it by 30, while y has room to spare.
    dragDiagonally({10, 40, 80});
    release(0, 380, 380);
    frame();
    ASSERT_DOUBLE_EQ(x(), 30) << "the drag itself is not held by the display rectangle";
    frames(10);
    EXPECT_NEAR(x(), 0, 1e-9) << "the fling of +70 became a glide back onto the near edge";
    EXPECT_NEAR(y(), -1500 + 80 + 70, 1e-9);
}

struct ForceCase {
    const char* name;
    platform::Rect limit;
    double scale;
    platform::Point position;
    platform::Point adjusted;
};

TEST_F(GlideTest, ForcedAdjustmentPushesTopBottomLeftRightRoundingHalfUpForTheTestOnly) {
    // The rounded edge decides whether to act, and the exact gap is then moved. With a right edge
    // at 639.5 the test sees 640 and does nothing; at 639.4 it sees 639 and moves by 0.6. A limit
    // too small for the view cannot satisfy both sides, so the later steps win: the right edge
    // gives 640 - 500 = 140 and the bottom 1120 - 500 = 620.
    const std::vector<ForceCase> cases = {
        {"inside stays", {0, 0, 1000, 2000}, 1, {-100, -100}, {-100, -100}},
        {"left edge 0.4 right of the view rounds to 0", {0, 0, 1000, 2000}, 1, {0.4, -100}, {0.4, -100}},
        {"left edge 0.5 right rounds up: moved by the exact 0.5", {0, 0, 1000, 2000}, 1, {0.5, -100}, {0, -100}},
        {"top 10.4 below the view", {0, 0, 1000, 2000}, 1, {-100, 10.4}, {-100, 0}},
        {"right edge 0.5 short rounds to the view", {0, 0, 1000, 2000}, 1, {-360.5, -100}, {-360.5, -100}},
        {"right edge 0.6 short", {0, 0, 1000, 2000}, 1, {-360.6, -100}, {-360, -100}},
        {"bottom 0.6 short", {0, 0, 1000, 2000}, 1, {-100, -880.6}, {-100, -880}},
        {"smaller than the view: the bottom and the right win", {0, 0, 500, 500}, 1, {50, 50}, {140, 620}},
        {"scaled", {-100, -100, 2000, 3000}, 0.5, {60, 60}, {50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild();
        // Set again in every case, since rebuild makes a new camera.
        camera->enableForceAdjust = true;
        camera->setDisplayLimitAreaRect(c.limit);
        target->setScaleX(c.scale);
        target->setScaleY(c.scale);
        // The position is set directly, so the change seen after the next frame comes from the
        // adjustment alone.
        camera->moveTo(c.position.x, c.position.y);
        const auto flags = frame();
        EXPECT_NEAR(x(), c.adjusted.x, 1e-9);
        EXPECT_NEAR(y(), c.adjusted.y, 1e-9);
        EXPECT_FALSE(flags.moving) << "the forced adjustment is no move";
    }
}

TEST_F(GlideTest, WithForcedAdjustmentTheLimitHoldsTheDragWhileTheDisplayRectangleGivesWay) {
    camera->enableForceAdjust = true;
    // The display rectangle begins at 100 and the limit at 0, both target-local. At scale 1 the
    // first is passed once x exceeds -100 and the second once x exceeds 0, which leaves a band of
    // 100 points where a drag may go but not rest.
    camera->setDisplayArea(0, 100, 4000, 4000);  // inner bound: 100 points in from the target's left
    camera->setDisplayLimitArea(0, 0, 4000, 4000);
    camera->moveTo(-150, -1500);
    press(0, 300, 300);
    frame();
    move(0, 330, 300);
    frame();
    EXPECT_DOUBLE_EQ(x(), -120) << "past nothing yet";
    move(0, 400, 300);
    frame();
    EXPECT_DOUBLE_EQ(x(), -50) << "past the display rectangle, within the limit";
    // The finger asks for -150 + 300 = 150, and the limit brings that back to 0 before the frame
    // is over. The flag still reports a move, because the drag itself did move the target.
    move(0, 600, 300);
    const auto flags = frame();
    EXPECT_DOUBLE_EQ(x(), 0) << "held at the limit in the same frame";
    EXPECT_TRUE(flags.moving);
    // Far beyond the 80 ms a fling allows, so the glide that follows is purely the return to the
    // display rectangle.
    platform::Clock::instance().advance(200);
    release(0, 600, 300);
    // One frame to end the gesture and ten for the glide, which stops at -100, where the
    // rectangle's left edge meets the view.
    frames(11);
    EXPECT_NEAR(x(), -100, 1e-9) << "after the release it glides back inside the display rectangle";
}

}  // namespace
}  // namespace tovinka::lib::MultiDraggable
