/*
 * Checks the fever while it is being played: how the sheep are placed, the start sequence and
 * countdown, cutting by touch, the points and the gauge, the reuse of effect clips, the renewal of
 * sheep at the edges and the pause while the app is suspended. Tests enter the scene through the
 * fixture and usually wait until touch is on before they act. They then either send pointer events
 * to the stage or call the scene's shearing directly, and read the outcome from the scene's state
 * and its displayed texts. Many expectations are frame counts, where 30 frames make one second.
 */
#include <set>

#include "FeverFixture.h"
#include "platform/display/TextField.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/Fever/FeverRules.h"

namespace tovinka::testing {

using scenes::Fever::FeverRules;

namespace {

// Returns a pointer that the holder's display tree keeps alive, or null when the holder is null.
// The helpers below use the result unchecked, so the clip and its text must exist.
platform::TextField* textIn(const std::shared_ptr<platform::MovieClip>& holder, const std::string& name) {
    return holder ? holder->getChildAs<platform::TextField>(name).get() : nullptr;
}

}  // namespace

class FeverSceneTest : public FeverFixture {
protected:
    std::shared_ptr<platform::MovieClip> headerGauge() {
        auto mc = scene()->part("header")->getChildAs<platform::MovieClip>("mc");
        return mc->getChildAs<platform::MovieClip>("bonusGauge");
    }
    std::string gaugeCounter() { return textIn(headerGauge(), "counterText")->text(); }
    std::string timeText() {
        return textIn(scene()->part("remainingTimer")->getChildAs<platform::MovieClip>("mc"), "timeText")->text();
    }
    // Shears a sheep with three cuts, ten frames apart.
    void shear(Sheep& sheep) {
        for (int cut = 0; cut < 3; ++cut) {
            while (!sheep.canShearing()) frame();
            scene()->shearing(sheep);
        }
    }
};

TEST_F(FeverSceneTest, BuildsTenWalkingStandardSheepOnFreeLinesFacingTheMeadow) {
    enterFever();
    const auto& all = scene()->sheepList();
    ASSERT_EQ(all.size(), 10u);
    std::multiset<double> xs;
    for (const auto& s : all) xs.insert(s->x());
    std::vector<double> ys;
    for (const auto& s : all) {
        EXPECT_EQ(s->level, 1u);
        EXPECT_EQ(s->pose(), Sheep::POSE_WALK);
        EXPECT_GE(s->y(), FeverRules::BAND_TOP);
        EXPECT_LE(s->y(), FeverRules::BAND_BOTTOM);
        ys.push_back(s->y());
    }
    EXPECT_EQ(scene()->currentBonusPoint(), 0u);
    EXPECT_EQ(scene()->bonusSheepInterval() <= FeverRules::FIRST_BONUS_INTERVAL, true);
    // Drawn over one another lower on the screen: the layer is in ascending y.
    auto layer = scene()->part("background")->getChildAs<platform::MovieClip>("sheepLayer");
    // Starts below the band of lines, so the first sheep always passes.
    double lastY = -1;
    for (const auto& child : layer->children()) {
        // The layer may hold other children, which take no part in the order.
        if (!dynamic_cast<Sheep*>(child.get())) continue;
        EXPECT_GE(child->y(), lastY);
        lastY = child->y();
    }
}

TEST_F(FeverSceneTest, SheepFaceByTheirStartXAndTheFirstTenFreeLinesAreSearchedInOrder) {
    // Every try lands on one line: the first sheep takes it, every later one fails 20 times and keeps
    // its last try.
    int calls = 0;
    // Ignores the range it is given and counts its calls, so the number of tries can be checked.
    auto scripted = [&calls](int32_t, int32_t) {
        ++calls;
        return 600;
    };
    // Built outside the scene controller, so the test has to dispose of it itself.
    auto built = std::make_shared<FeverScene>(*main->services(), scripted);
    ASSERT_EQ(built->sheepList().size(), 10u);
    for (size_t i = 0; i < built->sheepList().size(); ++i) {
        const auto& s = built->sheepList()[i];
        // 320 lies midway between the edges at -50 and 690, so each sheep starts out toward the
        // farther side.
        EXPECT_EQ(s->direction, s->x() < 320 ? Sheep::RIGHT : Sheep::LEFT) << "x " << s->x();
    }
    for (const auto& s : built->sheepList()) EXPECT_EQ(s->y(), 600);
    // The first sheep needs one try and the other nine use 20 each: 1 + 180 = 181. The total
    // leaves no room for other draws through this function.
    EXPECT_EQ(calls, 1 + 9 * 20);
    built->dispose();
}

TEST_F(FeverSceneTest, StartChainThenTouchAndTimerThenThirtyTicksAndTheResult) {
    enterFever();
    EXPECT_TRUE(scene()->isSuspend());
    EXPECT_FALSE(scene()->isTimerRunning());
    EXPECT_EQ(timeText(), "29");
    const int untilTouch = framesUntil([this] { return !scene()->isSuspend(); }, 400);
    // The steps of the start sequence add up to 98 frames, with one frame of tolerance.
    EXPECT_NEAR(untilTouch, 18 + 25 + 10 + 40 + 5, 1);
    EXPECT_TRUE(scene()->isTimerRunning());
    // The timer starts together with touch, so the first tick comes a full second later.
    const int firstTick = framesUntil([this] { return scene()->remainingSec() == 28; }, 60);
    EXPECT_NEAR(firstTick, 30, 1);
    EXPECT_EQ(timeText(), "28");
    ASSERT_TRUE(runUntil([this] { return scene()->remainingSec() == 9; }, 700));
    EXPECT_EQ(timeText(), "9");
    EXPECT_EQ(textIn(scene()->part("remainingTimer")->getChildAs<platform::MovieClip>("mc"), "timeText")
                  ->defaultTextFormat()
                  .color,
              0xE25D2Fu);
    ASSERT_TRUE(runUntil([this] { return scene()->remainingSec() == 0; }, 400));
    EXPECT_FALSE(scene()->isSuspend()) << "0 is shown for a whole second of play";
    // Play ends on the tick after 0: from 29 down past 0 makes thirty ticks.
    const int toFinish = framesUntil([this] { return scene()->isSuspend(); }, 60);
    EXPECT_NEAR(toFinish, 30, 1);
    EXPECT_FALSE(scene()->isTimerRunning());
    EXPECT_FALSE(scene()->part("clippers")->visible());
    // The popup follows another second after play has stopped.
    const int toResult = framesUntil([this] { return scene()->resultPop() != nullptr; }, 60);
    EXPECT_NEAR(toResult, 30, 1);
    EXPECT_EQ(pro().records().total(Total::Fever), 1u);
    EXPECT_TRUE(pro().adState().has(AdMoment::Fevered));
}

TEST_F(FeverSceneTest, SheepStepAndBonusIntervalRunFromTheFirstFrameEvenDuringTheTutorial) {
    enterFever(false);
    ASSERT_NE(scene()->tutorialPop(), nullptr);
    EXPECT_TRUE(pro().progress().isFinished(Tutorial::Fever)) << "set before the tutorial shows";
    const double x0 = scene()->sheepList()[0]->x();
    // The interval drops by one each frame, so 10 frames take exactly 10 off it even though touch
    // is still off.
    const uint32_t interval = scene()->bonusSheepInterval();
    frames(10);
    EXPECT_NE(scene()->sheepList()[0]->x(), x0);
    EXPECT_EQ(scene()->bonusSheepInterval(), interval - 10);
    EXPECT_TRUE(scene()->isSuspend());
    frames(200);
    EXPECT_TRUE(scene()->isSuspend()) << "no start animation until the tutorial closes";
    ASSERT_TRUE(runUntil([this] {
        auto clip = scene()->presenter().currentAnimation();
        return clip && clip->currentLabel() == "stop";
    }, 60));
    // Taps step through the dialogue until it closes.
    for (int i = 0; i < 40 && scene()->tutorialPop(); ++i) {
        tapOn(scene()->tutorialPop()->getChildByName("textPop"));
        frames(20);
    }
    EXPECT_EQ(scene()->tutorialPop(), nullptr);
    untilPlaying();
}

TEST_F(FeverSceneTest, APressNeverCutsAndEachMoveJudgesEverySheepWithinReach) {
    enterFever();
    auto& first = *scene()->sheepList()[0];
    // Touches before the start are ignored.
    const double clippersX = scene()->part("clippers")->x();
    stage->pointerDown(0, 300, 700);
    stage->pointerMove(0, 310, 700);
    frames(3);
    stage->pointerUp(0, 310, 700);
    frame();
    EXPECT_EQ(scene()->part("clippers")->x(), clippersX);
    untilPlaying();
    // Moves every sheep far above the touch point, so that only the one placed below can be
    // reached.
    for (const auto& s : scene()->sheepList()) s->setY(0);
    // The sheep must stand still, or the distances measured below would change from frame to
    // frame.
    first.stay();
    first.setX(300);
    first.setY(700);
    // A finger at y 760 puts the clippers at 700, right on the sheep, so only the missing move
    // keeps it from being cut.
    stage->pointerDown(0, 300, 760);
    frames(20);
    EXPECT_EQ(first.shearingStep, 0u) << "a press alone never cuts";
    EXPECT_EQ(scene()->part("clippers")->y(), 700) << "the clippers sit 60 px above the finger";
    stage->pointerMove(0, 340, 760);
    frame();
    EXPECT_EQ(first.shearingStep, 1u) << "40 px away is within reach";
    frames(8);
    EXPECT_EQ(first.shearingStep, 1u) << "9 frames later";
    // One frame made the first cut, so 8 + 2 more bring the sheep to the tenth frame after it.
    frames(2);
    EXPECT_EQ(first.shearingStep, 2u) << "held still away from the press point, it cuts every 10 frames";
    // 351 - 300 = 51. The 12 frames that follow outlast the 10 between cuts, so distance alone
    // explains why the third cut fails to come.
    stage->pointerMove(0, 351, 760);
    frames(12);
    EXPECT_EQ(first.shearingStep, 2u) << "51 px is out of reach";
    stage->pointerUp(0, 351, 760);
    frame();
    EXPECT_EQ(scene()->part("clippers")->x(), 351) << "the clippers stay after a release";
}

TEST_F(FeverSceneTest, AShornSheepPaysItsPointsIntoBothCountersAndFillsTheGaugeOnce) {
    // With 298 carried in, two points are missing. The first sheep brings the stock to 299 and the
    // counter to 1, the second brings it to 300 and completes the gauge.
    enterFever(true, 298);
    untilPlaying();
    EXPECT_EQ(gaugeCounter(), "2");
    auto& a = *scene()->sheepList()[0];
    auto& b = *scene()->sheepList()[1];
    shear(a);
    EXPECT_EQ(scene()->currentPoint(), 1u);
    EXPECT_EQ(scene()->currentBonusPoint(), 299u);
    EXPECT_FALSE(scene()->isBonusCleared());
    EXPECT_EQ(gaugeCounter(), "1");
    EXPECT_EQ(scene()->pointObjList().size(), 1u);
    EXPECT_EQ(scene()->poppingWoolList().size(), 2u) << "the first puff has finished by the third cut";
    shear(b);
    EXPECT_TRUE(scene()->isBonusCleared());
    EXPECT_EQ(gaugeCounter(), "Complete");
    EXPECT_TRUE(headerGauge()->getChildByName("clearedGauge")->visible());
    EXPECT_EQ(scene()->part("bonusGetIcon")->currentLabel(), "show");
    EXPECT_EQ(scene()->currentPoint(), 2u);
    // The stock carried in stays at its entry value while the bonus points grow, since the result
    // popup starts its gauge from it.
    EXPECT_EQ(scene()->stockCarriedIn(), 298u);
}

TEST_F(FeverSceneTest, AStockBeyondTheGaugeShowsZeroLeftNotAWrappedCounter) {
    enterFever(true, 450);
    // 300 - 450 would wrap around in unsigned arithmetic, so the counter has to stop at 0.
    EXPECT_EQ(gaugeCounter(), "0");
    // A gauge that was full on entry does not count as filled in this fever.
    EXPECT_FALSE(scene()->isBonusCleared());
    EXPECT_DOUBLE_EQ(headerGauge()->getChildByName("gaugeMask")->width(), 228);
}

TEST_F(FeverSceneTest, PoolsReuseTheFirstFinishedClipAndNeverShrink) {
    enterFever();
    untilPlaying();
    auto& s = *scene()->sheepList()[0];
    scene()->shearing(s);
    ASSERT_EQ(scene()->poppingWoolList().size(), 1u);
    auto firstPuff = scene()->poppingWoolList()[0];
    // The second cut comes after 10 frames, while the first puff is still playing, so the pool has
    // to grow to two.
    frames(10);
    scene()->shearing(s);
    EXPECT_EQ(scene()->poppingWoolList().size(), 2u) << "a playing puff is not handed out again";
    frames(30);
    // Renews the sheep so that it can be cut again from its first step.
    s.initialize(1);
    scene()->shearing(s);
    EXPECT_EQ(scene()->poppingWoolList().size(), 2u);
    EXPECT_FALSE(firstPuff->isFinished()) << "the first finished puff plays again";
    // Only 40 frames have passed since the first cut, so no tuft has finished and the third cut
    // needs a third one.
    EXPECT_EQ(scene()->droppedWoolList().size(), 3u) << "tufts play 80 frames";
}

TEST_F(FeverSceneTest, OnlyAShornSheepAtAnEdgeIsRenewedAndTurned) {
    enterFever();
    untilPlaying();
    auto& s = *scene()->sheepList()[0];
    s.isSuspend = false;
    s.turn(Sheep::LEFT);
    // One pixel short of the edge at -50 and walking left, so the next steps reach it.
    s.setX(-49);
    frames(2);
    EXPECT_EQ(s.direction, Sheep::RIGHT) << "turned at the left edge";
    EXPECT_EQ(s.level, 1u);
    shear(s);
    ASSERT_TRUE(s.isFinishedShearing);
    // The sheep may have walked or turned during the shearing, so its direction and place are set
    // again, one pixel short of the right edge.
    s.turn(Sheep::RIGHT);
    s.setX(689);
    ASSERT_TRUE(runUntil([&s] { return !s.isFinishedShearing; }, 5));
    EXPECT_EQ(s.shearingStep, 0u);
    // A renewed sheep may start at either edge, and one step of up to 15 px is allowed for: at
    // most -35 or at least 675.
    EXPECT_TRUE(s.x() <= -50 + 15 || s.x() >= 690 - 15) << "renewed at an edge, then one step: x " << s.x();
}

TEST_F(FeverSceneTest, TheCountdownPausesWhileTheAppIsSuspended) {
    enterFever();
    untilPlaying();
    ASSERT_TRUE(runUntil([this] { return scene()->remainingSec() == 25; }, 200));
    main->mainShori->deactivate(false);
    EXPECT_FALSE(scene()->isTimerRunning());
    // Moves the clock and runs the due timers without playing frames, so a countdown that was
    // still live would lose seconds here.
    for (int i = 0; i < 60; ++i) {
        platform::Clock::instance().advance(1000);
        platform::TimerQueue::instance().runDue(platform::Clock::instance().monotonicMs());
    }
    EXPECT_EQ(scene()->remainingSec(), 25u) << "a minute away eats none of the fever";
    main->mainShori->activate(false);
    EXPECT_TRUE(scene()->isTimerRunning());
    // A full second is 30 frames, so 40 are enough for the next tick once the timer runs again.
    ASSERT_TRUE(runUntil([this] { return scene()->remainingSec() == 24; }, 40));
}

}  // namespace tovinka::testing
