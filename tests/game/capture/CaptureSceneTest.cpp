/*
 * Plays the capture scene inside the fully booted game and checks its rules from the outside: when
 * a net is accepted, spent or cancelled, which popups follow, and what leaving the scene records.
 * A typical test enters the scene, places sheep, throws a net at a known point and plays frames
 * until a condition holds. Since one booted game serves all cases of a test, the loops compare
 * with values read at the start of each pass or reset what the previous pass left behind. Waiting
 * is bounded by a frame limit, so a state that never comes fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/capture/CaptureSceneFixture.h"
#include "lib/SoundMaster.h"
#include "platform/sdk/AdSimulation.h"
#include "scenes/CaptureGame/AmiChargeGame.h"
#include "scenes/CaptureGame/Footer.h"
#include "scenes/CaptureGame/FooterItem.h"
#include "scenes/CaptureGame/LevelUpPop.h"
#include "scenes/CaptureGame/ResultPop.h"
#include "scenes/CaptureGame/Veradi.h"
#include "scenes/Common/CaptureHeader.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/Common/SheepListPop/SheepListPop.h"
#include "scenes/Common/TutorialPop.h"
#include "system/MySound.h"

namespace tovinka::testing {
namespace {

using scenes::Common::RewardPop;
using scenes::Common::TutorialPop;

class CaptureSceneTest : public CaptureSceneFixture {
protected:
    // A sound that cannot be found counts as silent, so a check for silence also passes for a
    // misspelt name.
    bool sounding(const char* name) const {
        const auto* sound = main->soundMaster->sm.findSE(name);
        return sound && sound->isPlaying();
    }
    // Plays until the current popup rests, then closes it and plays until none shows.
    void closeCurrentPopup() {
        // A failed assertion in here ends only this helper; the calling test goes on. The label
        // "stop" marks a popup whose opening has come to rest, and close is called only then.
        ASSERT_TRUE(runUntil(
            [this] {
                auto clip = scene()->presenter().currentAnimation();
                return clip && clip->currentLabel() == "stop";
            },
            200));
        scene()->presenter().currentPopup()->close();
        ASSERT_TRUE(runUntil([this] { return !scene()->presenter().isShowingPopup(); }, 200));
    }
};

// The limit itself already counts as a throw: 149 ms cancels with the cancel sound and leaves the
// stock alone, 150 ms brings the net down and uses one. The case of 0 ms covers a press and
// release at the same moment.
TEST_F(CaptureSceneTest, AReleaseWithin150MsIsAMistapAndUsesNoNet) {
    struct Case {
        int64_t heldMs;
        bool comesDown;
    };
    enterCapture();
    for (const Case& c : {Case{149, false}, Case{150, true}, Case{0, false}}) {
        place({{1, 320, 700}});
        // Read anew in each pass, because the 150 ms case uses up a net.
        const uint32_t stock = pro().amiStock();
        auto tool = takeNet({320, 700});
        ASSERT_NE(tool, nullptr);
        platform::Clock::instance().advance(c.heldMs);
        // usingTool is empty after either kind of release, so the tool returned by takeNet is kept
        // to see whether it came down.
        scene()->dragRelease(platform::Clock::instance().monotonicMs());
        EXPECT_EQ(scene()->usingTool, nullptr);
        EXPECT_EQ(pro().amiStock(), c.comesDown ? stock - 1 : stock) << c.heldMs;
        EXPECT_EQ(tool->isShowing(), c.comesDown) << c.heldMs;
        EXPECT_EQ(sounding("AMI_CANCEL"), !c.comesDown) << c.heldMs;
        untilToolsGone();
        // Without this the cancel sound of the 149 ms case could still be playing in the 150 ms
        // case, which expects silence.
        main->soundMaster->sm.stopSEAll();
    }
}

// On a first visit the back button waits for the first catch: resting at its hidden frame it is drawn
// transparent, and a tap at its place must not reach it either.
TEST_F(CaptureSceneTest, TheBackButtonTakesNoTapBeforeItIsShown) {
    enterCapture(false);
    frames(40);
    auto& back = *scene()->header()->backButton;
    EXPECT_EQ(back.currentLabel(), "hidden");
    EXPECT_FALSE(back.visible());
    const platform::Rect at = back.getBounds(stage.get());
    const auto target = stage->hitTarget(at.x + at.width / 2, at.y + at.height / 2);
    // The hit may land on a child of the button, so the whole chain of parents is searched. Where
    // nothing is hit the loop does not run, which is a pass as well.
    for (const platform::DisplayObject* node = target.get(); node; node = node->parent()) {
        EXPECT_NE(node, &back) << "a tap at the hidden button's place reaches it";
    }
    // Shows that the same button does become visible, so the checks above do not pass merely
    // because it can never be drawn.
    scene()->header()->showBackButton();
    EXPECT_TRUE(back.visible());
}

// The alpaca takes precedence over sheep: the net that touches it catches no sheep, adds nothing
// to the captured count and costs nothing.
TEST_F(CaptureSceneTest, ANetOverTheAlpacaNetsItAloneWithoutUsingStock) {
    enterCapture();
    const auto area = scene()->getChildByName("veradiCaptureArea");
    const platform::Rect bounds = area->getBounds(stage.get());
    const platform::Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    // The sheep stands 5 px below the net's centre, well within its reach, so its staying free is
    // due to the alpaca and not to distance.
    auto sheep = place({{1, centre.x, centre.y + 5}});
    const uint32_t stock = pro().amiStock();
    auto tool = throwNet(centre);
    EXPECT_TRUE(tool->isCapturedVeradi());
    EXPECT_EQ(pro().amiStock(), stock);
    EXPECT_FALSE(sheep[0]->isSuspend);
    ASSERT_TRUE(runUntil([this] { return scene()->veradi()->isPlayingAnimation; }, 60));
    untilToolsGone();
    EXPECT_TRUE(scene()->capturedSheepNoList.empty());
    EXPECT_EQ(scene()->capturedCount, 0u);
}

// Each case sets a single blocking state on an otherwise ready scene, so a refusal can only come
// from that state. The throwing net's empty stock is checked separately at the end, as it depends
// on the selected tool.
TEST_F(CaptureSceneTest, ANetIsRefusedUnlessAllFiveConditionsHold) {
    struct Case {
        const char* what;
        std::function<void(CaptureGameScene&)> set;
    };
    enterCapture();
    const std::vector<Case> cases = {
        {"the limit", [](CaptureGameScene& s) { s.capturedCount = s.captureLimit; }},
        {"a queued kind", [](CaptureGameScene& s) { s.newSheepPopQueue.enqueue(2); }},
        {"a level-up waiting", [](CaptureGameScene& s) { s.waitingShowLevelUpPop = true; }},
        {"the guard", [](CaptureGameScene& s) { s.isGuardPopup = true; }},
    };
    for (const Case& c : cases) {
        c.set(*scene());
        EXPECT_FALSE(scene()->canAction()) << c.what;
        // Cleared so that the count of one belongs to this attempt alone.
        platform::Log::clearHistory();
        EXPECT_EQ(takeNet({320, 700}), nullptr) << c.what;
        EXPECT_EQ(logLines("no net now"), 1u) << c.what;
        // All four states are reset whichever one was set, so dequeue also runs on an empty queue.
        // canAction must then hold again, or the next case would be refused for the wrong reason.
        scene()->capturedCount = 0;
        scene()->newSheepPopQueue.dequeue();
        scene()->waitingShowLevelUpPop = false;
        scene()->isGuardPopup = false;
        EXPECT_TRUE(scene()->canAction()) << c.what;
    }
    scene()->tapChargeButton();
    selectToami();
    pro().addToamiStock(0);
    while (pro().toamiStock() > 0) pro().toamiUsed();
    EXPECT_EQ(takeNet({320, 700}, true), nullptr) << "no throwing nets";
    platform::Log::clearHistory();
    // The refused press left no tool in hand, so this release has nothing to drop and only logs.
    scene()->dragRelease(platform::Clock::instance().monotonicMs());
    EXPECT_EQ(logLines("a release with no net held"), 1u);
}

// The notice merely raises a flag, which the next frame consumes whether or not the effect is
// shown. A notice that arrives with the throwing net selected is therefore lost, not postponed.
TEST_F(CaptureSceneTest, TheRefillEffectShowsOnlyWithTheHandNetSelected) {
    struct Case {
        bool toami;
        bool shows;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        enterCapture();
        if (c.toami) selectToami();
        scene()->amiChargeNotice();
        EXPECT_TRUE(scene()->needsAmiChargeEffect);
        frame();
        EXPECT_FALSE(scene()->needsAmiChargeEffect) << "cleared either way";
        EXPECT_EQ(scene()->amiChargeEffect()->currentLabel() == "start", c.shows);
        if (c.toami) {
            // Back on the hand net the effect could play, but the flag is already cleared.
            scene()->tapArrow(true);
            frame();
            EXPECT_NE(scene()->amiChargeEffect()->currentLabel(), "start") << "none after switching back";
        }
        // Leaves the scene so that the next pass enters a new one, with the hand net selected and
        // the effect at rest.
        main->sceneController->toScene("CaptureAreaSelectScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "CaptureAreaSelectScene"; }, 600));
    }
}

// Only an ad watched to its end pays out: "finished" adds 3 nets and shows the result, while
// "failed" and "none" add nothing and both end in the error popup.
TEST_F(CaptureSceneTest, EachRewardResultOfTheThrowingNetOffer) {
    struct Case {
        const char* outcome;
        uint32_t added;
        bool resultShown;
        bool errorShown;
    };
    enterCapture();
    selectToami();
    for (const Case& c : {Case{"finished", 3, true, false}, Case{"failed", 0, false, true},
                          Case{"none", 0, false, true}}) {
        SCOPED_TRACE(c.outcome);
        // Drops outcomes left in the simulation, so the ad shown in this pass gets the one pushed
        // next.
        platform::AdSimulation::instance().clear();
        platform::AdSimulation::instance().pushOutcome(c.outcome);
        frames(30);
        const uint32_t stock = pro().toamiStock();
        const uint32_t rewards = pro().records().total(Total::ToamiGetReward);
        scene()->tapChargeButton();
        ASSERT_NE(scene()->rewardPop(), nullptr);
        ASSERT_TRUE(runUntil(
            [this] {
                auto clip = scene()->presenter().currentAnimation();
                return clip && clip->currentLabel() == "stop";
            },
            200));
        tapBetweenFrames(scene()->rewardPop()->getChildByName("rewardButton"));
        // This only waits for the offer to stop being the current popup. The frames after it give
        // the result or error popup time to take its place.
        ASSERT_TRUE(runUntil([this] { return scene()->presenter().currentPopup() != scene()->rewardPop(); }, 200));
        frames(5);
        EXPECT_EQ(pro().toamiStock(), stock + c.added);
        // The total counts rewards and not nets: a finished ad raises the stock by 3 but this
        // total by 1.
        EXPECT_EQ(pro().records().total(Total::ToamiGetReward), rewards + (c.added > 0 ? 1 : 0));
        const auto shown = scene()->presenter().currentPopup();
        // The null check matters: with no popup showing, a null current popup would equal a result
        // popup that was never made.
        EXPECT_EQ(shown != nullptr && shown == scene()->rewardResultPop(), c.resultShown);
        EXPECT_EQ(shown != nullptr && shown == scene()->rewardErrorPop(), c.errorShown);
        if (shown) closeCurrentPopup();
    }
}

// Either a caught sheep or earned coins is enough for the result. The coin sheep, kind 0, is given
// sales of 50 per day so that it is worth something; the ordinary sheep is tested with sales of 0,
// so there the catch alone decides.
TEST_F(CaptureSceneTest, TheBackButtonLeadsToTheResultOnlyAfterACatchOrCoins) {
    struct Case {
        const char* what;
        std::vector<Placed> sheep;
        double salesPerDay;
        bool result;
    };
    for (const Case& c : std::vector<Case>{{"nothing caught", {}, 0, false},
                                           {"a coin sheep only", {{0, 320, 700}}, 50, true},
                                           {"a sheep", {{1, 320, 700}}, 0, true}}) {
        SCOPED_TRACE(c.what);
        enterCapture();
        // The mark outlives the scene, so it is cleared for each case; the back button must set it
        // again when there is a result and leave it unset otherwise.
        pro().adState().set(AdMoment::Captured, false);
        pro().sales().setSalesPerDay(c.salesPerDay);
        if (!c.sheep.empty()) {
            place(c.sheep);
            throwNet({320, 700});
            untilToolsGone();
        }
        scene()->tapBackButton();
        if (!c.result) {
            ASSERT_TRUE(runUntil([this] { return startedScene() == "CaptureAreaSelectScene"; }, 600));
            EXPECT_FALSE(pro().adState().has(AdMoment::Captured));
            // With nothing caught the scene has already changed, so there is no result popup to
            // look at.
            continue;
        }
        EXPECT_TRUE(pro().adState().has(AdMoment::Captured));
        ASSERT_NE(scene()->resultPop(), nullptr);
        ASSERT_TRUE(runUntil([this] { return scene()->resultPop()->isShowing() && !scene()->resultPop()->isPlaying(); }, 200));
        // The interstitial the mark asks for is not what this test is about.
        pro().adState().set(AdMoment::Captured, false);
        scene()->resultPop()->tapGoStageSelectButton();
        ASSERT_TRUE(runUntil([this] { return startedScene() == "CaptureAreaSelectScene"; }, 600));
    }
}

// Leaving is what finishes the tutorial, and only if the capture tutorial showed and, for a player
// who entered at level 1, the level-up tutorial too. From level 3 the level-up tutorial is not
// awaited, so the last case finishes without it.
TEST_F(CaptureSceneTest, TheTutorialFlagIsSetOnLeavingOnlyWhenAllThreeTutorialsShowed) {
    struct Case {
        const char* what;
        uint32_t level;
        bool start, capture, levelUp;
        bool finished;
    };
    for (const Case& c : std::vector<Case>{{"all three", 1, true, true, true, true},
                                           {"before the level-up tutorial", 1, true, true, false, false},
                                           {"before the capture tutorial", 1, true, false, true, false},
                                           {"above level 1 needs no level-up tutorial", 3, true, true, false, true}}) {
        SCOPED_TRACE(c.what);
        enterCapture(false, c.level);
        auto s = scene();
        EXPECT_TRUE(s->isFirstPlay);
        EXPECT_EQ(s->isFirstLevelUp, c.level == 1);
        ASSERT_NE(s->tutorialPop(), nullptr);
        EXPECT_EQ(s->tutorialPop()->scenarioNo, TutorialPop::CAPTURE_1);
        // The flags are set by hand instead of playing the catches that would raise them.
        s->isFinishedCaptureTutorial = c.capture;
        if (c.levelUp) s->isFinishedLevelUpTutorial = true;
        // Reset right before leaving, so that the value read afterwards can only have been written
        // by the scene's end.
        pro().progress().setFinished(Tutorial::Capture, false);
        main->sceneController->toScene("CaptureAreaSelectScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "CaptureAreaSelectScene"; }, 600));
        EXPECT_EQ(pro().progress().isFinished(Tutorial::Capture), c.finished);
    }
}

// Follows the whole chain in order: CAPTURE_1 on entering, CAPTURE_2 at the first landing, then
// the level-up popup, and CAPTURE_3 once that is closed. Each popup has to be closed before the
// next one can be expected.
TEST_F(CaptureSceneTest, AFirstPlayShowsItsTutorialsAtTheFirstLandingAndAfterTheLevelUp) {
    enterCapture(false, 1);
    auto s = scene();
    closeCurrentPopup();
    EXPECT_EQ(s->tutorialPop(), nullptr);
    // Level 60 against capture level 1 would normally be left to chance. That no draw is taken
    // shows that the chance rule is skipped, not that it was lucky.
    place({{1, 320, 700, 60}});
    throwNet({320, 700});
    EXPECT_EQ(drawsTaken, 0) << "every net catches before the tutorial is finished";
    ASSERT_TRUE(runUntil([&] { return s->tutorialPop() != nullptr; }, 200));
    EXPECT_EQ(s->tutorialPop()->scenarioNo, TutorialPop::CAPTURE_2);
    EXPECT_EQ(pro().captures().captureLevel(), 2u) << "the first catch at level 1 fills the gauge exactly";
    closeCurrentPopup();
    ASSERT_TRUE(runUntil([&] { return s->levelUpPop() != nullptr && s->presenter().isShowingPopup(); }, 200));
    // Gives the level-up popup time to open before its button is tapped.
    frames(60);
    s->levelUpPop()->tapCloseButton();
    ASSERT_TRUE(runUntil([&] { return s->tutorialPop() != nullptr; }, 200));
    EXPECT_EQ(s->tutorialPop()->scenarioNo, TutorialPop::CAPTURE_3);
    EXPECT_FALSE(s->isFirstLevelUp);
    EXPECT_TRUE(s->isFinishedLevelUpTutorial);
    // All tutorials have now shown, so leaving must set the flag that enterCapture cleared.
    main->sceneController->toScene("CaptureAreaSelectScene");
    ASSERT_TRUE(runUntil([this] { return startedScene() == "CaptureAreaSelectScene"; }, 600));
    EXPECT_TRUE(pro().progress().isFinished(Tutorial::Capture));
}

// The popup guard stops nets but not this button: the list opens although the guard is up.
TEST_F(CaptureSceneTest, TheSheepListButtonShowsTheAreasListWithoutGuards) {
    enterCapture();
    scene()->isGuardPopup = true;
    scene()->tapSheepListButton();
    ASSERT_NE(scene()->sheepListPop(), nullptr);
    EXPECT_EQ(scene()->presenter().currentPopup(), scene()->sheepListPop());
    EXPECT_FALSE(scene()->canAction()) << "no net while the list shows";
    closeCurrentPopup();
    // The guard alone would still refuse a net after the list has closed, so it is lifted before
    // the last check.
    scene()->isGuardPopup = false;
    EXPECT_TRUE(scene()->canAction());
}

TEST_F(CaptureSceneTest, AnAreaOutsideTheTableFallsBackToAreaOne) {
    // enterCapture would remember area 1 itself, so this test changes the scene on its own.
    pro().screens().rememberCaptureArea(40);
    pro().progress().finish(Tutorial::Capture);
    // Only the messages of this scene change should count towards the single fallback line.
    platform::Log::clearHistory();
    main->sceneController->toScene(CaptureGameScene::TYPE);
    ASSERT_TRUE(runUntil([this] { return startedScene() == CaptureGameScene::TYPE; }, 600));
    EXPECT_EQ(scene()->currentAreaNo, 1u);
    EXPECT_EQ(logLines("area 1 instead"), 1u);
}

}  // namespace
}  // namespace tovinka::testing
