/*
 * Drives the general camera through its public calls and checks how they interact with gestures,
 * glides and spring-backs already under way. Touches are recorded as they arrive, but the target
 * follows them only in the frame step, so a press or move is followed by frame() before the
 * position is read. Pans are measured from a baseline transform, and much of the behaviour here
 * depends on which calls renew it. The tests also cover switching the camera or its touches off,
 * unusable input, destruction in the middle of a gesture, and the debug outlines.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "CameraFixture.h"
#include "platform/display/Shape.h"
#include "platform/display/TouchEvent.h"

namespace tovinka::lib::MultiDraggable {
namespace {

using OperationsTest = CameraFixture;

// The resting setter also derives the over limits as half the minimum and one and a half times the
// maximum: 0.2 and 3 give 0.1 and 4.5. Arguments in the wrong order are swapped, while a zero or
// NaN leaves all four limits as the previous row left them.
TEST_F(OperationsTest, ScaleLimitSettersSwapAndTheRestingSetterOverwritesTheOverLimits) {
    enum class Setter { Resting, Over };
    struct Case {
        Setter setter;
        double min, max;
        double minScale, maxScale, minOver, maxOver;  // the four limits afterwards
    };
    // One camera, calls in order.
    const std::vector<Case> cases = {
        {Setter::Resting, 1, 0.1, 0.1, 1, 0.05, 1.5},
        {Setter::Over, 2, 0.05, 0.1, 1, 0.05, 2},
        {Setter::Resting, 0.2, 3, 0.2, 3, 0.1, 4.5},
        {Setter::Resting, 0, 1, 0.2, 3, 0.1, 4.5},
        {Setter::Over, std::nan(""), 1, 0.2, 3, 0.1, 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ", " + std::to_string(c.max));
        c.setter == Setter::Resting ? camera->setScaleLimit(c.min, c.max) : camera->setScaleLimitOver(c.min, c.max);
        EXPECT_DOUBLE_EQ(camera->minScale(), c.minScale);
        EXPECT_DOUBLE_EQ(camera->maxScale(), c.maxScale);
        EXPECT_DOUBLE_EQ(camera->minOverScale(), c.minOver);
        EXPECT_DOUBLE_EQ(camera->maxOverScale(), c.maxOver);
    }
}

TEST_F(OperationsTest, SetScalePivotsOnTheStagePoint320By480AndBecomesTheBaseline) {
    // The target-local point under the pivot is noted before scaling; it must map to the same
    // stage position afterwards.
    const auto local = target->globalToLocal({320, 480});
    camera->setScale(2);
    EXPECT_DOUBLE_EQ(scale(), 2);
    EXPECT_DOUBLE_EQ(target->scaleX(), 2);
    EXPECT_NEAR(onStage(local).x, 320, 1e-9);
    EXPECT_NEAR(onStage(local).y, 480, 1e-9);
    camera->setScale(5);
    EXPECT_DOUBLE_EQ(scale(), 5) << "no scale limit applies";
    // A drag after it starts from the new transform.
    const double x0 = x();
    press(0, 300, 300);
    move(0, 320, 300);
    frame();
    // The pan adds the finger's 20 stage points directly, without multiplying them by the scale of
    // 5.
    EXPECT_DOUBLE_EQ(x(), x0 + 20);
    EXPECT_DOUBLE_EQ(scale(), 5);

    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        platform::Log::clearHistory();
        camera->setScale(bad);
        EXPECT_DOUBLE_EQ(scale(), 5);
        EXPECT_TRUE(platform::Log::contains("MultiDraggable: scale")) << bad;
    }
}

TEST_F(OperationsTest, MoveToCancelsGlidesAndSpringBackAndClearsThePendingChecks) {
    camera->slideTo(-1000, -1000);
    frames(3);
    camera->moveTo(-1200, -1300);
    EXPECT_FALSE(camera->isGliding());
    // A glide takes ten frames, so one that had survived the jump would have moved the target by
    // now.
    frames(10);
    EXPECT_DOUBLE_EQ(x(), -1200);
    EXPECT_DOUBLE_EQ(y(), -1300);

    // A pinch past the maximum, then a jump: the release starts no spring-back.
    camera->setScaleLimit(0.5, 1);
    camera->setScaleLimitOver(0.25, 2);
    startPinch();
    widen(100);
    ASSERT_DOUBLE_EQ(scale(), 1.5);
    // 1.5 lies above the resting maximum of 1, so releasing the pinch would normally start a
    // spring-back; moveTo drops that pending check and the scale stays where it is.
    camera->moveTo(-100, -100);
    release(9, opening, 500);
    frames(3);
    EXPECT_FALSE(camera->isSpringingBack());
    EXPECT_DOUBLE_EQ(scale(), 1.5);

    // A jump during a spring-back stops it; no display limit applies to the jump.
    camera->setScale(2);
    startPinch();
    widen(100);
    release(5, 100, 500);
    // The first frame handles the release and the second takes one step, from 2 to 1.5, so the
    // spring-back is still on its way to 1.
    frames(2);
    ASSERT_TRUE(camera->isSpringingBack());
    camera->moveTo(5000, 5000);
    EXPECT_FALSE(camera->isSpringingBack());
    frames(3);
    EXPECT_DOUBLE_EQ(x(), 5000);

    platform::Log::clearHistory();
    camera->moveTo(std::nan(""), 0);
    camera->slideTo(0, std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(x(), 5000);
    EXPECT_FALSE(camera->isGliding());
    EXPECT_TRUE(platform::Log::contains("MultiDraggable: moveTo with a non-finite position ignored"));
    EXPECT_TRUE(platform::Log::contains("MultiDraggable: slideTo with a non-finite position ignored"));
}

// slide makes the position it reaches the new baseline, but the finger's travel is still counted
// from its touch-down at 300. At 340 the pan therefore gives −1380 + 40 = −1340, not a position 20
// beyond the slide.
TEST_F(OperationsTest, SlideMovesTheBaselineAndShiftKeepsIt) {
    press(0, 300, 300);
    move(0, 320, 300);
    frame();
    ASSERT_DOUBLE_EQ(x(), -1480);
    camera->slide(100, 0);
    EXPECT_DOUBLE_EQ(x(), -1380);
    move(0, 340, 300);
    frame();
    EXPECT_DOUBLE_EQ(x(), -1380 + 40) << "the pan follows the finger from the slid baseline";
    // shift changes only the current position, from −1340 to −1240. The next pan step is computed
    // from the baseline of −1380 again, so the extra 100 is lost.
    camera->shift(100, 0);
    EXPECT_DOUBLE_EQ(x(), -1240);
    move(0, 360, 300);
    frame();
    EXPECT_DOUBLE_EQ(x(), -1380 + 60) << "a shift is overwritten by the next pan step";
}

// Despite its name, the call replaces the display rectangle, not the view area: the target's own
// 4000 by 4000 bounds take over and the limit rectangle is removed.
TEST_F(OperationsTest, RefreshViewAreaRectTakesTheTargetsBoundsAndDropsTheLimit) {
    camera->setDisplayArea(10, 20, 30, 40);
    camera->setDisplayLimitArea(0, 0, 50, 50);
    camera->refreshViewAreaRect();
    EXPECT_EQ(camera->displayAreaRect(), (platform::Rect{0, 0, 4000, 4000}));
    EXPECT_FALSE(camera->displayLimitAreaRect());
}

TEST_F(OperationsTest, DisableStopsTheFrameStepButTouchesAreStillRecorded) {
    camera->slideTo(-1400, -1500);
    frame();
    const double paused = x();
    camera->disable();
    frames(5);
    EXPECT_DOUBLE_EQ(x(), paused) << "the glide waits";
    camera->enable();
    // One frame ran before the pause, so nine more complete the ten-frame glide; the disabled
    // frames do not count towards it.
    frames(9);
    EXPECT_DOUBLE_EQ(x(), -1400);

    // Touch begins while disabled count; the frame step picks the moves up once enabled.
    camera->disable();
    press(0, 300, 300);
    move(0, 330, 300);
    frames(2);
    EXPECT_DOUBLE_EQ(x(), -1400);
    camera->enable();
    // The move recorded while disabled is applied in one step: −1400 + 30 = −1370.
    frame();
    EXPECT_DOUBLE_EQ(x(), -1370);
    release(0, 330, 300);
    frames(12);

    // With the clear flag a pending gesture end and its samples are dropped too; a second disable
    // does nothing, so its clear flag is not honoured.
    press(0, 300, 300);
    move(0, 340, 340);
    camera->disable();
    camera->disable(true);
    camera->enable();
    frames(3);
    EXPECT_DOUBLE_EQ(x(), -1330) << "the move was kept by the first disable";
    release(0, 340, 340);
    camera->slideTo(-1000, -1000);
    // This disable finds the camera enabled, so its clear flag counts: the release and the glide
    // to −1000 are both dropped before a frame can act on them.
    camera->disable(true);
    camera->enable();
    frames(10);
    EXPECT_FALSE(camera->isGliding());
    EXPECT_DOUBLE_EQ(x(), -1330) << "the clear flag cancelled the glide";
}

// Ends must stay audible while touch is off; otherwise a finger already down would leave its
// gesture open and the target stranded outside the display rectangle.
TEST_F(OperationsTest, DisableTouchIgnoresBeginsAndMovesButNotEnds) {
    camera->disableTouch();
    EXPECT_FALSE(camera->isTouchEnabled());
    press(0, 300, 300);
    move(0, 350, 300);
    frames(3);
    EXPECT_DOUBLE_EQ(x(), -1500);
    camera->enableTouch();
    camera->moveTo(-100, -100);
    press(0, 300, 300);
    move(0, 450, 450);
    frame();
    ASSERT_DOUBLE_EQ(x(), 50) << "dragged past the display rectangle";
    camera->disableTouch();
    move(0, 500, 500);
    frame();
    EXPECT_DOUBLE_EQ(x(), 50) << "the move after disabling was ignored";
    release(0, 500, 500);
    // One frame handles the end and ten carry the glide that closes the 50-point gap at the left
    // edge.
    frames(11);
    EXPECT_NEAR(x(), 0, 1e-9) << "the end was heard: the target glided back";
}

// The flags are set by gesture steps inside the frame and cleared at its end, so they are sampled
// within frame(). Direct calls such as setScale or moveTo do not raise them.
TEST_F(OperationsTest, TheZoomAndMoveFlagsHoldOnlyWithinTheFrameInWhichTheyHappened) {
    press(0, 300, 300);
    move(0, 330, 330);
    auto flags = frame();
    EXPECT_TRUE(flags.moving);
    EXPECT_FALSE(flags.zooming);
    EXPECT_FALSE(camera->isMoving()) << "cleared by the frame end";
    flags = frame();
    EXPECT_FALSE(flags.moving) << "no sample, no move";
    release(0, 330, 330);
    frames(12);

    camera->setScale(1.2);
    camera->moveTo(-1000, -1000);
    camera->slide(5, 5);
    camera->shift(5, 5);
    EXPECT_FALSE(camera->isMoving());
    EXPECT_FALSE(camera->isZooming());

    // Disabled mid-frame after a zoom step: the flags still end with the frame.
    startPinch();
    move(9, 521, 500);
    platform::Clock::instance().advance(50);
    camera->beginPlayLoop();
    EXPECT_TRUE(camera->isZooming());
    camera->disable();
    // The frame end has to clear the flags even on a disabled camera, or a zoom would appear to go
    // on for as long as it stayed off.
    camera->endPlayLoop();
    EXPECT_FALSE(camera->isZooming());
}

TEST_F(OperationsTest, ATouchEndAnywhereOnTheStageEndsTheGestureEvenWhenItsHandlerStopsTheEvent) {
    struct Case {
        const char* name;
        platform::Point releaseAt;
    };
    const std::vector<Case> cases = {
        {"over the event target", {345, 345}},
        {"over a button that stops the event", {300, 1030}},
        {"over the bare stage", {300, 1100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild();
        target->setY(-3000);  // the target ends above y 1000, so the stage is bare below the button
        auto stopper = button->addEventListener(platform::TouchEvent::TOUCH_END,
                                                [](platform::Event& e) { e.stopImmediatePropagation(); });
        // The last offset of 45 takes the target to −1500 + 45 = −1455. The fling then adds 35,
        // the distance between the first offset of 10 and the last, and would be missing if the
        // end had gone unheard.
        dragDiagonally({10, 25, 45});
        release(0, c.releaseAt.x, c.releaseAt.y);
        frame();
        frames(10);
        EXPECT_NEAR(x(), -1455 + 35, 1e-9) << "the gesture ended and flung";
        button->removeEventListener(stopper);
    }
}

TEST_F(OperationsTest, BadInputNeverCrashesOrLeavesAStuckGesture) {
    // Ends and leaves with no finger down, twice.
    release(3, 10, 10);
    stage->pointerLeave();
    stage->pointerLeave();
    frames(3);
    EXPECT_DOUBLE_EQ(x(), -1500);
    EXPECT_FALSE(camera->isGliding());

    // A frame step before the view is set: one log line, and every such frame is skipped.
    target->setX(100);
    camera = std::make_unique<MultiDraggable>(target, layer, *stage);
    camera->enableForceAdjust = true;
    camera->setDisplayLimitArea(0, 0, 4000, 4000);
    platform::Log::clearHistory();
    frames(3);
    EXPECT_DOUBLE_EQ(x(), 100);
    size_t lines = 0;
    for (const auto& line : platform::Log::history()) lines += line.find("before the view area") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    // Without a view a slide is refused, not kept for later, so it cannot start when the view is
    // set below.
    camera->slideTo(0, 0);
    EXPECT_FALSE(camera->isGliding());
    camera->setViewArea(0, 0, 1120, 640);
    frame();
    EXPECT_DOUBLE_EQ(x(), 0) << "runs once the view is set";

    // A camera destroyed while fingers are down, and one destroyed by a stage listener that runs first.
    press(0, 300, 300);
    move(0, 330, 330);
    camera.reset();
    move(0, 360, 360);
    release(0, 360, 360);
    stage->pointerLeave();
    // Registered before the new camera exists, so the camera is destroyed while the touch end it
    // would have handled is still being dispatched.
    auto killer = stage->addEventListener(platform::TouchEvent::TOUCH_END,
                                          [this](platform::Event&) { camera.reset(); }, true);
    camera = std::make_unique<MultiDraggable>(target, layer, *stage);
    press(0, 300, 300);
    release(0, 300, 300);
    EXPECT_FALSE(camera);
    stage->removeEventListener(killer);
}

// The setters take top, left, bottom, right, so 10, 20, 110, 220 becomes the rectangle at (20,
// 10), 200 wide and 100 high. The display rectangle is drawn in blue and the limit rectangle in
// red, in that child order.
TEST_F(OperationsTest, ADebugCameraOutlinesItsRectanglesInTheTarget) {
    rebuild(true);
    camera->setDisplayArea(10, 20, 110, 220);
    camera->setDisplayLimitArea(0, 0, 300, 400);
    std::vector<std::shared_ptr<platform::Shape>> outlines;
    for (int i = 0; i < target->numChildren(); ++i) {
        if (auto shape = std::dynamic_pointer_cast<platform::Shape>(target->getChildAt(i))) outlines.push_back(shape);
    }
    ASSERT_EQ(outlines.size(), 2u) << "one shape per rectangle, redrawn in place";
    struct Expected {
        uint32_t rgb;
        platform::Rect rect;
    };
    const Expected expected[] = {{0x0000ff, {20, 10, 200, 100}}, {0xff0000, {0, 0, 400, 300}}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& commands = outlines[i]->graphics().commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands[0].op, platform::Graphics::Command::Op::LineStyle);
        EXPECT_EQ(commands[0].a, 5);
        EXPECT_EQ(static_cast<uint32_t>(commands[0].b), expected[i].rgb);
        EXPECT_EQ(commands[1].op, platform::Graphics::Command::Op::MoveTo);
        EXPECT_EQ(commands[1].a, expected[i].rect.x);
        EXPECT_EQ(commands[1].b, expected[i].rect.y);
        // An outline lies inside the target, so it must not take the touches meant for what is
        // beneath it.
        EXPECT_FALSE(outlines[i]->mouseEnabled());
    }
    camera.reset();
    int shapes = 0;
    // The vector above still owns the shapes, so the check counts the target's children and does
    // not rely on the shapes being gone.
    for (int i = 0; i < target->numChildren(); ++i) shapes += target->getChildAt(i)->kind() == platform::DisplayObject::Kind::Shape;
    EXPECT_EQ(shapes, 0) << "the outlines go with the camera";

    rebuild(false);
    camera->setDisplayArea(10, 20, 110, 220);
    EXPECT_EQ(target->numChildren(), 0) << "no outlines without the debug flag";
}

}  // namespace
}  // namespace tovinka::lib::MultiDraggable
