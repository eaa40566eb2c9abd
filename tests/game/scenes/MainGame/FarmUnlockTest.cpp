/*
 * Takes facility unlocks through the farm's chain of popups: confirmation, construction, result
 * and, after some unlocks, a sales popup. The chain remembers the chosen facility in
 * selectedUnlockFacility from the confirmation on; money and level change when the construction
 * starts to close, which also clears the selection. The helpers set an exact balance, find the
 * field's button and carry the chain to the construction and past it. The tests cover the paid
 * route, unlocks that fail during construction, a refused and a cancelled confirmation, and the
 * tutorial requested once the result closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FarmSceneFixture.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "platform/core/Log.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MainGame/Field/MapUnlockButton.h"
#include "scenes/MainGame/SalesDoublePop/SalesDoublePop.h"
#include "scenes/MainGame/UnlockConfirmPop/UnlockConfirmPop.h"
#include "scenes/MainGame/UnlockWorkingPop/UnlockWorkingPop.h"
#include "scenes/MainGame/UnlockedPop/UnlockedPop.h"

namespace tovinka::testing {
namespace {

using scenes::Common::TutorialPop;

class FarmUnlockTest : public FarmSceneFixture {
protected:
    double price(uint32_t no, uint32_t level) const {
        return main->master->price->unlockPrice(no, static_cast<int32_t>(level));
    }
    // Numbers from 31 up are workshops, lower ones pastures. The result is signed because a
    // pasture's level can be below 0, which the chain test checks for.
    int32_t level(uint32_t no) const {
        return no >= 31 ? static_cast<int32_t>(main->pro->currentFactoryLevel(no)) : main->pro->currentAreaLevel(no);
    }
    // Takes out the whole balance before adding, so the result doesn't depend on earlier sales or
    // cases: with 500 held, setMoney(1) leaves 1, not 501.
    void setMoney(double money) {
        Pro& pro = *main->pro;
        pro.subMoney(pro.money());
        pro.addMoney(money);
    }
    static size_t logCount(const std::string& text) {
        const auto& lines = platform::Log::history();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    // The field's unlock button for the facility, or null.
    scenes::MainGame::Field::MapUnlockButton* fieldButton(uint32_t no) {
        for (const auto& button : field().unlockButtons) {
            // Gives null as well when the facility's button is of another type. The pointer is
            // borrowed from the field's list and must not outlive the button there.
            if (button->facilityNo() == no) return dynamic_cast<scenes::MainGame::Field::MapUnlockButton*>(button.get());
        }
        return nullptr;
    }
    // Confirms the shown confirmation and plays until the construction has appeared.
    void confirmAndBuild() {
        ASSERT_TRUE(popupAppeared());
        scene->unlockChain().unlockConfirmPop->tapUnlockButton();
        // The construction popup is reused, so after the first unlock its pointer is already set.
        // Being in front and playing "start" is what shows that this construction has appeared.
        ASSERT_TRUE(runUntil(
            [this] {
                return scene->unlockChain().unlockWorkingPop && scene->presenter().currentPopup() == scene->unlockChain().unlockWorkingPop &&
                       scene->unlockChain().unlockWorkingPop->currentLabel() == "start";
            },
            60));
    }
    // Plays until the construction has gone.
    void untilBuilt() {
        // Two ends count: another popup in front, as after a successful unlock, or none at all, as
        // after a failed one.
        ASSERT_TRUE(runUntil([this] { return !scene->presenter().currentPopup() ||
                                             scene->presenter().currentPopup() != scene->unlockChain().unlockWorkingPop; },
                             120));
    }
};

TEST_F(FarmUnlockTest, EachUnlockRunsTheChainFrameByFramePaysOnceAndSaves) {
    struct Case {
        const char* name;
        uint32_t no, level;
        const char* buttonFrame;
        const char* workingImage;
        const char* resultFrame;
        bool salesPop;
    };
    const std::vector<Case> cases = {
        {"pasture extension", 1, 2, "extend_enable", "area_extend", "area_extend", false},
        {"sock workshop", 31, 1, "unlock_enable", "factory_unlock", "factory_unlock", false},
        {"glove workshop", 32, 1, "unlock_enable", "factory_unlock", "factory_unlock", true},
        {"pasture unlock", 2, 1, "unlock_enable", "area_unlock", "area_unlock", false},
    };
    // With both tutorials finished the closing results request neither, and no tutorial popup gets
    // between the cases.
    enter([](Pro& pro) {
        pro.progress().finish(Tutorial::Gacha);
        pro.progress().finish(Tutorial::RainbowStoneAuto);
    });
    Pro& pro = *main->pro;
    std::shared_ptr<scenes::MainGame::UnlockConfirmPop::UnlockConfirmPop> keptConfirm;
    std::shared_ptr<scenes::MainGame::UnlockWorkingPop::UnlockWorkingPop> keptWorking;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clearHistory();
        // Reset for each case, or the check at its end would pass on the request made in an
        // earlier case.
        pro.adState().setFinishedFirstTimeInterstitial(false);
        // A pasture below 0 is brought to 0 first, because the unlock tested here goes from 0 to
        // 1.
        if (c.no == 2 && level(2) < 0) pro.updateAreaLevel(2, 0);
        setMoney(price(c.no, c.level) + 100);
        auto* button = fieldButton(c.no);
        if (button) {
            EXPECT_EQ(button->nextLevel(), c.level);
            scene->tapFieldObject(button);
        } else {
            scene->unlockChain().showUnlockConfirmPop(c.no, c.level);
        }
        ASSERT_TRUE(scene->unlockChain().selectedUnlockFacility);
        EXPECT_EQ(scene->unlockChain().selectedUnlockFacility->first, c.no);
        auto& confirm = *scene->unlockChain().unlockConfirmPop;
        EXPECT_EQ(confirm.unlockButton->getChildAs<platform::MovieClip>("frame")->currentLabel(), c.buttonFrame);
        confirmAndBuild();
        auto& working = *scene->unlockChain().unlockWorkingPop;
        EXPECT_DOUBLE_EQ(working.x(), 320);
        EXPECT_DOUBLE_EQ(working.y(), 560);
        EXPECT_EQ(working.getChildAs<platform::MovieClip>("mainImage")->currentLabel(), c.workingImage);
        // The frame of its appearing was the first of its 80.
        int count = 1;
        // The count starts at 1, so 79 further frames give the 80. The level must stay one below
        // the target on each of them, and the limit of 100 stops a construction that doesn't end.
        while (!working.shouldClose() && count < 100) {
            EXPECT_EQ(level(c.no), static_cast<int32_t>(c.level) - 1);
            frame();
            ++count;
        }
        EXPECT_EQ(count, 80);
        // Taken right before the paying frame, since sales may have added to the balance during
        // the construction. The bounds below allow that one frame to earn less than 100.
        const double held = pro.money();
        frame();
        // Started to close: paid, unlocked, selection cleared.
        EXPECT_EQ(level(c.no), static_cast<int32_t>(c.level));
        // Less the price, give or take one frame of sales.
        EXPECT_LT(pro.money(), held - price(c.no, c.level) + 100);
        EXPECT_GE(pro.money(), held - price(c.no, c.level));
        EXPECT_FALSE(scene->unlockChain().selectedUnlockFacility);
        untilBuilt();
        ASSERT_TRUE(scene->unlockChain().unlockedPop);
        auto unlocked = scene->unlockChain().unlockedPop;
        EXPECT_EQ(scene->presenter().currentPopup(), unlocked);
        EXPECT_EQ(unlocked->currentLabel(), c.resultFrame);
        // The OK takes taps 30 frames after the result appeared.
        ASSERT_TRUE(popupAppeared());
        unlocked->tapOkButton();
        EXPECT_FALSE(unlocked->shouldClose());
        EXPECT_FALSE(unlocked->salesPop());
        frames(30);
        unlocked->tapOkButton();
        // With a sales popup the first OK doesn't close the result; the sales popup's own OK, once
        // it takes taps, lets the chain end.
        if (c.salesPop) {
            ASSERT_TRUE(unlocked->salesPop());
            EXPECT_FALSE(unlocked->shouldClose());
            auto sales = unlocked->salesPop();
            ASSERT_TRUE(runUntil([&] { return sales->okButton->mouseEnabled(); }, 60));
            sales->tapOkButton();
        }
        ASSERT_TRUE(runUntil([this] { return !scene->presenter().isShowingPopup(); }, 60));
        EXPECT_FALSE(scene->unlockChain().unlockedPop) << "the result is released";
        EXPECT_TRUE(pro.adState().isFinishedFirstTimeInterstitial()) << "the interstitial was asked for";
        if (keptConfirm) {
            EXPECT_EQ(scene->unlockChain().unlockConfirmPop, keptConfirm) << "the confirmation is reused";
            EXPECT_EQ(scene->unlockChain().unlockWorkingPop, keptWorking) << "the construction is reused";
        }
        keptConfirm = scene->unlockChain().unlockConfirmPop;
        keptWorking = scene->unlockChain().unlockWorkingPop;
        // Saved when the result closed.
        EXPECT_DOUBLE_EQ(main->so->data.at("money").toNumber(), pro.money());
        const std::string factoryLabel = scene->factoryButton->currentLabel();
        // Compares two truths, so it fails both ways: on one of the two labels at workshop area
        // level 0, and on neither of them from level 1.
        EXPECT_EQ(factoryLabel == "show" || factoryLabel == "showed", pro.currentFactoryAreaLevel() >= 1) << factoryLabel;
    }
}

TEST_F(FarmUnlockTest, AConstructionThatCannotBePaidOrNamesNoGoodUnlockChangesNothing) {
    struct Case {
        const char* name;
        uint32_t no, level;
        std::function<void()> meanwhile;  // during the construction
        const char* logged;
    };
    // The first two spoil a valid unlock while it is being built; the other three ask from the
    // start for a level the facility can't go to.
    const std::vector<Case> cases = {
        {"the money no longer covers the price", 31, 1, [this] { setMoney(1); },
         "does not pay"},
        {"no unlock selected", 31, 1, [this] { scene->unlockChain().selectedUnlockFacility.reset(); },
         "no unlock selected"},
        {"above the top level", 1, 5, nullptr, "cannot go to level 5"},
        {"a level already reached", 1, 1, nullptr, "cannot go to level 1"},
        {"no such facility", 7, 1, nullptr, "cannot go to level 1"},
    };
    enter();
    Pro& pro = *main->pro;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clearHistory();
        setMoney(1e15);
        // A plain auto makes copies here, so these keep the levels from before the attempt
        // whatever happens to the originals.
        const auto areas = pro.facilities().areaLevelData();
        const auto workshops = pro.facilities().factoryLevelData();
        scene->unlockChain().showUnlockConfirmPop(c.no, c.level);
        ASSERT_TRUE(popupAppeared());
        // The test confirms whatever the popup's own check says.
        scene->unlockChain().unlockConfirmPop->isTapUnlockButton = true;
        // Closing with the flag raised leads on to the construction. Closing by the cancel button
        // leaves it down and ends the chain.
        scene->unlockChain().unlockConfirmPop->close();
        ASSERT_TRUE(runUntil([this] { return scene->unlockChain().unlockWorkingPop && scene->unlockChain().unlockWorkingPop->isShowing(); }, 60));
        if (c.meanwhile) c.meanwhile();
        // Read after the interference, so the first case expects the 1 it set to remain.
        const double held = pro.money();
        untilBuilt();
        EXPECT_EQ(logCount(c.logged), 1u);
        EXPECT_DOUBLE_EQ(pro.money(), held);
        EXPECT_EQ(pro.facilities().areaLevelData(), areas);
        EXPECT_EQ(pro.facilities().factoryLevelData(), workshops);
        EXPECT_FALSE(scene->unlockChain().selectedUnlockFacility);
        EXPECT_FALSE(scene->unlockChain().unlockedPop) << "no result for an unlock that did not happen";
        ASSERT_TRUE(runUntil([this] { return !scene->presenter().isShowingPopup(); }, 60));
    }
}

TEST_F(FarmUnlockTest, ACancelledOrRefusedConfirmationLeavesMoneyAndFieldAsTheyWere) {
    enter();
    Pro& pro = *main->pro;
    setMoney(price(31, 1) - 1);
    scene->unlockChain().showUnlockConfirmPop(31, 1);
    ASSERT_TRUE(popupAppeared());
    auto& confirm = *scene->unlockChain().unlockConfirmPop;
    // This local hides the fixture's frame() for the rest of the test, which steps on with
    // runUntil() instead.
    auto frame = confirm.unlockButton->getChildAs<platform::MovieClip>("frame");
    EXPECT_EQ(frame->currentLabel(), "unlock_disable");
    confirm.tapUnlockButton();
    EXPECT_FALSE(confirm.shouldClose()) << "a tap on the disabled button is refused";
    // Money that comes in while it shows turns the button on.
    setMoney(price(31, 1));
    // Called by hand so that the popup compares the new balance with the price; the exact price is
    // already enough.
    confirm.moneyAndStoneChangedCallback();
    EXPECT_EQ(frame->currentLabel(), "unlock_enable");
    EXPECT_TRUE(confirm.canUnlock);
    // A second tap on the field's button while it shows is ignored.
    scene->unlockChain().showUnlockConfirmPop(1, 2);
    EXPECT_EQ(scene->unlockChain().selectedUnlockFacility->first, 31u);
    confirm.tapCancelButton();
    ASSERT_TRUE(runUntil([this] { return !scene->presenter().isShowingPopup(); }, 60));
    EXPECT_FALSE(confirm.isTapUnlockButton);
    EXPECT_FALSE(scene->unlockChain().selectedUnlockFacility);
    EXPECT_FALSE(scene->unlockChain().unlockWorkingPop);
    EXPECT_EQ(pro.currentFactoryLevel(31), 0u);
    EXPECT_DOUBLE_EQ(pro.money(), price(31, 1));
}

TEST_F(FarmUnlockTest, TheResultsCloseAsksForTheCapsuleOrTheCollectionTutorial) {
    struct Case {
        const char* name;
        uint32_t no;
        // trainOpen means pasture 2 is unlocked. In that state an unfinished collection tutorial
        // is requested after a pasture or a workshop alike, ahead of the capsule one, which
        // otherwise follows the first pasture.
        bool trainOpen, capsuleDone, collectionDone;
        int32_t request;
    };
    // One game throughout: each pasture case extends the first pasture by one more level.
    const std::vector<Case> cases = {
        {"first pasture", 1, false, false, false, TutorialPop::GACHA},
        {"first pasture, capsule done", 1, false, true, false, -1},
        {"a workshop", 31, false, false, false, -1},
        {"first pasture with the train pasture", 1, true, false, false, TutorialPop::RAINBOW_STONE_AUTO},
        {"a workshop with the train pasture", 32, true, true, false, TutorialPop::RAINBOW_STONE_AUTO},
        {"everything done", 33, true, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlocks pasture 2 directly on the field, before the scene is entered; it stays unlocked,
        // so only the first case that needs it does this.
        if (c.trainOpen && level(2) < 1) field().unlockFacility(2, 1);
        enter([&](Pro& pro) {
            pro.progress().setFinished(Tutorial::Gacha, c.capsuleDone);
            pro.progress().setFinished(Tutorial::RainbowStoneAuto, c.collectionDone);
        });
        setMoney(1e15);
        // The first pasture's level grows from case to case, so the next one is worked out; each
        // workshop appears once and goes to 1.
        scene->unlockChain().showUnlockConfirmPop(c.no, c.no == 1 ? static_cast<uint32_t>(level(1) + 1) : 1);
        confirmAndBuild();
        untilBuilt();
        ASSERT_TRUE(scene->unlockChain().unlockedPop);
        ASSERT_TRUE(popupAppeared());
        frames(30);
        scene->unlockChain().unlockedPop->tapOkButton();
        if (auto sales = scene->unlockChain().unlockedPop->salesPop()) {
            ASSERT_TRUE(runUntil([&] { return sales->okButton->mouseEnabled(); }, 60));
            sales->tapOkButton();
        }
        // The request is made when the result closes, so it is read after the chain has let go of
        // the popup and cleared before the next case.
        ASSERT_TRUE(runUntil([this] { return !scene->unlockChain().unlockedPop; }, 60));
        EXPECT_EQ(main->pro->progress().scenarioToShow(), c.request);
        main->pro->progress().clearScenario();
        main->sceneController->toScene("TitleScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 120));
        scene.reset();
    }
}

}  // namespace
}  // namespace tovinka::testing
