/*
 * Drives the developer popup inside a running game: the fixture shows it, buttons are pressed by
 * name, and effects are read from the player data, the log, the clipboard and the started scene.
 * Buttons that reload the game replace objects under the test, so reloadWith() waits for the new
 * debug manager and the title scene before values are read. Tests that go on after a reload have
 * to show the popup again. The checks cover the info line, the log view, single cheats, the
 * ten-day batch, the presets and the two resets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "data/DebugManager.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/core/Log.h"
#include "platform/desktop/Clipboard.h"
#include "platform/display/TextField.h"
#include "scenes/Common/DebugPop.h"
#include "support/PopupFixture.h"
#include "system/SceneController.h"

namespace tovinka::scenes::Common {
namespace {

// The popup is a member, so the same object can be shown again after a reload.
class DebugPopTest : public testing::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        pop = std::make_shared<DebugPop>();
        // The fixture gets the popup's loop and disposal as callbacks that read pop through this,
        // so they follow the member and not a copy of it.
        popLoop = [this] { pop->playLoop(); };
        disposeLoop = [this] { pop->dispose(); };
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        // Plays the opening to its end, so every test starts with a popup that is fully shown.
        untilShown();
    }
    // Presses a button and plays until the reload it started has replaced the debug manager.
    void reloadWith(const std::string& button) {
        // The old address is compared and not dereferenced, as the reload may already have
        // destroyed the object. Waiting for the title as well avoids reading a game that is half
        // set up.
        const data::DebugManager* before = main->debug.get();
        ASSERT_TRUE(pop->pressButton(button));
        ASSERT_TRUE(
            runUntil([&] { return main->debug.get() != before && startedScene() == "TitleScene"; }, 600));
    }
    // Turns a missing field into visible text, so a check fails with a message where a null
    // pointer would crash.
    std::string text(platform::TextField* field) const { return field ? field->text() : "<none>"; }

    std::shared_ptr<DebugPop> pop;
};

// Buttons are found by their names in the artwork, so a renamed or missing child shows up here
// before it breaks another test.
TEST_F(DebugPopTest, TheArtHoldsEveryButtonFieldAndColumn) {
    for (const char* name : {"houchiCheckButton",
                             "houchiMaxButton",
                             "autoButton",
                             "auto10Button",
                             "auto50Button",
                             "auto100Button",
                             "auto150Button",
                             "auto200Button",
                             "setClipboardButton",
                             "posDebugButton",
                             "masterReloadButton",
                             "dataResetButton",
                             "dataRestoreButton1",
                             "dataRestoreButton2",
                             "addMoneyButton",
                             "addRainbowStoneButton",
                             "ed1Button",
                             "ed2Button",
                             "tutorialFinishedButton",
                             "captureLevelMaxButton",
                             "addSheepButton",
                             "feverSkipButton",
                             "logDeleteButton",
                             "decoAllDelButton",
                             "decoAllG1Button",
                             "decoAllG2Button",
                             "closeButton",
                             "scrollResetButton",
                             "logReverseButton"}) {
        EXPECT_NE(pop->getChildByName(name), nullptr) << name;
    }
    EXPECT_NE(pop->warningLog, nullptr);
    EXPECT_NE(pop->infoText, nullptr);
    for (size_t i = 0; i < pop->columns.size(); ++i)
        EXPECT_NE(pop->columns[i], nullptr) << DebugPop::COLUMN_NAMES[i];
    // An unknown name has to give false; otherwise the ASSERT_TRUE around other presses would
    // prove nothing.
    EXPECT_FALSE(pop->pressButton("noSuchButton"));
}

TEST_F(DebugPopTest, TheStockCheckListsEveryUnspentStockInOrderAndKeepsItsTextWhenNothingIsLeft) {
    // Uses up each kind of stock first, because the starting state may hold some and would add
    // lines to the warning.
    Pro& p = pro();
    while (p.amiStock() > 0) p.amiUsed();
    while (p.toamiStock() > 0) p.toamiUsed();
    while (p.normalGachaStock() > 0) p.normalGachaUsed();
    // A fever that still has charging time left is not ready, so it does not count as unspent; 0
    // seconds below makes it ready.
    p.charges().setFeverChargeRemainingSec(100);
    p.missions().setExistsCanReceiveRewardAchievement(false);
    // A marker text: if it is still there after the check, the check wrote nothing, not even an
    // empty string.
    pop->warningLog->setText("before");
    pop->checkStocks();
    EXPECT_EQ(text(pop->warningLog), "before") << "nothing unspent";

    p.addToamiStock(2);
    p.addGachaTicket(4);
    p.charges().setFeverChargeRemainingSec(0);
    p.missions().setExistsCanReceiveRewardAchievement(true);
    pop->checkStocks();
    // The whole text is compared, which fixes the order of the lines as well as the amounts 2 and
    // 4.
    EXPECT_EQ(text(pop->warningLog),
              "投あみを使いきっていません。@ 2\nゴールドガチャチケットを使いきっていません。@ 4\n"
              "フィーバーが残っています。\n受け取り可能な目標・実績があります。");
}

TEST_F(DebugPopTest, TheInfoLineRefreshesOnTheFirstFrameAndThenEveryTwentyFrames) {
    // Brings the refresh forward to the very next frame, whatever was left of the interval after
    // the opening.
    pop->refreshInterval = 0;
    step();
    const std::string first = text(pop->infoText);
    EXPECT_EQ(first.rfind("所持金:", 0), 0u) << first;
    EXPECT_NE(first.find(",   虹の石:"), std::string::npos);
    EXPECT_NE(first.find("工房平均:"), std::string::npos);
    // Gives the line something new to show, so that a refresh can be seen as a change of text.
    pro().addRainbowStone(7);
    // Frames 1 to 19 after the refresh must keep the old text, and the single step after them is
    // the twentieth.
    step(19);
    EXPECT_EQ(text(pop->infoText), first);
    step();
    EXPECT_NE(text(pop->infoText), first);
    EXPECT_NE(text(pop->infoText).find("虹の石:" + std::to_string(pro().rainbowStone())), std::string::npos);
}

TEST_F(DebugPopTest, TheLogViewShowsNewestFirstWhenReversedAndTheCopyIsOldestFirst) {
    // Ten-value lines and a shorter free line are mixed. Column 1 shows the field at index 2 and
    // column 3 the one at index 4, so the free line leaves its place in column 3 blank and the
    // rows stay level.
    pro().developer().setLogData({"0\t0\tfirst\t1\tS\tH\tM\t5\t6\t0.00\t", "1\t0\tfree\tv\t",
                     "2\t0\tlast\t3\tS\tH\tM\t5\t6\t0.00\t"});
    pop->refreshLog();
    EXPECT_EQ(text(pop->columns[1]), "first\nfree\nlast\n");
    EXPECT_EQ(text(pop->columns[3]), "S\n\nS\n") << "a free line fills only skips, event and value";
    ASSERT_TRUE(pop->pressButton("logReverseButton"));
    EXPECT_EQ(text(pop->columns[1]), "last\nfree\nfirst\n");
    // Pressed while the view is reversed, to show that the copy keeps the stored order. The
    // expected text also lacks each line's first field and its closing tab.
    ASSERT_TRUE(pop->pressButton("setClipboardButton"));
    EXPECT_EQ(platform::Clipboard::instance().text(),
              "0\tfirst\t1\tS\tH\tM\t5\t6\t0.00\n0\tfree\tv\n0\tlast\t3\tS\tH\tM\t5\t6\t0.00\n");
    // The stored log and the view are both checked, since clearing one would not prove that the
    // other followed.
    ASSERT_TRUE(pop->pressButton("logDeleteButton"));
    EXPECT_TRUE(pro().developer().logData().empty());
    EXPECT_EQ(text(pop->columns[1]), "");
}

TEST_F(DebugPopTest, StonesAreCappedAndCaptureLevelMaxLeavesThreeBelowTheNextLevel) {
    // Brings the total to exactly 9800, close enough to the limit of 9999 for one press to reach
    // it.
    pro().addRainbowStone(9800 - static_cast<double>(pro().rainbowStone()));
    ASSERT_TRUE(pop->pressButton("addRainbowStoneButton"));
    EXPECT_EQ(pro().rainbowStone(), 9999u);
    ASSERT_TRUE(pop->pressButton("captureLevelMaxButton"));
    EXPECT_EQ(pro().captures().captureLevel(), 99u);
    // Three points short of the next level, so a level-up can be reached by hand soon after the
    // press.
    EXPECT_EQ(pro().captures().captureNextExp() - pro().captures().captureExp(), 3);
    ASSERT_TRUE(pop->pressButton("tutorialFinishedButton"));
    EXPECT_TRUE(pro().progress().isFinished(Tutorial::Op) && pro().progress().isFinished(Tutorial::RainbowStoneAuto));
    // Counted before the press, because the expected number is 20 more or the capacity, whichever
    // is smaller. With 95 sheep and room for 100 it would be 100.
    const size_t sheep = main->gameManager->fieldManager->allSheep.size();
    ASSERT_TRUE(pop->pressButton("addSheepButton"));
    EXPECT_EQ(main->gameManager->fieldManager->allSheep.size(),
              std::min<size_t>(sheep + 20, pro().totalSheepCapacity()));
}

TEST_F(DebugPopTest, WithoutAFarmSceneTheGridButtonIsLoggedAndSkippedAndAPresetStillReloads) {
    // Cleared so that the messages found below were written by this test's own presses.
    platform::Log::clearHistory();
    ASSERT_TRUE(pop->pressButton("posDebugButton"));
    EXPECT_TRUE(platform::Log::contains("no farm scene is set; there is no tile grid to switch"));
    // The reload has to work without a farm too: it reports the missing scene and still goes on to
    // the title.
    reloadWith("ed1Button");
    EXPECT_TRUE(platform::Log::contains("no farm scene is set; the reload runs without stopping its loop"));
    EXPECT_EQ(pro().captures().captureLevel(), 50u);
}

TEST_F(DebugPopTest, ABatchOfTenDaysCountsItsSkipsAndLeavesForTheFarm) {
    // Both totals are remembered first, so the checks measure the batch alone.
    const uint32_t skips = pro().records().total(Total::Skip);
    const uint32_t charges = pro().records().total(Total::AmiChargeReward);
    ASSERT_TRUE(pop->pressButton("auto10Button"));
    // Each of the ten days counts as one skip. A recharge falls on every fifth day counted from 0,
    // which gives two in days 0 to 9.
    EXPECT_EQ(pro().records().total(Total::Skip), skips + 10);
    EXPECT_EQ(pro().records().total(Total::AmiChargeReward), charges + 2) << "days 0 and 5 recharge";
    EXPECT_TRUE(pro().developer().logData().empty()) << "the game's log stays off";
    EXPECT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 600));
}

// One row of expected values for a preset button. The rows below are filled by position, so a new
// field has to be added at the same place in each of them.
struct PresetCase {
    const char* button;
    double money;
    uint32_t stones;
    uint32_t captureLevel;
    size_t areas;
    uint32_t kinds;
    uint32_t workshop39Level;
    uint32_t landmark52Grade;
    bool expansion;
    uint32_t fevers;
    // A lower bound, as the exact number of sheep is not fixed by the test.
    size_t sheepAtLeast;
};

TEST_F(DebugPopTest, EachPresetsValuesStandInTheSaveAfterTheReload) {
    const std::vector<PresetCase> cases = {
        {"ed1Button", 1e24, 1000, 50, 16, 99, 1, 1, false, 0, 10},
        {"ed2Button", 1e48, 1000, 90, 21, 127, 1, 2, true, 0, 10},
        {"dataRestoreButton1", 1.87e39, 117, 51, 16, 100, 62, 1, true, 135, 100},
        {"dataRestoreButton2", 2.091e37, 418, 55, 16, 100, 61, 1, true, 111, 32},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.button);
        // Puts a line into the log so that finding it empty after the reload proves that the
        // preset cleared it.
        pro().developer().setLogData({"0\t0\told\t\t"});
        reloadWith(c.button);
        // Fetched after the reload, since a reference taken before it could belong to a state that
        // was replaced.
        Pro& p = pro();
        // Compared exactly, without tolerance: the preset's amount has to come through the save
        // and the reload unchanged.
        EXPECT_EQ(p.money(), c.money);
        EXPECT_EQ(p.rainbowStone(), c.stones);
        EXPECT_EQ(p.captures().captureLevel(), c.captureLevel);
        EXPECT_EQ(p.captures().unlockedCaptureAreaNos().size(), c.areas);
        EXPECT_EQ(p.totalSheepCapturedVarietyCount(), c.kinds);
        EXPECT_EQ(p.currentFactoryLevel(39), c.workshop39Level);
        EXPECT_EQ(p.currentDecorationGrade(52), c.landmark52Grade);
        EXPECT_EQ(p.progress().isFinished(Tutorial::Expansion1), c.expansion);
        EXPECT_EQ(p.records().total(Total::Fever), c.fevers);
        EXPECT_TRUE(p.progress().isFinished(Tutorial::Op) && p.adState().isFinishedReview());
        EXPECT_FALSE(p.progress().has(Moment::FirstTime));
        EXPECT_TRUE(p.developer().logData().empty()) << "the preset empties the log";
        EXPECT_GE(main->gameManager->fieldManager->allSheep.size(), c.sheepAtLeast);
        // Writes the current state, so that the stored value can be compared with the one in
        // memory.
        p.saveData();
        EXPECT_EQ(saved("captureLevel"), std::to_string(c.captureLevel));
        // The next preset starts on the popup again.
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        // The popup has to be fully open before the next round presses a button on it.
        untilShown();
    }
}

TEST_F(DebugPopTest, ReloadAndResetLeaveTheSameStartingState) {
    // Joins money, stones, capture level, open areas, sheep and log size into one text, so two
    // states can be compared at once. It reads through pro() and main on each call and so sees the
    // state after a reload.
    const auto snapshot = [this] {
        const Pro& p = pro();
        return std::to_string(p.money()) + "|" + std::to_string(p.rainbowStone()) + "|" +
               std::to_string(p.captures().captureLevel()) + "|" + std::to_string(p.captures().unlockedCaptureAreaNos().size()) + "|" +
               std::to_string(main->gameManager->fieldManager->allSheep.size()) + "|" +
               std::to_string(p.developer().logData().size());
    };
    // Changes the state first; without this, a reload that did nothing could also pass.
    pro().addMoney(12345);
    reloadWith("masterReloadButton");
    const std::string reloaded = snapshot();
    provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    untilShown();
    // A different amount and a log line this time, so the reset has to undo more than the reload
    // did to reach the same snapshot.
    pro().addMoney(999);
    pro().developer().appendLog("x");
    reloadWith("dataResetButton");
    EXPECT_EQ(snapshot(), reloaded);
}

}  // namespace
}  // namespace tovinka::scenes::Common
