/*
 * Plays through longer sequences on the farm screen: tapping a control, the popup or scene it
 * leads to, and what closing it sets off. Most tests enter the farm, tap through the scene's own
 * methods, wait for the popup to appear, close it, and then read the popups, the player state or
 * the log. The player state and the field model outlast a single visit, so what one visit leaves
 * behind can meet the next one, and several tests use this. Requests that arrive while a popup
 * shows have to wait their turn, so the order of taps, closes and frames is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FarmSceneFixture.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "platform/core/Log.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/ReviewPop.h"
#include "scenes/Common/SettingsPop.h"
#include "lib/MyMultiDraggable.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MainGame/FactoryPop/FactoryAndDecorationPop.h"
#include "scenes/MainGame/FactoryPop/IFFactoryPop.h"
#include "scenes/MainGame/Field/MapUnlockButton.h"
#include "scenes/MainGame/HelpPop/HelpPop.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop1.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop2.h"
#include "scenes/Gacha/GachaPop.h"

namespace tovinka::testing {
namespace {

class FarmChainsTest : public FarmSceneFixture {
protected:
    // Counts log lines that contain the text, so two matches within one line count once. It looks
    // at the whole history, and a test that expects an exact number clears the history first.
    static size_t logCount(const std::string& text) {
        const auto& lines = platform::Log::history();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    // The scene reference is dropped only after the title has started. A failed wait returns from
    // this helper alone: the calling test carries on with the scene still held.
    void leave() {
        main->sceneController->toScene("TitleScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 120));
        scene.reset();
    }
    // Counts the sheep of one kind standing in the field model, which can also be asked while no
    // farm screen is shown.
    size_t sheepOf(uint32_t no) const {
        const auto& all = main->gameManager->fieldManager->allSheep;
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [no](const auto& s) { return s->no == no; }));
    }
    // Counts one kind in the saved cage list. Together with sheepOf it shows both ends of a move.
    size_t cageOf(uint32_t no) const {
        const auto& cage = main->pro->sheepLists().records(SheepLists::Place::Cage);
        return static_cast<size_t>(
            std::count_if(cage.begin(), cage.end(), [no](const data::SheepData& s) { return s.no == no; }));
    }
};

TEST_F(FarmChainsTest, EveryGuardedControlWaitsForTheNewSheepAndOpensItsOwnThingAfter) {
    struct Control {
        const char* name;
        std::function<void(scenes::MainGame::GameScene&)> tap;
        const char* scene;  // the scene it changes to, or "" for a popup
    };
    const std::vector<Control> controls = {
        {"help", [](auto& s) { s.tapHelpButton(); }, ""},
        {"gacha", [](auto& s) { s.tapGachaButton(); }, ""},
        {"achievement", [](auto& s) { s.tapAchievementButton(); }, ""},
        {"menu", [](auto& s) { s.tapMenuButton(); }, ""},
        {"collection", [](auto& s) { s.tapRainbowStoneAutoButton(); }, ""},
        {"golden sheep", [](auto& s) { s.tapGoldenSheepButton(); }, ""},
        {"rewarded stones", [](auto& s) { s.tapAmagoiWoolButton(); }, ""},
        {"unlock button",
         [this](auto& s) {
             // The button is looked up when the tap runs, not when the table is built, because
             // entering the farm comes in between. There must be at least one unlock button at
             // that moment.
             auto& button = *main->gameManager->fieldManager->unlockButtons.front();
             s.tapFieldObject(dynamic_cast<scenes::MainGame::Field::MapUnlockButton*>(&button));
         },
         ""},
        {"upgrade", [](auto& s) { s.tapFactoryButton(); }, ""},
        {"capture", [](auto& s) { s.tapCaptureButton(); }, "CaptureAreaSelectScene"},
        {"mix room", [](auto& s) { s.tapMixRoomButton(); }, "MixRoomScene"},
    };
    // A workshop stands, so the upgrade button is up.
    field().unlockFacility(31, 1);
    // The farm is entered anew for each control, since the previous one ended with an open popup
    // or in another scene.
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        enter();
        // Puts the scene back into the state in which new sheep are still arriving. The first tap
        // must then be swallowed: no popup, no scene change, and nothing remembered for later.
        scene->sheepArrivals().isFinishedAddNewSheep = false;
        ASSERT_TRUE(scene->isGuardButton());
        c.tap(*scene);
        EXPECT_FALSE(scene->presenter().isShowingPopup());
        EXPECT_EQ(main->sceneController->currentType(), "GameScene");
        scene->sheepArrivals().isFinishedAddNewSheep = true;
        // The same tap is repeated with the arrivals finished, so the flag is the only difference
        // between the two results.
        c.tap(*scene);
        // A popup leaves the farm running, so the test has to leave it itself. The other controls
        // have already begun a scene change, and the test only waits for that scene to start
        // before it lets go of the farm.
        if (std::string(c.scene).empty()) {
            EXPECT_TRUE(scene->presenter().isShowingPopup());
            leave();
        } else {
            EXPECT_EQ(main->sceneController->currentType(), c.scene);
            ASSERT_TRUE(runUntil([&] { return startedScene() == c.scene; }, 200));
            scene.reset();
        }
    }
}

TEST_F(FarmChainsTest, TheFeverButtonChangesSceneOffersAVideoOrDoesNothingAndIsSilent) {
    struct Case {
        const char* name;
        uint32_t remainingSec;
        bool offer;
        const char* scene;
    };
    // A remaining time of 0 starts the fever at once, 3000 seconds brings the video offer, and
    // 3400 seconds does nothing. "GameScene" as the expected scene means that the tap has not
    // moved the player on.
    const std::vector<Case> cases = {
        {"charged", 0, false, "FeverScene"},
        {"past the interval", 3000, true, "GameScene"},
        {"within the interval", 3400, false, "GameScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter();
        // Set after entering and right before the tap, so the tap meets exactly this remaining
        // time.
        main->pro->charges().setFeverChargeRemainingSec(c.remainingSec);
        scene->tapFeverButton();
        EXPECT_EQ(scene->offers().rewardPop != nullptr, c.offer);
        EXPECT_EQ(main->sceneController->currentType(), c.scene);
        if (c.offer) {
            EXPECT_EQ(scene->offers().rewardPop->mode, "fever");
            EXPECT_FALSE(scene->offers().rewardPop->videoFinishedCallback) << "the fever offer grants on its close";
            ASSERT_TRUE(popupAppeared());
            // The popup's finishing callback is called directly, as if the video had been watched
            // to its end. It must clear the remaining time, save the count and then go to the
            // fever by itself.
            scene->offers().rewardPop->finishedCallback("finished");
            ASSERT_TRUE(runUntil([this] { return main->sceneController->currentType() == "FeverScene"; }, 60));
            EXPECT_EQ(main->pro->charges().feverChargeRemainingSec(), 0u);
            EXPECT_EQ(storeInt("totalFeverChargeRewardCount"), 1) << "saved with the charge";
            EXPECT_FALSE(scene->offers().rewardResultPop) << "no result popup after the fever offer";
        }
        // Two rows get here in the fever scene: the charged one straight from the tap, and the
        // offer after its reward. The third is still on the farm and has to leave it.
        if (main->sceneController->currentType() == "FeverScene") {
            ASSERT_TRUE(runUntil([this] { return startedScene() == "FeverScene"; }, 200));
            scene.reset();
        } else {
            leave();
        }
    }
}

TEST_F(FarmChainsTest, TheAnnouncementWaitsForPopupsAndVideosAndShowsItsPastureForSeventyFiveFrames) {
    enter();
    scene->tapHelpButton();
    // Area 3 is queued first and 33 second, so the check also shows that the workshop does not
    // replace the area already waiting.
    scene->newAreaAnnouncement().facilityUnlockable(3);
    scene->newAreaAnnouncement().facilityUnlockable(33);
    EXPECT_EQ(scene->newAreaAnnouncement().waitingAreaNo, 3) << "a workshop is no announcement";
    // Twenty frames are well beyond the 5 in which the screen must appear once the popup has
    // closed, so it is the popup that holds it back.
    frames(20);
    EXPECT_FALSE(scene->newAreaInterruptScreen->visible()) << "it waits while a popup shows";
    ASSERT_TRUE(popupAppeared());
    ASSERT_TRUE(closeFront());
    auto& screen = *scene->newAreaInterruptScreen;
    ASSERT_TRUE(runUntil([&] { return screen.visible(); }, 5));
    // -1 means that no area is waiting; the number is given up as soon as the screen takes it
    // over.
    EXPECT_EQ(scene->newAreaAnnouncement().waitingAreaNo, -1);
    auto image = screen.getChildAs<platform::MovieClip>("mc")->getChildAs<platform::MovieClip>("mainImage");
    EXPECT_EQ(image->currentLabel(), "mining_area");
    EXPECT_FALSE(scene->presenter().isShowingPopup()) << "it is no popup";
    platform::Log::clearHistory();
    int shown = -1, hidden = -1, gone = -1;
    // Counting starts at 2 because the frame that made the screen visible was number 1. The limit
    // of 90 leaves some room after the expected 75, and the loop ends early once the screen is
    // gone.
    for (int f = 2; f <= 90 && gone < 0; ++f) {
        frame();
        // The check for a negative value keeps the first frame with the label; later frames with
        // the same label do not overwrite it.
        if (shown < 0 && screen.currentLabel() == "show") shown = f;
        if (hidden < 0 && screen.currentLabel() == "hide") hidden = f;
        if (!screen.visible()) gone = f;
    }
    // The frame it became visible was the chain's first.
    EXPECT_EQ(shown, 10);
    // The screen therefore stays in "show" for 55 frames, from 10 to 65, and takes 10 more to
    // hide.
    EXPECT_EQ(hidden, 65);
    EXPECT_EQ(gone, 75);
}

TEST_F(FarmChainsTest, SheepMovesRunOnTheNextFieldFrameAndTheScreenPartsOnlyWhileItLives) {
    enter();
    Pro& pro = *main->pro;
    auto& model = field();
    ASSERT_NE(model.addSheep(1, true), nullptr);
    ASSERT_NE(model.addSheep(1, true), nullptr);
    ASSERT_NE(model.addSheep(3, true), nullptr);
    ASSERT_NE(model.addSheep(3, true), nullptr);
    pro.sheepLists().add(SheepLists::Place::Cage, {2, true});
    // Measured rather than assumed to be 2, since the farm may already hold sheep of kind 1.
    const size_t onField1 = sheepOf(1);
    // Rows as the list hands them, its counts after the moves. Kind 1: one to the cage; kind 3: all of
    // its sheep to the cage; kind 2: three to the field where the list holds one; kind 9999 unknown; a
    // short row.
    const scenes::MainGame::GameScene::SheepMoveRows rows = {{1, static_cast<uint32_t>(onField1 - 1), 1, 0, 1},
                                                             {3, 0, 2, 0, 2},
                                                             {2, 1, 0, 3, 0},
                                                             {9999, 1, 1, 1, 1},
                                                             {1, 2}};
    platform::Log::clearHistory();
    // The empty list gets a whole frame of its own, so a move it had wrongly queued would show in
    // the counts.
    scene->tapSheepMoveExecuteCallback({});
    frame();
    EXPECT_EQ(sheepOf(1), onField1) << "an empty list does nothing";
    EXPECT_EQ(cageOf(2), 1u);
    // Each row reads: kind, count on the field after the move, count in the cage after it, number
    // sent to the field, number sent to the cage. For kind 3, {3, 0, 2, 0, 2} leaves none on the
    // field and two in the cage.
    scene->tapSheepMoveExecuteCallback(rows);
    EXPECT_EQ(sheepOf(1), onField1) << "nothing moves before the field's next frame";
    // The two skipped rows are the unknown kind 9999 and the row with two numbers. The one that
    // exceeds its side is kind 2, which asks for three sheep from a cage holding one. These are
    // logged during the call, before any sheep moves.
    EXPECT_EQ(logCount("is skipped"), 2u);
    EXPECT_EQ(logCount("exceed what its sides hold"), 1u);
    frame();
    EXPECT_EQ(sheepOf(1), onField1 - 1);
    EXPECT_EQ(cageOf(1), 1u);
    EXPECT_EQ(sheepOf(3), 0u);
    EXPECT_EQ(cageOf(3), 2u) << "a kind moved out whole goes whole";
    // The request for three is cut down to the one sheep there is. It leaves the cage in this
    // frame but reaches the field later, so the field is waited for separately.
    EXPECT_EQ(cageOf(2), 0u);
    // Sent to the field through the returning queue, which the rebuilt queues land.
    ASSERT_TRUE(runUntil([&] { return sheepOf(2) == 1; }, 60));

    // A move asked for just before the screen is left runs on the field's next frame, on the next visit;
    // the part of the screen that asked is skipped.
    scene->tapSheepMoveExecuteCallback({{1, static_cast<uint32_t>(sheepOf(1) - 1), 1, 0, 1}});
    // No frame is run between the request and leaving, so the move is still pending when the
    // screen goes. The cage count stays at 1 on the title and rises to 2 on the next visit.
    leave();
    EXPECT_EQ(cageOf(1), 1u);
    enter();
    ASSERT_TRUE(runUntil([&] { return cageOf(1) == 2u; }, 60));
    // The move itself is carried out. The line only records that the part updating the screen was
    // dropped, because the screen that asked no longer exists.
    EXPECT_EQ(logCount("after their farm screen was left"), 1u);
}

TEST_F(FarmChainsTest, TheSheepListWaitsForEveryArrivalOpensTheCageListAndItsExecuteMovesOnTheNextFrame) {
    using List = scenes::Common::SheepMoveListPop::SheepMoveListPop;
    enter();
    ASSERT_FALSE(field().allSheep.empty());
    // Taking the kind from a sheep on the field makes sure there is at least one to move.
    const uint32_t kind = field().allSheep.front()->no;
    // Only the returning queue still runs: the other buttons answer, this one waits.
    scene->sheepArrivals().isFinishedAddSheep = false;
    // This tap must be ignored, not kept for later: the list opens only with the second tap, after
    // the flag is set.
    scene->tapSheepListButton();
    EXPECT_FALSE(scene->sheepMoveListPop);
    scene->sheepArrivals().isFinishedAddSheep = true;
    scene->tapSheepListButton();
    ASSERT_TRUE(scene->sheepMoveListPop);
    auto list = scene->sheepMoveListPop;
    EXPECT_EQ(list->mode, List::MODE_MOVE_CAGE);
    ASSERT_TRUE(popupAppeared());
    const size_t onField = sheepOf(kind);
    // Stands for a tap on the right-hand button of that kind's row, which marks one sheep for the
    // cage. Nothing moves until the execute button is tapped.
    list->tapRightButtonCallback(kind);
    list->tapExecuteButton();
    // Up to 5 frames are allowed because the move runs in a field frame and not inside the tap.
    ASSERT_TRUE(runUntil([&] { return cageOf(kind) == 1u; }, 5));
    EXPECT_EQ(sheepOf(kind), onField - 1);
    ASSERT_TRUE(runUntil([this] { return !scene->presenter().isShowingPopup(); }, 60));
    EXPECT_EQ(scene->sheepMoveListPop, list) << "kept for the next opening";
    scene->tapSheepListButton();
    // The list opens again as the same object, so the scene must not build a second one.
    EXPECT_EQ(scene->sheepMoveListPop, list);
}

TEST_F(FarmChainsTest, AFarmOverItsCapacityMeetsTheCapacityOverListBehindTheReview) {
    using List = scenes::Common::SheepMoveListPop::SheepMoveListPop;
    // The function passed to enter prepares the player state before the farm starts, because the
    // capacity and popup checks are made during that start. Forty waiting sheep are more than the
    // farm can hold.
    enter([](Pro& pro) {
        for (int i = 0; i < 40; ++i) pro.sheepLists().add(SheepLists::Place::Waiting, {2, true});
        for (uint32_t no = 1; no <= 15; ++no) pro.addCapturedSheepCount(no, 1);
    });
    ASSERT_TRUE(scene->isCapacityOver);
    ASSERT_TRUE(scene->sheepMoveListPop);
    EXPECT_EQ(scene->sheepMoveListPop->mode, List::MODE_CAPACITY_OVER);
    // Both popups exist from the start, but the review is in front. Closing it must bring the list
    // forward without any further tap.
    EXPECT_EQ(scene->presenter().currentPopup(), scene->reviewPop);
    ASSERT_TRUE(popupAppeared());
    ASSERT_TRUE(closeFront());
    EXPECT_EQ(scene->presenter().currentPopup(), scene->sheepMoveListPop);
}

TEST_F(FarmChainsTest, TheSecondEndingWaitsBehindThePopupInFrontAndTheFirstGivesTheStatueAsItCloses) {
    // Review and upgrades are marked as done, so the review does not take the front and both
    // endings are due at once. The upgrade flag is set on its own, so landmark 70 still has level
    // 0 and the gift can be seen.
    enter([](Pro& pro) {
        for (uint32_t no = 1; no <= 130; ++no) pro.addCapturedSheepCount(no, 1);
        pro.adState().setFinishedReview(true);
        pro.facilities().setAllDecorationUpgraded(true);
    });
    Pro& pro = *main->pro;
    ASSERT_TRUE(scene->sheepCompletePop1);
    // Although both are due, one check opens a single ending, and the second has to wait for
    // another check.
    EXPECT_FALSE(scene->sheepCompletePop2) << "one ending per check";
    ASSERT_TRUE(popupAppeared());
    EXPECT_EQ(pro.currentDecorationLevel(70), 0u);
    // close() only starts the closing. The gift must be there one frame later, well before the
    // popup is released, so that leaving during the closing animation cannot lose it.
    scene->sheepCompletePop1->close();
    frame();
    // Given and saved as it starts to close.
    EXPECT_EQ(pro.currentDecorationLevel(70), 1u);
    ASSERT_TRUE(runUntil([this] { return !scene->sheepCompletePop1; }, 60));
    EXPECT_TRUE(pro.progress().has(Moment::CompletedSheepPopShown));
    // The next check (the new-sheep popup's close runs it) brings the second behind the help popup.
    scene->tapHelpButton();
    ASSERT_TRUE(popupAppeared());
    // Runs the check directly while the help popup is open. The second ending is created at once
    // but queued, which the waiting count of 1 shows.
    scene->checkEDPop();
    ASSERT_TRUE(scene->sheepCompletePop2);
    EXPECT_EQ(scene->presenter().currentPopup(), scene->helpPop);
    EXPECT_EQ(scene->presenter().waitingCount(), 1u);
    ASSERT_TRUE(closeFront());
    EXPECT_EQ(scene->presenter().currentPopup(), scene->sheepCompletePop2);
    ASSERT_TRUE(popupAppeared());
    ASSERT_TRUE(closeFront());
    EXPECT_TRUE(pro.progress().has(Moment::CompletedSheepPop2Shown));
    EXPECT_FALSE(scene->sheepCompletePop2);
}

// The request read at the end depends on two facts: whether the expansion tutorial is done and
// whether the first ending has been seen. Only the middle case, ending seen but tutorial not done,
// must ask for EXPANSION_1. The landmark tab follows the tutorial alone.
TEST_F(FarmChainsTest, TheUpgradePopupFollowsTheExpansionTutorialMovesTheFieldAndEndsWithRuleTAndTheEndings) {
    struct Case {
        const char* name;
        bool expansionDone, completed;
        bool landmarks;  // the popup with the landmark tab
        int32_t request;
    };
    const std::vector<Case> cases = {
        {"before the expansion", false, false, false, -1},
        {"the first ending seen", false, true, false, scenes::Common::TutorialPop::EXPANSION_1},
        {"after the expansion", true, true, true, -1},
    };
    // Done once for all three cases: the workshop stays in the field model between visits.
    field().unlockFacility(31, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ending is marked as unseen for the start, and Exchange as finished, so that neither
        // makes the start ask for the tutorial this test expects from the close.
        enter([&](Pro& pro) {
            pro.progress().setFinished(Tutorial::Expansion1, c.expansionDone);
            pro.progress().finish(Tutorial::Exchange);
            pro.progress().set(Moment::CompletedSheepPopShown, false);
        });
        // Seen after the start's own tutorial rule, so that the close's rule T is what asks.
        main->pro->progress().set(Moment::CompletedSheepPopShown, c.completed);
        // Removes a request left over from the start, so the value read after the close can only
        // come from the close.
        main->pro->progress().clearScenario();
        scene->tapFactoryButton();
        ASSERT_TRUE(scene->factoryPop);
        // The cast gives null for the plain workshop popup, which tells the two types apart behind
        // the same pointer.
        EXPECT_EQ(dynamic_cast<scenes::MainGame::FactoryPop::FactoryAndDecorationPop*>(scene->factoryPop.get()) != nullptr,
                  c.landmarks);
        auto first = scene->factoryPop;
        scene->tapFactoryButton();
        EXPECT_EQ(scene->factoryPop, first) << "a second tap opens no second popup";
        ASSERT_TRUE(popupAppeared());
        // A landmark at grade 2 brings the camera to it; a workshop's update redraws its clips only.
        scene->factoryUpdateCallback(31, 2, 1);
        // Grade 2 of landmark 55 must move the camera. The expected scale is asked from the field
        // model, so the test does not depend on where the landmark stands.
        scene->decorationUpdateCallback(55, 1, 2);
        const auto focus = field().unlockFocusDecoPos(55);
        EXPECT_DOUBLE_EQ(scene->multiDraggable->scale(), focus.scale);
        ASSERT_TRUE(closeFront());
        EXPECT_FALSE(scene->factoryPop) << "released";
        // -1 stands for no request, the expected result for two of the three cases.
        EXPECT_EQ(main->pro->progress().scenarioToShow(), c.request);
        leave();
    }
}

TEST_F(FarmChainsTest, KeptPopupsAreReusedAndTheOthersReleasedWhenTheyClose) {
    struct Case {
        const char* name;
        std::function<void(scenes::MainGame::GameScene&)> open;
        // Returns whichever popup the scene holds as the common base type, so one loop can compare
        // popups of different classes. The result is null if the scene holds none.
        std::function<std::shared_ptr<lib::PopUp::IFPopUp>(scenes::MainGame::GameScene&)> held;
        bool kept;
    };
    using S = scenes::MainGame::GameScene;
    const std::vector<Case> cases = {
        {"achievement", [](S& s) { s.tapAchievementButton(); }, [](S& s) { return std::shared_ptr<lib::PopUp::IFPopUp>(s.achievementPop); }, true},
        {"settings", [](S& s) { s.tapMenuButton(); }, [](S& s) { return std::shared_ptr<lib::PopUp::IFPopUp>(s.settingsPop); }, true},
        {"capsule", [](S& s) { s.tapGachaButton(); }, [](S& s) { return std::shared_ptr<lib::PopUp::IFPopUp>(s.wumbPop); }, true},
        {"help", [](S& s) { s.tapHelpButton(); }, [](S& s) { return std::shared_ptr<lib::PopUp::IFPopUp>(s.helpPop); }, false},
        {"offer", [](S& s) { s.tapGoldenSheepButton(); }, [](S& s) { return std::shared_ptr<lib::PopUp::IFPopUp>(s.offers().rewardPop); }, false},
    };
    enter();
    // All five run within a single visit, so each popup must be closed again before the next pass
    // opens its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*scene);
        // This reference keeps the first popup alive even if the scene lets go of it. A new popup
        // can therefore not land at the same address, and the pointer comparison after the second
        // opening is reliable.
        auto first = c.held(*scene);
        ASSERT_TRUE(first);
        ASSERT_TRUE(popupAppeared());
        ASSERT_TRUE(closeFront());
        // A kept popup is still held by the scene after closing; the others must have left a null
        // pointer.
        EXPECT_EQ(c.held(*scene) != nullptr, c.kept);
        c.open(*scene);
        // The same object must come back for a kept popup and a different one for a released
        // popup, so both sides of the rule are checked by one line.
        EXPECT_EQ(c.held(*scene) == first, c.kept);
        ASSERT_TRUE(popupAppeared());
        ASSERT_TRUE(closeFront());
    }
}

}  // namespace
}  // namespace tovinka::testing
