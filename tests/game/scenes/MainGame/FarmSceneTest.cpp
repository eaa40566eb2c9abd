/*
 * Plays the farm scene frame by frame and checks which popup is in front, what the game state
 * holds and which sheep stand on the field. A test can hand enter() a callback that prepares the
 * game before the scene starts, then taps, queues or resumes and steps on with frame(), frames()
 * or runUntil(). Popups are read through the scene's presenter, which has one in front and counts
 * those covered. Tutorials travel as a number in progress(): queued there and shown by a later
 * frame, with -1 for no request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FallingRainbowStone.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "lib/MyMultiDraggable.h"
#include "scenes/Common/EffectSprite.h"
#include "scenes/Common/ReviewPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/HouchiBonus/HouchiBonusPop.h"
#include "scenes/MainGame/Field/RainbowStone.h"
#include "scenes/MainGame/HelpPop/HelpPop.h"
#include "scenes/MainGame/NewSheepPop/NewSheepPop.h"
#include "FarmSceneFixture.h"
#include "platform/sdk/AdSimulation.h"
#include "system/AdManager.h"

namespace tovinka::testing {
namespace {

using scenes::Common::TutorialPop;

class FarmSceneTest : public FarmSceneFixture {};

TEST_F(FarmSceneTest, ANewGameShowsTheOpeningTutorialOverEverythingAndTheFarmStandsStill) {
    // The second argument tells whether the opening tutorial is already done; false makes the
    // start request it.
    enter({}, false);
    EXPECT_EQ(main->pro->progress().scenarioToShow(), static_cast<int32_t>(TutorialPop::OP));
    // Shown by the next frame.
    frame();
    ASSERT_TRUE(scene->tutorials().tutorialPop);
    EXPECT_TRUE(scene->tutorials().isShowingTutorial);
    ASSERT_TRUE(popupAppeared());
    // Reading stateFrames() also empties it: further down it gives 1 and then, after five more
    // frames, 5 and not 6. This read throws away what entering counted, so the 0 below covers just
    // the 30 frames.
    stateFrames();
    frames(30);
    // No field frame, no camera and no arrivals while the tutorial shows.
    EXPECT_EQ(stateFrames(), 0u);
    ASSERT_TRUE(closeFront());
    EXPECT_TRUE(main->pro->progress().isFinished(Tutorial::Op));
    EXPECT_EQ(main->pro->progress().scenarioToShow(), -1);
    EXPECT_FALSE(scene->tutorials().isShowingTutorial);
    EXPECT_FALSE(scene->tutorials().tutorialPop);
    EXPECT_EQ(storeInt("isFinishedOpTutorial"), 1);
    // The frame of the close goes on past the tutorial step.
    EXPECT_EQ(stateFrames(), 1u);
    frames(5);
    EXPECT_EQ(stateFrames(), 5u);
}

TEST_F(FarmSceneTest, ATutorialRequestedWhilePopupsShowComesOverThemAndItsCloseSetsItsFlag) {
    enter();
    scene->tapHelpButton();
    ASSERT_TRUE(popupAppeared());
    // Queuing only stores the number. The next frame puts the tutorial in front, so the help popup
    // becomes the one covered popup, and closing the tutorial uncovers it.
    main->pro->progress().queueScenario(TutorialPop::RAINBOW_STONE);
    frame();
    EXPECT_EQ(scene->presenter().currentPopup(), scene->tutorials().tutorialPop);
    EXPECT_EQ(scene->presenter().coveredCount(), 1u);
    ASSERT_TRUE(popupAppeared());
    ASSERT_TRUE(closeFront());
    EXPECT_TRUE(main->pro->progress().isFinished(Tutorial::RainbowStone));
    // The covered help popup is in front again.
    EXPECT_EQ(scene->presenter().currentPopup(), scene->helpPop);
}

TEST_F(FarmSceneTest, ARequestOutsideTheScenarioNumbersIsClearedAndTheFarmGoesOn) {
    // 42 lies outside the scenario numbers. By the time enter() is back the request reads -1
    // again, so it can't hold up the frames counted below.
    enter([](Pro& pro) { pro.progress().queueScenario(42); });
    EXPECT_EQ(main->pro->progress().scenarioToShow(), -1);
    EXPECT_FALSE(scene->tutorials().tutorialPop);
    stateFrames();
    frames(3);
    EXPECT_EQ(stateFrames(), 3u);
}

TEST_F(FarmSceneTest, TheStartRequestsTheExpansionOrExchangeTutorialOnlyWithoutAnIdlePopup) {
    struct Case {
        const char* name;
        // The opening flag goes to enter(), the others to its callback. The expansion wins when
        // completed and allFactories are both set; once it is done, the same flags give the
        // exchange.
        bool opening, houchi, completed, allFactories, expansionDone;
        int32_t request;
    };
    const std::vector<Case> cases = {
        {"opening regardless", false, true, true, false, false, TutorialPop::OP},
        {"expansion", true, false, true, true, false, TutorialPop::EXPANSION_1},
        {"expansion waits for the idle popup", true, true, true, false, false, -1},
        {"exchange", true, false, false, true, false, TutorialPop::EXCHANGE},
        {"exchange after expansion", true, false, true, true, true, TutorialPop::EXCHANGE},
        {"nothing due", true, false, false, false, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter([&](Pro& pro) {
            pro.idleBonus().setUnReceivedHouchiBonusPrice(c.houchi ? 100 : 0);
            pro.progress().set(Moment::CompletedSheepPopShown, c.completed);
            pro.facilities().setAllFactoriesUpgraded(c.allFactories);
            pro.progress().setFinished(Tutorial::Expansion1, c.expansionDone);
            pro.progress().setFinished(Tutorial::Exchange, false);
            // Cleared so that a request left by the case before can't be mistaken for one made by
            // this start.
            pro.progress().clearScenario();
        }, c.opening);
        EXPECT_EQ(main->pro->progress().scenarioToShow(), c.request);
        EXPECT_EQ(scene->houchiPop != nullptr, c.houchi);
        main->sceneController->toScene("TitleScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 120));
        scene.reset();
    }
}

TEST_F(FarmSceneTest, TheReviewShowsOverTheIdlePopupWhichReturnsWhenTheReviewCloses) {
    enter([](Pro& pro) {
        pro.idleBonus().setUnReceivedHouchiBonusPrice(100);
        // Kinds 1 to 15, each captured once, bring the review, and the 100 of uncollected bonus
        // brings the idle popup, so the start has two popups to show.
        for (uint32_t no = 1; no <= 15; ++no) pro.addCapturedSheepCount(no, 1);
    });
    ASSERT_TRUE(scene->reviewPop);
    ASSERT_TRUE(scene->houchiPop);
    EXPECT_EQ(scene->presenter().currentPopup(), scene->reviewPop);
    ASSERT_TRUE(popupAppeared());
    ASSERT_TRUE(closeFront());
    EXPECT_TRUE(main->pro->adState().isFinishedReview());
    EXPECT_FALSE(scene->reviewPop);
    EXPECT_EQ(scene->presenter().currentPopup(), scene->houchiPop);
}

TEST_F(FarmSceneTest, TheIdlePopupIsOwedBehindAnotherPopupAndShowsAfterItsClose) {
    enter();
    scene->tapHelpButton();
    ASSERT_TRUE(popupAppeared());
    main->pro->idleBonus().setUnReceivedHouchiBonusPrice(50);
    // A resume with the help popup in front creates no idle popup and only raises
    // shouldShowHouchiPop. Closing the help popup settles that debt: the idle popup is created and
    // shown, and the flag drops.
    scene->_active();
    EXPECT_TRUE(scene->shouldShowHouchiPop);
    EXPECT_FALSE(scene->houchiPop);
    ASSERT_TRUE(closeFront());
    ASSERT_TRUE(scene->houchiPop);
    EXPECT_EQ(scene->presenter().currentPopup(), scene->houchiPop);
    EXPECT_FALSE(scene->shouldShowHouchiPop);
    // In front and not doubled, a second resume refreshes it instead of showing another.
    ASSERT_TRUE(popupAppeared());
    // Keeping the pointer tells a refresh from a replacement: the same object must still be there,
    // with nothing covered beneath it.
    auto shown = scene->houchiPop;
    scene->_active();
    EXPECT_EQ(scene->houchiPop, shown);
    EXPECT_FALSE(scene->shouldShowHouchiPop);
    EXPECT_EQ(scene->presenter().coveredCount(), 0u);
}

TEST_F(FarmSceneTest, NewKindsLandOneByOneBehindTheGuardAndEndWithTheirPopup) {
    enter([](Pro& pro) { pro.sheepLists().replace(SheepLists::Arrival::NewKind, {9, 3, 5}); });
    const size_t before = field().allSheep.size();
    EXPECT_TRUE(scene->isGuardButton());
    EXPECT_FALSE(scene->multiDraggable->isTouchEnabled());
    // Guarded buttons ignore taps.
    scene->tapHelpButton();
    EXPECT_FALSE(scene->helpPop);
    ASSERT_TRUE(runUntil([this] { return scene->newSheepPop != nullptr; }, 100));
    EXPECT_EQ(field().allSheep.size(), before + 3);
    // The first number in the list lands last: from {9, 3, 5} it is 9 that ends up at the back of
    // allSheep.
    EXPECT_EQ(field().allSheep.back()->no, 9u);
    // The popup object can exist before the presenter has it in front, so the two moments are
    // awaited one after the other.
    ASSERT_TRUE(runUntil([this] { return scene->presenter().currentPopup() == scene->newSheepPop; }, 20));
    ASSERT_TRUE(popupAppeared());
    ASSERT_TRUE(closeFront());
    EXPECT_FALSE(scene->isGuardButton());
    EXPECT_TRUE(scene->multiDraggable->isTouchEnabled());
    EXPECT_FALSE(scene->newSheepPop);
    EXPECT_TRUE(main->pro->sheepLists().empty(SheepLists::Arrival::NewKind));
    scene->tapHelpButton();
    EXPECT_TRUE(scene->helpPop);
}

TEST_F(FarmSceneTest, AFarmOverItsCapacityGetsNoArrivals) {
    enter([](Pro& pro) {
        // Forty waiting sheep push the farm over its capacity. They stay in the list, all 40 of
        // them, rather than being dropped.
        for (int i = 0; i < 40; ++i) pro.sheepLists().add(SheepLists::Place::Waiting, {2, true});
    });
    EXPECT_TRUE(scene->isCapacityOver);
    const size_t before = field().allSheep.size();
    frames(60);
    EXPECT_EQ(field().allSheep.size(), before);
    EXPECT_EQ(main->pro->sheepLists().size(SheepLists::Place::Waiting), 40u);
}

TEST_F(FarmSceneTest, LeavingPlacesTheReturningSheepAtOnceAndKeepsNewKindsForTheNextVisit) {
    enter([](Pro& pro) {
        pro.sheepLists().replace(SheepLists::Arrival::NewKind, {7});
        pro.sheepLists().replace(SheepLists::Place::Waiting,
                                 {data::SheepData(4, false), data::SheepData(5, true)});
    });
    const size_t before = field().allSheep.size();
    frames(2);
    main->sceneController->toScene("TitleScene");
    ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 120));
    ASSERT_EQ(field().allSheep.size(), before + 2);
    // Shorn sheep come back shorn.
    EXPECT_EQ(field().allSheep[before]->no, 5u);
    // The waiting list is taken from its end: {4, 5} stands on the field as 5, then 4. Sheep 4 was
    // stored with false and so comes back not grown.
    EXPECT_EQ(field().allSheep[before + 1]->no, 4u);
    EXPECT_FALSE(field().allSheep[before + 1]->isGrown);
    EXPECT_TRUE(main->pro->sheepLists().empty(SheepLists::Place::Waiting));
    EXPECT_EQ(main->pro->sheepLists().kinds(SheepLists::Arrival::NewKind), (std::vector<uint32_t>{7}));
    // The screen left answers no zoom and takes no taps.
    EXPECT_FALSE(scene->isZooming());
    scene->tapHelpButton();
    EXPECT_FALSE(scene->helpPop);
}

TEST_F(FarmSceneTest, AnEleventhBleatWhileTenPlayGivesNothing) {
    enter();
    ASSERT_EQ(scene->sheepBleatEffectList.size(), 10u);
    // Places the ten at x = 0, 10 and so on up to 90. If the eleventh took over a playing effect,
    // one of these would read 500 afterwards.
    for (int i = 0; i < 10; ++i) scene->addBleatEffect(10.0 * i, 20);
    for (const auto& effect : scene->sheepBleatEffectList) EXPECT_TRUE(effect->isPlaying());
    scene->addBleatEffect(500, 500);
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(scene->sheepBleatEffectList[i]->x(), 10.0 * i);
}

TEST_F(FarmSceneTest, OnlyAShowingStoneIsPickedUpAndTheFirstOneAsksForItsTutorial) {
    enter([](Pro& pro) { pro.progress().setFinished(Tutorial::RainbowStone, false); });
    auto& place = *field().fallingRainbowStones[0][3];
    // The stone counts its pasture from 1, while fallingRainbowStones and fieldStones() count from
    // 0; the position 3 is the same in all of them.
    scenes::MainGame::Field::RainbowStone stone(*main->animationDataMaster, 1, 3);
    main->pro->fieldStones().place(0, 3, false);
    place.disappear();
    const uint32_t held = main->pro->rainbowStone();
    scene->tapFieldObject(&stone);
    EXPECT_EQ(main->pro->rainbowStone(), held);
    EXPECT_EQ(main->pro->progress().scenarioToShow(), -1);
    main->pro->fieldStones().place(0, 3, true);
    main->pro->updateFieldRainbowStoneCount();
    place.appear();
    scene->tapFieldObject(&stone);
    EXPECT_EQ(main->pro->rainbowStone(), held + 1);
    EXPECT_FALSE(place.isAppearing());
    EXPECT_EQ(main->pro->progress().scenarioToShow(), static_cast<int32_t>(TutorialPop::RAINBOW_STONE));
    // A second tap on the vanishing stone changes nothing.
    scene->tapFieldObject(&stone);
    EXPECT_EQ(main->pro->rainbowStone(), held + 1);
}

}  // namespace
}  // namespace tovinka::testing

namespace tovinka::testing {
namespace {

class PhoneFarmSceneTest : public PhoneFarmSceneFixture {};

TEST_F(PhoneFarmSceneTest, ARequestedTutorialWaitsForAPlayingVideo) {
    enter();
    // The simulated video lasts 1000 ms and ends as finished, which runs the reward callback and
    // sets the flag.
    platform::AdSimulation::instance().videoMs = 1000;
    platform::AdSimulation::instance().pushOutcome("finished");
    bool finished = false;
    main->adManager->playRewardedAd("Test", [&](const std::string&) { finished = true; });
    ASSERT_TRUE(main->adManager->isPlayingVideoAd());
    main->pro->progress().queueScenario(TutorialPop::GACHA);
    frames(5);
    EXPECT_FALSE(scene->tutorials().tutorialPop);
    ASSERT_TRUE(runUntil([this] { return !main->adManager->isPlayingVideoAd(); }, 120));
    // The request stayed queued through the video, so one frame after its end is enough to show
    // the tutorial.
    frame();
    EXPECT_TRUE(finished);
    ASSERT_TRUE(scene->tutorials().tutorialPop);
    EXPECT_EQ(scene->tutorials().tutorialPop->scenarioNo, TutorialPop::GACHA);
}

}  // namespace
}  // namespace tovinka::testing
