/*
 * Drives the click manager with simulated pointer events on a stage and counts which handlers run.
 * The stage hands a press, move or release to the manager, which queues the matching press, tap,
 * release or roll-out handler on the timer queue for one millisecond later; move handlers run on
 * frame ticks instead. The clock is virtual, so a queued handler runs only when a test calls
 * settle, and the gap before it can be used to remove things. The queue and the clock are shared
 * singletons, which is why they are reset around every test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "system/MyClickManager.h"

namespace tovinka::testing {
namespace {

using platform::MouseEvent;
using system::MyClickManager;

// Gives each test a stage with a full-size layer and two 100 by 100 buttons on it, so (150, 150)
// hits button, (350, 150) hits other, and (500, 500) hits the layer alone.
class TapManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setEchoToStderr(false);
        platform::Log::clearHistory();
        // Virtual time moves only through advance, which makes the one-millisecond delay exact and
        // independent of the machine's speed.
        platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
        platform::TimerQueue::instance().clear();
        stage = std::make_shared<platform::Stage>();
        // The manager gets a plain pointer to the stage, so the stage has to outlive it; TearDown
        // destroys the manager first for that reason.
        taps = std::make_unique<MyClickManager>(stage.get());
        layer = box(0, 0, 640, 1120);
        stage->addChild(layer);
        button = box(100, 100, 100, 100);
        other = box(300, 100, 100, 100);
        layer->addChild(button);
        layer->addChild(other);
    }
    void TearDown() override {
        taps.reset();
        // Clears handlers still waiting in the shared queue, which would otherwise run in a later
        // test with counters that are gone.
        platform::TimerQueue::instance().clear();
    }
    static std::shared_ptr<platform::MovieClip> box(double x, double y, double w, double h) {
        auto clip = std::make_shared<platform::MovieClip>();
        // The filled rectangle gives the clip an area that the pointer can hit; the position is
        // set separately, so the shape starts at the clip's own origin.
        clip->graphics().beginFill(0x808080);
        clip->graphics().drawRect(0, 0, w, h);
        clip->graphics().endFill();
        clip->setX(x);
        clip->setY(y);
        return clip;
    }
    // Lets the deferred handlers run.
    void settle() {
        platform::Clock::instance().advance(1);
        platform::TimerQueue::instance().runDue(platform::Clock::instance().monotonicMs());
    }
    MyClickManager::Handler count(int& n) {
        // The counter is held by reference, so it must live as long as the handler can still run.
        return [&n](MouseEvent&) { ++n; };
    }

    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<MyClickManager> taps;
    std::shared_ptr<platform::MovieClip> layer, button, other;
};

TEST_F(TapManagerTest, PressAndReleaseOnTheButtonTapsOnceAfterOneMillisecond) {
    int n = 0;
    taps->addEventListener(button, count(n));
    stage->pointerDown(0, 150, 150);
    stage->pointerUp(0, 150, 150);
    // The release has only queued the tap; a handler called straight from pointerUp would already
    // have counted here.
    EXPECT_EQ(n, 0);
    settle();
    EXPECT_EQ(n, 1);
    // After the tap, no press colouring may remain on the button.
    EXPECT_TRUE(button->colorTransform().isIdentity());
}

TEST_F(TapManagerTest, ARollOutBetweenPressAndReleaseIsNoTap) {
    int tapsSeen = 0, outs = 0, ups = 0;
    taps->addEventListener(button, count(tapsSeen));
    taps->addEventListenerOut(button, count(outs));
    taps->addEventListenerUP(other, count(ups));
    stage->pointerDown(0, 150, 150);
    // The pointer leaves the button (x 100 to 200) and lands on other (x 300 to 400) while still
    // pressed, so the press and the release have different targets.
    stage->pointerMove(0, 350, 150);
    stage->pointerUp(0, 350, 150);
    settle();
    EXPECT_EQ(tapsSeen, 0);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ups, 1);  // the release registration of the other object hears it
}

TEST_F(TapManagerTest, DisabledHandlersIgnoreThePressEntirely) {
    int n = 0, ups = 0;
    taps->addEventListenerDown(button, count(n));
    // The flag is switched after registering, so it has to act on handlers that already exist.
    taps->setClickFlg(button.get(), false);
    stage->pointerDown(0, 150, 150);
    stage->pointerUp(0, 150, 150);
    settle();
    EXPECT_EQ(n, 0);
    // With the press ignored, there is no press left to cancel.
    EXPECT_FALSE(taps->downCancel(button.get()));
    taps->addEventListenerUP(other, count(ups));
    taps->setClickFlg(other.get(), false);
    stage->pointerDown(0, 350, 150);
    stage->pointerUp(0, 350, 150);
    settle();
    EXPECT_EQ(ups, 0);
}

TEST_F(TapManagerTest, ASecondTapRegistrationIsRefusedAndTheFirstStays) {
    int first = 0, second = 0;
    // The error line names the object, so the button needs a name to be recognised by.
    button->setName("okButton");
    taps->addEventListener(button, count(first));
    taps->addEventListener(button, count(second));
    EXPECT_TRUE(platform::Log::contains("★★★マウスイベント登録エラー重複しています。対象MC=okButton 29"));
    stage->pointerDown(0, 150, 150);
    stage->pointerUp(0, 150, 150);
    settle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(TapManagerTest, KeysBelongToTheTargetsOwnRecord) {
    // The child covers stage points 100 to 150, so (180, 180) hits the button itself while (110,
    // 110) hits the child.
    auto child = box(0, 0, 50, 50);
    button->addChild(child);
    int key = -1, childKey = -1;
    taps->setKey(button, 7);
    taps->addEventListener(button, [&](MouseEvent& e) { key = taps->getKey(e); });
    stage->pointerDown(0, 180, 180);
    stage->pointerUp(0, 180, 180);
    settle();
    EXPECT_EQ(key, 7);
    // The first tap handler has to go before the second is added, because a second tap
    // registration on the same object is refused.
    taps->removeEventListener(button.get());
    taps->addEventListener(button, [&](MouseEvent& e) { childKey = taps->getKey(e); });
    stage->pointerDown(0, 110, 110);  // on the child
    stage->pointerUp(0, 110, 110);
    settle();
    // The event's target is the child, whose own key was never set, so the result is 0 and not the
    // button's 7, even though the handler belongs to the button.
    EXPECT_EQ(childKey, 0);
}

TEST_F(TapManagerTest, RemoveAllByAncestorSparesObjectsTakenOutEarlier) {
    int n = 0;
    taps->addEventListener(button, count(n));
    taps->addEventListener(other, count(n));
    taps->addEventListener(layer, count(n));
    // Taken out before the removal, other is no longer below the layer and so keeps its handlers.
    layer->removeChild(other.get());
    taps->removeEventListenerAll(layer.get());
    EXPECT_FALSE(taps->hitCheck(button.get()));
    EXPECT_TRUE(taps->hitCheck(other.get()));
    EXPECT_TRUE(taps->hitCheck(layer.get()));  // the target keeps its record without handlers
    stage->pointerDown(0, 150, 150);
    stage->pointerUp(0, 150, 150);
    settle();
    EXPECT_EQ(n, 0);
}

TEST_F(TapManagerTest, AHandlerWhoseRecordOrTargetWentWithinTheMillisecondDoesNotRun) {
    int n = 0;
    taps->addEventListener(button, count(n));
    stage->pointerDown(0, 150, 150);
    stage->pointerUp(0, 150, 150);
    // Runs between the release and settle, when the tap is already queued; the queued call must
    // notice that its record is gone.
    taps->removeEventListenerAll(layer.get());
    settle();
    EXPECT_EQ(n, 0);

    auto doomed = box(300, 300, 100, 100);
    layer->addChild(doomed);
    taps->addEventListener(doomed, count(n));
    stage->pointerDown(0, 350, 350);
    stage->pointerUp(0, 350, 350);
    layer->removeChild(doomed.get());
    doomed.reset();  // disposed and freed before its handler's time
    settle();
    EXPECT_EQ(n, 0);
    stage->pointerDown(0, 350, 350);  // nothing there any more
    stage->pointerUp(0, 350, 350);
    settle();
    EXPECT_EQ(n, 0);
}

TEST_F(TapManagerTest, ASwipeLayerGetsPressMovesReleaseAndRollOut) {
    int downs = 0, moves = 0, ups = 0, outs = 0;
    taps->addEventListenerDown(button, count(downs));
    taps->addEventListenerMove(button, count(moves));
    taps->addEventListenerUP(button, count(ups));
    taps->addEventListenerOut(button, count(outs));
    stage->pointerDown(0, 120, 120);
    settle();
    EXPECT_EQ(downs, 1);
    // Move handlers are driven by frames, so a tick is needed to show that a resting pointer gives
    // none.
    stage->tickFrame();
    EXPECT_EQ(moves, 0);  // the pointer rests on the press point
    stage->pointerMove(0, 140, 140);
    stage->tickFrame();
    stage->tickFrame();
    EXPECT_EQ(moves, 2);  // every frame once away from the press point
    // The pointer is still down and away from the press point, so only the stopped timer can
    // explain that the next frame adds nothing.
    taps->moveTimerStopAll();
    stage->tickFrame();
    EXPECT_EQ(moves, 2);
    stage->pointerUp(0, 140, 140);
    settle();
    EXPECT_GE(ups, 1);
    stage->pointerDown(0, 120, 120);
    // Leaves the button without a release, which is what the roll-out handler hears.
    stage->pointerMove(0, 500, 500);
    settle();
    EXPECT_EQ(outs, 1);
}

}  // namespace
}  // namespace tovinka::testing
