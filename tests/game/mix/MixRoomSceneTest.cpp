/*
 * Walks through visits to the mix room: entry from the cage, the confirm panel, the mix with its
 * popups, returns to the farm, the video boost and the guards around them. A test prepares lists
 * and roll count, enters, and then either taps clips on the stage or calls the scene's tap methods
 * directly, which reaches their guards without a hit on the button. Results are read from the
 * scene, from the saved state in pro() and from the farm. Saved state and farm live on between the
 * cases of one test, so a case resets or re-reads what it compares.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "MixFixture.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/CaptureGame/NewSheepPop.h"
#include "scenes/Common/Header.h"
#include "scenes/Common/SettingsPop.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListContent.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MixRoom/MixResultPop/MixResultPop.h"
#include "scenes/MixRoom/SheepBall.h"
#include "scenes/MixRoom/SheepRankMeter.h"

namespace tovinka::testing {

namespace {

std::vector<uint32_t> nos(const std::vector<SheepData>& list) {
    std::vector<uint32_t> out;
    for (const auto& s : list) out.push_back(s.no);
    return out;
}

}  // namespace

class MixRoomSceneTest : public MixFixture {
protected:
    // Kinds in the order of the scene's walkers, merged ones that still fade included.
    std::vector<uint32_t> walkerKinds() const {
        std::vector<uint32_t> out;
        for (const auto& w : scene()->walkers()) out.push_back(w->no);
        return out;
    }
    // Lets the farm take exactly `room` more sheep.
    void farmRoom(uint32_t room) {
        auto& field = *main->gameManager->fieldManager;
        for (data::Area* area : field.areaList) {
            if (!area) continue;
            // The first area present gets all the free places and the rest are exactly full, since
            // room drops to 0 after it. With room 1 the farm takes one sheep in total; null
            // entries in the list are skipped.
            area->capacity = area->sheepCount() + room;
            room = 0;
        }
    }
    void openConfirm() {
        // Tapped earlier, the button would open nothing, so readiness comes first.
        untilReady();
        tapOn(scene()->part("mixButton"));
        ASSERT_TRUE(scene()->isSuspended());
    }
    // Taps through the tutorial's dialogue until it has gone.
    void tapThroughTutorial() {
        for (int i = 0; i < 60 && scene()->tutorial(); ++i) {
            frames(30);
            auto pop = scene()->tutorial();
            if (!pop) break;
            auto receive = pop->getChildAs<platform::MovieClip>("receivePop");
            auto button = receive ? receive->getChildAs<platform::MovieClip>("receiveButton") : nullptr;
            // receivePop is optional: without it, or while it is hidden, the tap goes to the text
            // alone.
            if (button && receive->visible()) tapBetweenFrames(button);
            tapBetweenFrames(pop->getChildAs<platform::MovieClip>("textPop"));
        }
        ASSERT_EQ(scene()->tutorial(), nullptr);
    }
};

TEST_F(MixRoomSceneTest, ACageOfTwelveSendsTwoToTheBallAndTenWalkersEnterLastFirstEveryFiveFrames) {
    List cage;
    // Grown on kind 1 alone, so the two sent to the ball show that the flag is carried over and
    // not set on the way.
    for (uint32_t no = 1; no <= 12; ++no) cage.emplace_back(no, no == 1);
    enterMix(cage);
    EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::MixBall)), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(pro().sheepLists().records(SheepLists::Place::MixBall)[0].isGrown);
    EXPECT_FALSE(pro().sheepLists().records(SheepLists::Place::MixBall)[1].isGrown);
    EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::Cage), 10u);
    EXPECT_TRUE(scene()->walkers().empty());
    // The two that went straight to the ball make it exist before a walker has entered.
    EXPECT_TRUE(scene()->hasSheepBall());
    EXPECT_TRUE(scene()->isSuspended());
    auto picture = scene()->part("cage")->getChildAs<platform::MovieClip>("mc")->getChildAs<platform::MovieClip>("sheepMc");

    auto cage_ = scene()->part("cage");
    ASSERT_TRUE(runUntil([&] { return cage_->currentLabel() == "up"; }, 200));
    EXPECT_EQ(picture->currentFrame(), 10);
    // The first sheep enters in the very frame the cage goes up.
    EXPECT_EQ(scene()->walkers().size(), 1u);
    EXPECT_EQ(walkerKinds().front(), 12u);
    EXPECT_TRUE(scene()->meter()->isHeld());
    EXPECT_FALSE(scene()->isReady());
    // Nine sheep follow, one on each fifth frame: four frames change nothing, the fifth adds a
    // walker, 45 frames in all.
    for (size_t n = 2; n <= 10; ++n) {
        frames(4);
        EXPECT_EQ(scene()->walkers().size(), n - 1);
        frame();
        EXPECT_EQ(scene()->walkers().size(), n);
    }
    EXPECT_EQ(walkerKinds(), (std::vector<uint32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::MixMachine)), walkerKinds());
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::Cage));
    EXPECT_EQ(text("sheepCounter"), "12");
    // Ten frames after the last walker the meter is let go and the room becomes ready in the same
    // frame; the ninth is still too early.
    frames(9);
    EXPECT_TRUE(scene()->meter()->isHeld());
    frame();
    EXPECT_FALSE(scene()->meter()->isHeld());
    EXPECT_TRUE(scene()->isReady());
    EXPECT_DOUBLE_EQ(scene()->meter()->targetExp(), scene()->total());
}

TEST_F(MixRoomSceneTest, ACageOfFourAndAMachineOfNineKeepFourAndTheMachinesLastSix) {
    enterMix(kinds({1, 2, 3, 4}), kinds({11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::Cage)), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::MixMachine)),
              (std::vector<uint32_t>{14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::MixBall)),
              (std::vector<uint32_t>{11, 12, 13}));
    // 11 to 13 were not grown in the machine; moving to the ball makes them so.
    for (const auto& s : pro().sheepLists().records(SheepLists::Place::MixBall)) EXPECT_TRUE(s.isGrown);
    EXPECT_EQ(walkerKinds(), (std::vector<uint32_t>{14, 15, 16, 17, 18, 19}));
    // The cage does not count in the counter until its sheep are in.
    EXPECT_EQ(text("sheepCounter"), "9");
    untilReady();
    EXPECT_EQ(walkerKinds(), (std::vector<uint32_t>{14, 15, 16, 17, 18, 19, 4, 3, 2, 1}));
    EXPECT_EQ(text("sheepCounter"), "13");
}

TEST_F(MixRoomSceneTest, AnEmptyRoomIsReadyOnceTheCurtainIsOpenWithTheMixButtonDisabled) {
    enterMix({});
    const int readyAfter = framesUntil([this] { return scene()->isReady(); }, 100);
    EXPECT_GE(readyAfter, 17);
    EXPECT_LE(readyAfter, 20);
    // Leaves the buttons time to move, so that frame 1 below means they have not begun to show.
    frames(40);
    EXPECT_EQ(scene()->part("mixButton")->currentLabel(), "disable");
    EXPECT_FALSE(scene()->part("mixButton")->mouseEnabled());
    EXPECT_TRUE(scene()->part("canNotMixLabel")->visible());
    EXPECT_EQ(scene()->part("returnSheepButton")->currentFrame(), 1);
    EXPECT_EQ(scene()->part("mixRollRewardButton")->currentFrame(), 1);
    EXPECT_FALSE(scene()->hasSheepBall());
    EXPECT_FALSE(scene()->ball()->visible());
    EXPECT_EQ(text("remainingRollCountText"), "0");
    // Called directly, because the button takes no mouse; the method must refuse on its own as
    // well.
    scene()->tapMixButton();
    EXPECT_FALSE(scene()->isSuspended());
}

TEST_F(MixRoomSceneTest, AFirstVisitShowsTheTutorialAndTheCageComesWhenItHasGone) {
    enterMix(kinds({1, 2}), {}, {}, 0, false);
    ASSERT_TRUE(runUntil([this] { return scene()->tutorial() != nullptr; }, 100));
    // Marked as seen when it opens, not when it has been tapped through.
    EXPECT_TRUE(pro().progress().isFinished(Tutorial::Mix));
    untilPopupShown();
    // Time enough for the cage to start if it did not wait; its first frame shows that it does.
    frames(60);
    EXPECT_FALSE(scene()->isReady());
    EXPECT_EQ(scene()->part("cage")->currentFrame(), 1);
    tapThroughTutorial();
    untilReady();
    EXPECT_EQ(walkerKinds(), (std::vector<uint32_t>{2, 1}));
}

TEST_F(MixRoomSceneTest, TheFaceWarnsWhileTheResultIsNotAboveTheBestKindPutIn) {
    const double base = master().mixExp(40) + master().mixExp(1);
    // rollsFor gives the smallest count with base * (1 + 0.04 * rolls) at or above the need of
    // kind 41, so toNext - 1 is the last count that still ends at 40 or below.
    const uint32_t toNext = rollsFor(base, 41);
    // With 0 the case toNext - 1 would wrap around to the largest uint32_t.
    ASSERT_GT(toNext, 0u);
    struct Case {
        uint32_t rolls;
        const char* face;
    };
    for (const Case& c : {Case{0, "warning"}, Case{toNext - 1, "warning"}, Case{toNext, "confirm"}}) {
        enterMix({}, kinds({40, 1}, true), {}, c.rolls);
        openConfirm();
        EXPECT_EQ(scene()->topSheep(), 40u);
        EXPECT_EQ(confirmFace()->currentLabel(), c.face) << c.rolls << " rolls, result " << scene()->resultSheep();
        main->sceneController->toScene("TitleScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 600));
    }
}

TEST_F(MixRoomSceneTest, TheNoButtonLeavesEverythingAsItWas) {
    enterMix({}, kinds({3, 4}, true), kinds({2}, true), 7);
    openConfirm();
    frames(12);
    tapOn(confirmButton("noButton"));
    EXPECT_FALSE(scene()->isSuspended());
    EXPECT_TRUE(scene()->isReady());
    // Gives a mix that had been started after all the time to show in the totals and lists.
    frames(60);
    EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::MixMachine)), (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::MixBall)), std::vector<uint32_t>{2});
    EXPECT_EQ(pro().captures().mixRollCount(), 7u);
    EXPECT_EQ(pro().records().total(Total::Mix), 0u);
    tapOn(confirmButton("yesButton"));
    frames(10);
    EXPECT_EQ(pro().records().total(Total::Mix), 0u) << "the panel is gone: its buttons do nothing";
}

TEST_F(MixRoomSceneTest, AMixOfANewKindShowsTheNewSheepPopupThenTheResultAndEmptiesTheLists) {
    constexpr int NewSheepPopCloseFrames = static_cast<int>(scenes::CaptureGame::NewSheepPop::CLOSE_FRAMES) + 5;
    enterMix({}, kinds({3, 4}, true), kinds({2, 2}, true), 5);
    // Read now, because the mix empties the lists and the rolls it is worked out from.
    const uint32_t result = scene()->resultSheep();
    ASSERT_EQ(pro().capturedTotalSheepCountBy(result), 0u);
    openConfirm();
    frames(12);
    tapOn(confirmButton("yesButton"));
    EXPECT_FALSE(scene()->isReady());
    ASSERT_TRUE(runUntil([this] { return scene()->newPop() != nullptr; }, 200));
    // The whole outcome is booked by the time the first popup is up: total, capture, new-kind
    // queue, emptied lists and rolls. None of it waits for the popups to be closed.
    EXPECT_EQ(pro().records().total(Total::Mix), 1u);
    EXPECT_TRUE(pro().adState().has(AdMoment::Mixed));
    EXPECT_TRUE(scene()->isNewResult());
    EXPECT_EQ(pro().capturedTotalSheepCountBy(result), 1u);
    EXPECT_EQ(pro().sheepLists().kinds(SheepLists::Arrival::NewKind), std::vector<uint32_t>{result});
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Arrival::MixedKind));
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::MixBall));
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::MixMachine));
    EXPECT_EQ(pro().captures().mixRollCount(), 0u);
    ASSERT_NE(scene()->resultPop(), nullptr);
    // The ball's two, then both walkers pulled in on the way to the centre.
    auto used = nos(scene()->resultPop()->usedSheep());
    ASSERT_EQ(used.size(), 4u);
    EXPECT_EQ(used[0], 2u);
    EXPECT_EQ(used[1], 2u);
    // The order in which the two walkers merge depends on where they walk, so only their part is
    // sorted; the ball's two must come first.
    std::sort(used.begin() + 2, used.end());
    EXPECT_EQ(used[2], 3u);
    EXPECT_EQ(used[3], 4u);
    // The result popup exists already but has to wait until the new sheep's popup is closed.
    EXPECT_EQ(scene()->presenter().currentPopup().get(), scene()->newPop().get());
    untilPopupShown();
    // The close button comes up at the end of the popup's reveal chain.
    frames(NewSheepPopCloseFrames);
    tapOn(scene()->newPop()->closeButton);
    ASSERT_TRUE(runUntil([this] { return scene()->presenter().currentPopup().get() == scene()->resultPop().get(); }, 100));
    untilPopupShown();
    frames(60);
    tapOn(scene()->resultPop()->part("closeButton"));
    // The way back is due an interstitial; the static overlay stands in for it and is closed.
    ASSERT_TRUE(runUntil(
        [this] {
            // Repeated on each check, since the frame in which the overlay opens is not fixed.
            main->adManager->_stop_interAdMC();
            return startedScene() == "GameScene";
        },
        600));
}

TEST_F(MixRoomSceneTest, AMixOfAKnownKindGoesToTheMixedQueueAndMakesAFirstBallWithoutOne) {
    enterMix({}, kinds({3, 4, 5}, true));
    const uint32_t result = scene()->resultSheep();
    // One earlier capture makes the kind a known one; it is added after the result is read and
    // before the mix looks it up.
    pro().addCapturedSheepCount(result, 1);
    openConfirm();
    frames(12);
    // The walker nearest to the stage's origin seeds the ball.
    std::vector<uint32_t> others;
    const uint32_t seed = nearestWalkerToOrigin();
    for (const auto& w : scene()->walkers()) {
        if (w->no != seed) others.push_back(w->no);
    }
    tapOn(confirmButton("yesButton"));
    // Five frames are enough to make the ball from the seed and too few for the others to be gone;
    // they are still listed in their old order.
    frames(5);
    EXPECT_TRUE(scene()->hasSheepBall());
    EXPECT_EQ(walkerKinds(), others);
    ASSERT_TRUE(runUntil([this] { return scene()->resultPop() && scene()->presenter().isShowingPopup(); }, 200));
    EXPECT_EQ(scene()->newPop(), nullptr);
    EXPECT_FALSE(scene()->isNewResult());
    EXPECT_EQ(pro().sheepLists().kinds(SheepLists::Arrival::MixedKind), std::vector<uint32_t>{result});
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Arrival::NewKind));
    // The pull merges every walker into the ball on its way to the centre.
    EXPECT_EQ(scene()->resultPop()->usedSheep().size(), 3u);
    EXPECT_EQ(scene()->resultPop()->usedSheep().front().no, seed);
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::MixMachine));
}

TEST_F(MixRoomSceneTest, AReturnTheFarmPartlyRefusesKeepsTheRefusedSheepWalking) {
    // With room 1 the saved machine list loses its last 5 and gives {5, 6}, while the scene lets
    // its first walker of kind 5 go and gives {6, 5}: the kinds agree, the order need not. With
    // room 3 both walkers leave and the third comes from the ball.
    struct Case {
        uint32_t room;
        std::vector<uint32_t> machineAfter;
        std::vector<uint32_t> ballAfter;
        std::vector<uint32_t> walkersAfter;
    };
    // Kind 5: two walking, one in the ball; three asked back.
    for (const Case& c : {Case{3, {6}, {7}, {6}}, Case{1, {5, 6}, {5, 7}, {6, 5}}, Case{0, {5, 6, 5}, {5, 7}, {5, 6, 5}}}) {
        enterMix({}, kinds({5, 6, 5}, true), kinds({5, 7}, true), 9);
        untilReady();
        farmRoom(c.room);
        // Read anew in each case, since the farm keeps the sheep returned before.
        const size_t fieldBefore = main->gameManager->fieldManager->allSheep.size();
        // The second row asks for none of kind 6, which must stay.
        scene()->tapSheepReturnExecuteCallback({{5, 0, 3, 0, 3}, {6, 1, 0, 0, 0}});
        EXPECT_EQ(main->gameManager->fieldManager->allSheep.size(), fieldBefore + c.room);
        EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::MixMachine)), c.machineAfter)
            << "room " << c.room;
        EXPECT_EQ(nos(pro().sheepLists().records(SheepLists::Place::MixBall)), c.ballAfter)
            << "room " << c.room;
        EXPECT_EQ(walkerKinds(), c.walkersAfter) << "room " << c.room;
        EXPECT_EQ(pro().captures().mixRollCount(), 9u);
        EXPECT_EQ(scene()->sheepCount(), c.machineAfter.size() + c.ballAfter.size());
        // One line for each refused sheep: 2 for room 1, 0 for room 3. The history is cleared at
        // the end of the case, or the next count would include these.
        EXPECT_EQ(logCount("Failed to return sheep 5"), static_cast<int>(3 - c.room));
        for (const auto& sheep : main->gameManager->fieldManager->allSheep) {
            if (sheep->no == 5) {
                EXPECT_TRUE(sheep->isGrown);
            }
        }
        platform::Log::clearHistory();
        main->sceneController->toScene("TitleScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 600));
    }
}

TEST_F(MixRoomSceneTest, ReturningEverySheepThroughTheListHidesTheBallAndTheButtons) {
    enterMix({}, kinds({5}, true), kinds({5}, true), 4);
    untilReady();
    frames(30);
    EXPECT_EQ(scene()->part("returnSheepButton")->currentLabel(), "show");
    tapOn(scene()->part("returnSheepButton"));
    untilPopupShown();
    auto list = scene()->returnList();
    // One row stands for kind 5, although one walks and one is in the ball; two taps to the right
    // choose both.
    ASSERT_EQ(list->rows().size(), 1u);
    EXPECT_FALSE(list->canExecute());
    tapOn(list->rows()[0]->right());
    tapOn(list->rows()[0]->right());
    EXPECT_EQ(list->sheepNoList[0], (std::vector<uint32_t>{5, 0, 2, 0, 2}));
    tapOn(list->getChildAs<platform::MovieClip>("executeButton"));
    untilNoPopup();
    EXPECT_TRUE(list->isExecuted);
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::MixBall));
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::MixMachine));
    EXPECT_FALSE(scene()->hasSheepBall());
    EXPECT_FALSE(scene()->ball()->visible());
    EXPECT_EQ(scene()->part("mixButton")->currentLabel(), "disable");
    EXPECT_EQ(scene()->part("returnSheepButton")->currentLabel(), "hide");
    // The rolls survive an emptied room, but without sheep the base is 0 and so is the total: 0 *
    // (1 + 0.04 * 4) = 0.
    EXPECT_EQ(pro().captures().mixRollCount(), 4u);
    EXPECT_EQ(scene()->total(), 0);
}

TEST_F(MixRoomSceneTest, TheBoostGrantsOnlyForAFinishedVideoAndTheErrorTitleFollowsEachResult) {
    ASSERT_TRUE(runUntil([this] { return main->adManager->isReadyRectan(); }, 300));
    enterMix({}, kinds({3, 4}, true), {}, 2);
    untilReady();
    frames(40);
    // rolls is the count after the case, carried over from the one before: three tries without
    // reward leave 2, the finished video adds 1000.
    struct Case {
        const char* outcome;  // nullptr: no video in stock
        uint32_t rolls;
        const char* errorTitle;  // nullptr: the result popup shows
    };
    const std::vector<Case> cases = {
        {nullptr, 2, "no_ad"}, {"failed", 2, "failed"}, {nullptr, 2, "no_ad"}, {"finished", 1002, nullptr}};
    for (const auto& c : cases) {
        // Queued before the tap, so the video finds its outcome; a null entry queues nothing and
        // ends as no_ad.
        if (c.outcome) platform::AdSimulation::instance().pushOutcome(c.outcome);
        frames(40);
        tapOn(scene()->part("mixRollRewardButton"));
        untilPopupShown();
        tapOn(scene()->offer()->getChildAs<platform::MovieClip>("rewardButton"));
        ASSERT_TRUE(runUntil([this] { return scene()->presenter().currentPopup().get() != scene()->offer().get(); }, 400))
            << (c.outcome ? c.outcome : "none");
        untilPopupShown();
        EXPECT_EQ(pro().captures().mixRollCount(), c.rolls);
        if (c.errorTitle) {
            EXPECT_EQ(scene()->presenter().currentPopup().get(), scene()->errorPop().get());
            EXPECT_EQ(scene()->errorPop()->titleLabel(), c.errorTitle);
        }
        auto current = std::dynamic_pointer_cast<lib::PopUp::BasePopUp>(scene()->presenter().currentPopup());
        ASSERT_NE(current, nullptr);
        // Taken while the result popup is still open, when the rolls are already saved but the
        // total has not followed. With 1002 rolls the factor is 41.08; before it was 1.08.
        const double before = scene()->total();
        frames(20);
        tapOn(current->getChildAs<platform::MovieClip>("closeButton"));
        untilNoPopup();
        if (!c.errorTitle) {
            EXPECT_EQ(pro().records().total(Total::MixReward), 1u);
            EXPECT_DOUBLE_EQ(scene()->total(), scene()->base() * (1 + 0.04 * 1002));
            EXPECT_GT(scene()->total(), before) << "the displays follow once the result popup has gone";
        }
    }
}

TEST_F(MixRoomSceneTest, TheNextSheepFrameOpensTheDetailOnlyForACaughtKind) {
    enterMix({}, kinds({3, 4}, true));
    untilReady();
    frames(20);
    const uint32_t result = scene()->resultSheep();
    auto mc = scene()->part("resultSheepIcon")->getChildAs<platform::MovieClip>("mc");
    EXPECT_EQ(mc->currentLabel(), "show");
    EXPECT_EQ(mc->getChildAs<platform::MovieClip>("sheepIcon")->currentLabel(), "secret");
    EXPECT_EQ(mc->getChildAs<platform::MovieClip>("rankIcon")->currentLabel(), master().rank(result));
    tapOn(scene()->part("resultSheepIcon"));
    EXPECT_EQ(scene()->detailPop(), nullptr);
    // The icon answers to the saved capture count at the time of the tap, so the same icon that
    // ignored the first tap opens the detail now.
    pro().addCapturedSheepCount(result, 1);
    tapOn(scene()->part("resultSheepIcon"));
    ASSERT_NE(scene()->detailPop(), nullptr);
    untilPopupShown();
    EXPECT_EQ(scene()->detailPop()->sheepNo, result);
    EXPECT_FALSE(scene()->detailPop()->getChildAs<platform::MovieClip>("leftButton")->visible());
    auto panel = scene()->detailPop()->getChildAs<platform::MovieClip>("detail");
    EXPECT_EQ(panel->getChildAs<platform::TextField>("countText")->text(), "1");
    tapOn(panel->getChildAs<platform::MovieClip>("closeButton"));
    untilNoPopup();
    EXPECT_TRUE(scene()->isReady());
}

TEST_F(MixRoomSceneTest, TheTopBarsButtonsOpenTheMissionsAndTheSettingsWithoutAGuard) {
    enterMix(kinds({1, 2, 3}));
    ASSERT_NE(scene()->topBar(), nullptr);
    // Not ready yet, which is the point: these two methods open their popups even during the
    // entry.
    EXPECT_FALSE(scene()->isReady());
    scene()->tapAchievementButton();
    ASSERT_NE(scene()->missions(), nullptr);
    EXPECT_EQ(scene()->presenter().currentPopup().get(), scene()->missions().get());
    untilPopupShown();
    scene()->missions()->close();
    untilNoPopup();
    scene()->tapMenuButton();
    ASSERT_NE(scene()->settings(), nullptr);
    EXPECT_EQ(scene()->presenter().currentPopup().get(), scene()->settings().get());
}

TEST_F(MixRoomSceneTest, TapsOutsideTheGuardChangeNothing) {
    enterMix(kinds({1, 2, 3}));
    // During the opening and the cage drop nothing opens.
    scene()->tapReturnSheepButton();
    scene()->tapMixRollRewardButton();
    scene()->tapMixButton();
    scene()->tapBackButton();
    // Time for a popup or a change of scene to begin if one had been accepted.
    frames(2);
    EXPECT_EQ(scene()->returnList(), nullptr);
    EXPECT_EQ(scene()->offer(), nullptr);
    EXPECT_EQ(startedScene(), MixRoomScene::TYPE);
    EXPECT_FALSE(scene()->part("mixConfirmPop")->mouseEnabled());
    // The panel takes no mouse while closed, so the yes method is called directly to reach its own
    // check.
    scene()->tapMixConfirmPopYesButton();
    frames(10);
    EXPECT_EQ(pro().records().total(Total::Mix), 0u);
}

}  // namespace tovinka::testing
