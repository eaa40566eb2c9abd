/*
 * Checks a vertical scroller by sending mouse events to a masked container of rows and stepping
 * playLoop() by hand. A press and moves past a threshold drag the content; after the release it
 * glides on with fading speed, or bounces back when it lies beyond a limit. The limits are
 * container positions: the smaller the y, the further down the list the window shows. Other tests
 * cover the hiding of rows outside the window, scrolling or bouncing switched off, content shorter
 * than the window, and disposal.
 */
#include "lib/VerticalScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace tovinka::lib {
namespace {

using platform::MouseEvent;

// A list window: rows 90 high every 100 points in a container masked by a 400-high window, all in a
// parent at the top of the stage.
class VerticalScrollTest : public ::testing::Test {
protected:
    // A second call in one test replaces the window and the scroller but appends to rows, so the
    // low indices keep naming rows of the first call.
    void build(int rowCount, double containerY = 0, double maskTop = 0) {
        window = std::make_shared<platform::Sprite>();
        container = std::make_shared<platform::MovieClip>();
        container->stop();
        container->setY(containerY);
        for (int k = 0; k < rowCount; ++k) {
            auto row = std::make_shared<platform::Sprite>();
            row->graphics().beginFill(0x808080);
            row->graphics().drawRect(0, 0, 300, 90);
            // Row k spans 100k to 100k + 90, so ten rows end at 990.
            row->setY(100.0 * k);
            rows.push_back(row);
            container->addChild(row);
        }
        mask = std::make_shared<platform::Sprite>();
        mask->graphics().beginFill(0);
        mask->graphics().drawRect(0, maskTop, 300, 400);
        window->addChild(container);
        window->addChild(mask);
        container->setMask(mask);
        scroll = std::make_unique<VerticalScroll>(container);
    }

    void send(const std::string& type, double stageY) {
        MouseEvent event(type, 10, stageY);
        container->dispatchEvent(event);
    }
    void press(double y) { send(MouseEvent::MOUSE_DOWN, y); }
    void move(double y) { send(MouseEvent::MOUSE_MOVE, y); }
    void release() { send(MouseEvent::MOUSE_UP, 0); }
    // Frames until the list is still (at most limit), returning their count.
    int settle(int limit = 1000) {
        int frames = 0;
        // The position is checked as well, so a list that reports rest beyond a limit does not
        // count as still.
        while (scroll->isScrolling() || scroll->scrollState() != VerticalScroll::SCROLL_STOP ||
               container->y() > scroll->maxScrollableTop() || container->y() < scroll->minScrollableTop()) {
            // A list that never settles returns limit + 1, so a test can tell it by comparing the
            // count with the limit.
            if (++frames > limit) break;
            scroll->playLoop();
        }
        return frames;
    }

    std::shared_ptr<platform::Sprite> window;
    std::shared_ptr<platform::MovieClip> container;
    std::shared_ptr<platform::Sprite> mask;
    std::vector<std::shared_ptr<platform::Sprite>> rows;
    std::unique_ptr<VerticalScroll> scroll;
};

TEST_F(VerticalScrollTest, LimitsFollowTheMaskAndTheContent) {
    platform::Log::clearHistory();
    build(10);
    EXPECT_EQ(scroll->maxScrollableTop(), 0);
    EXPECT_EQ(scroll->minScrollableTop(), 400 - 990);
    EXPECT_EQ(scroll->scrollRange(), 590);
    EXPECT_TRUE(platform::Log::contains("scrollRange: 590"));
    EXPECT_EQ(container->numChildren(), 11) << "the hit rectangle is the bottom child";

    build(10, 100, 100);
    EXPECT_EQ(scroll->maxScrollableTop(), 100);
    // The window ends at 100 + 400 = 500 and the content is 990 high, so y may go down to -490.
    EXPECT_EQ(scroll->minScrollableTop(), 500 - 990);
}

TEST_F(VerticalScrollTest, HiddenRowsStillCountAfterARefresh) {
    build(10);
    scroll->hideInvisibleContents();
    EXPECT_FALSE(rows[9]->visible());
    rows.pop_back();
    // Child 0 is the hit rectangle, so row k is child k + 1 and index 10 is row 9.
    container->removeChild(container->getChildAt(10).get());
    scroll->refreshContainerSize();
    EXPECT_EQ(scroll->minScrollableTop(), 400 - 890) << "the extent shrinks with the rows";
}

TEST_F(VerticalScrollTest, MovesWithinTheThresholdDoNothing) {
    build(10);
    press(500);
    move(495);
    move(510);
    EXPECT_EQ(scroll->mouseState(), VerticalScroll::MOUSE_DOWN);
    release();
    for (int k = 0; k < 5; ++k) scroll->playLoop();
    EXPECT_EQ(container->y(), 0);
    EXPECT_FALSE(scroll->isScrolling());
}

TEST_F(VerticalScrollTest, GlideDecaysAndComesToRest) {
    build(10);
    press(500);
    move(470);
    EXPECT_EQ(scroll->mouseState(), VerticalScroll::MOUSE_MOVE);
    EXPECT_EQ(container->y(), -30) << "the first step covers the way from the press point";
    release();

    // The same glide worked out apart: the last drag step of -30 is the starting speed, each frame
    // keeps 92% of it, and a speed under 0.2 ends the glide without being added.
    double y = -30, v = -30;
    std::vector<double> steps;
    for (;;) {
        v *= 0.92;
        if (std::fabs(v) < 0.2) break;
        y += v;
        steps.push_back(v);
    }
    ASSERT_GT(steps.size(), 2u);
    EXPECT_NEAR(steps[0], -27.6, 1e-9);
    EXPECT_NEAR(steps[1], -25.392, 1e-9);
    for (size_t k = 0; k < steps.size(); ++k) scroll->playLoop();
    EXPECT_NEAR(container->y(), y, 1e-9);
    scroll->playLoop();
    EXPECT_NEAR(container->y(), y, 1e-9);
    EXPECT_EQ(scroll->movementYForLoop(), 0);
    EXPECT_FALSE(scroll->isScrolling()) << "the list rests once it is still";
}

TEST_F(VerticalScrollTest, BounceFromAboveSnapsOntoTheLimit) {
    build(10);
    press(500);
    move(545);
    move(550);
    EXPECT_EQ(container->y(), 50);
    release();
    scroll->playLoop();
    EXPECT_EQ(scroll->scrollState(), VerticalScroll::SCROLL_BOUNCE_UP);
    EXPECT_NEAR(container->y(), 50 - 5.75, 1e-9);
    scroll->playLoop();
    // Steps shrinking by 0.92 would add up to 5.75 / 0.08 = 71.875, more than the 50 to cover, so
    // the bounce would pass the limit and has to be caught on it.
    EXPECT_NEAR(container->y(), 50 - 5.75 - 5.75 * 0.92, 1e-9);
    settle();
    EXPECT_EQ(container->y(), 0);
    EXPECT_EQ(scroll->scrollState(), VerticalScroll::SCROLL_STOP);
    EXPECT_FALSE(scroll->isScrolling());
}

TEST_F(VerticalScrollTest, BounceAfterATinyLastStepRestsExactlyOnTheLimit) {
    build(10);
    press(500);
    move(450);
    // A last step of 0.3 leaves almost no speed at the release, so the way back must not depend on
    // it.
    move(449.7);
    EXPECT_NEAR(container->y(), -50.3, 1e-9);
    // Carried past the end: the content is pushed up beyond minScrollableTop.
    container->setY(scroll->minScrollableTop() - 40);
    release();
    const int frames = settle();
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(container->y(), scroll->minScrollableTop());
    EXPECT_FALSE(scroll->isScrolling());

    build(10);
    container->setY(30);  // no drag since the last press
    press(500);
    release();
    settle();
    EXPECT_EQ(container->y(), 0);

    // Three points past the limit: the bounce speed falls below 0.2 about a point short of it.
    build(10);
    container->setY(3);
    press(500);
    release();
    EXPECT_LT(settle(), 1000);
    EXPECT_EQ(container->y(), 0);
    EXPECT_FALSE(scroll->isScrolling());
}

TEST_F(VerticalScrollTest, APressStopsAGlideAtOnce) {
    build(10);
    press(500);
    move(440);
    release();
    scroll->playLoop();
    scroll->playLoop();
    const double y = container->y();
    press(300);
    EXPECT_FALSE(scroll->isScrolling());
    // The glide had speed left, so a press that failed to stop it would show here as movement.
    scroll->playLoop();
    EXPECT_EQ(container->y(), y);
    send(MouseEvent::ROLL_OUT, 0);
    EXPECT_EQ(scroll->mouseState(), VerticalScroll::MOUSE_OUT);
}

TEST_F(VerticalScrollTest, WithoutBounceTheContentStaysWithinTheLimits) {
    build(10);
    scroll->bounce = false;
    press(500);
    move(560);
    EXPECT_EQ(container->y(), 0);
    move(100);
    release();
    settle();
    EXPECT_GE(container->y(), scroll->minScrollableTop());
    press(500);
    move(100);
    move(0);
    release();
    for (int k = 0; k < 300; ++k) scroll->playLoop();
    EXPECT_EQ(container->y(), scroll->minScrollableTop());
}

TEST_F(VerticalScrollTest, ShortContentReturnsToWhereItWas) {
    build(2, 100, 100);
    // Two rows end at 190, so 500 - 190 = 310 would exceed the upper limit of 100; both limits
    // become 100 and there is nothing to scroll.
    EXPECT_EQ(scroll->minScrollableTop(), 100);
    EXPECT_EQ(scroll->maxScrollableTop(), 100);
    press(500);
    move(530);
    EXPECT_EQ(container->y(), 130);
    release();
    settle();
    EXPECT_EQ(container->y(), 100);

    // Puts the container at 0, which is outside the limits here, so the next frames carry it back.
    scroll->resetScrollPosition();
    EXPECT_EQ(container->y(), 0);
    settle();
    EXPECT_EQ(container->y(), 100) << "back to the limit as after a release";
}

TEST_F(VerticalScrollTest, ScrollOffIgnoresThePointerButKeepsThePeriodicPass) {
    build(10);
    scroll->scroll = false;
    scroll->enableAutoHideInvisibleObjects(2);
    press(500);
    move(300);
    release();
    EXPECT_EQ(container->y(), 0);
    // Row 8 starts at 800, outside the window; shown by hand, it is hidden again only when the
    // periodic pass runs.
    rows[8]->setVisible(true);
    scroll->playLoop();
    scroll->playLoop();
    EXPECT_TRUE(rows[8]->visible());
    scroll->playLoop();
    EXPECT_FALSE(rows[8]->visible()) << "the pass runs every third frame with an interval of 2";
    scroll->disableAutoHideInvisibleObjects();
    rows[8]->setVisible(true);
    for (int k = 0; k < 6; ++k) scroll->playLoop();
    EXPECT_TRUE(rows[8]->visible());
}

TEST_F(VerticalScrollTest, VisibilityFollowsTheWindow) {
    build(10);
    scroll->hideInvisibleContents();
    std::vector<bool> shown;
    for (const auto& row : rows) shown.push_back(row->visible());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    press(500);
    move(200);  // content up by 300: rows 3 to 6 in the window
    // The window now covers 300 to 700 of the content. Row 2 ends at 290 and row 7 begins at 700,
    // so both are out.
    EXPECT_FALSE(rows[2]->visible());
    EXPECT_TRUE(rows[3]->visible());
    EXPECT_TRUE(rows[6]->visible());
    EXPECT_FALSE(rows[7]->visible());
    release();
    // Leaves the container at the upper limit, with row 0 back in the window.
    scroll->gotoBottomEnd();
    EXPECT_EQ(container->y(), 0);
}

TEST_F(VerticalScrollTest, APressOnAGapReachesTheContainerOnStage) {
    auto stage = std::make_shared<platform::Stage>();
    build(10);
    stage->addChild(window);
    // The press at 95 lies in the gap from 90 to 100, so it is the hit rectangle that catches it
    // for the container.
    stage->pointerDown(0, 150, 95);  // between rows 0 and 1
    stage->pointerMove(0, 150, 60);
    EXPECT_EQ(container->y(), -35);
    stage->pointerUp(0, 150, 60);
    EXPECT_EQ(scroll->mouseState(), VerticalScroll::MOUSE_OUT);
}

TEST_F(VerticalScrollTest, DisposeDetachesEverything) {
    build(10);
    scroll->dispose();
    EXPECT_EQ(container->numChildren(), 10);
    press(500);
    move(300);
    EXPECT_EQ(container->y(), 0);
    // Calls after disposal must do no harm, a second dispose() included.
    scroll->playLoop();
    scroll->refreshContainerSize();
    scroll->dispose();
}

}  // namespace
}  // namespace tovinka::lib
