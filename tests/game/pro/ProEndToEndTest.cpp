#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/ProFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {
namespace {

using EndToEndTest = ProFixture;

// The player state's part of a run from an empty store: start-up, the title, the farm for a few
// minutes with its frame loop and timer, leaving it, a suspend, a resume after an hour away.
TEST_F(EndToEndTest, AFirstRunLeavesEveryKeyInTheSaveDatabase) {
    ASSERT_TRUE(so_->data.empty());
    pro_->loadSavedData();
    pro_->overwriteDebugData();
    startPlay();
    // Title start.
    pro_->refreshTimers();
    pro_->updateDaily();
    pro_->adState().setFinishedFirstTimeInterstitial(false);
    // Farm start.
    pro_->houchiCheck();
    pro_->progress().finish(Tutorial::Op);
    pro_->addMoney(pro_->initialMoney());
    auto& clock = platform::Clock::instance();
    auto& timers = platform::TimerQueue::instance();
    for (int frame = 0; frame < 30 * 180; ++frame) {
        clock.advance(1000 / 30);
        timers.runDue(clock.monotonicMs());
        gameManager_->playLoop();
    }
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 6u) << "one stone fell in three minutes";
    pro_->saveData();  // the farm is left

    // Suspend and an hour away, then the resume hook.
    pro_->idleBonus().setLastChudanAt(platform::LocalDate::nowMs());
    pro_->saveData();
    gameManager_->suspend();
    advanceWallSec(3600);
    gameManager_->resume();
    pro_->houchiCheck();
    pro_->refreshTimers();
    EXPECT_GT(pro_->idleBonus().unReceivedHouchiBonusPrice(), 0);
    pro_->saveData();

    const auto rows = storedRows();
    const std::set<std::string> rowsA = {"unlockedCaptureAreaNos", "addNewSheepNoList",
                                         "addMixedSheepNoList",    "totalCapturedSheepCountByLevel",
                                         "cageSheepDataList",      "addSheepDataList",
                                         "mixMachineSheepList",    "mixBallSheepList"};
    // The farm has shorn sheep and made tokens by now.
    const std::set<std::string> rowsAA = {"fieldRainbowStonesList", "areaLevelData",      "factoryLevelData",
                                          "decorationLevelData",    "fieldSheepDataList", "fieldWoolDataList"};
    const std::set<std::string> vectors = {"achievementReceivedNos", "todayDailyNos",
                                           "todayDailyReceivedNos"};
    size_t keys = 0;
    for (const auto& [key, row] : rows) {
        const std::string& type = row.second;
        if (rowsA.count(key)) {
            EXPECT_EQ(type, "A") << key;
        } else if (rowsAA.count(key)) {
            EXPECT_EQ(type, "AA") << key;
        } else if (vectors.count(key)) {
            EXPECT_EQ(type, "VUI") << key;
        } else if (key == "logData") {
            EXPECT_EQ(type, "VS");
        } else {
            EXPECT_EQ(type, "P") << key;
        }
        ++keys;
    }
    EXPECT_EQ(keys, 81u) << "the store holds the player state's keys and nothing else here";
    EXPECT_EQ(rows.at("isFirstTime").first, "false");
    const double savedMoney = std::stod(rows.at("money").first);
    EXPECT_GT(savedMoney, 500) << "the starter flock's wool has been sold";
    EXPECT_EQ(rows.at("lastChudanAt").first, "2000-01-01 00:00:00");
    EXPECT_TRUE(platform::Log::contains("============== SAVED DATA =============="));

    restart();
    EXPECT_EQ(pro_->sheepLists().size(SheepLists::Place::LoadedField), 10u)
        << "the starter flock is not seeded twice";
    EXPECT_EQ(pro_->money(), savedMoney);
}

// The game executable itself, headless from an empty storage folder: the title, the farm, and out of
// the farm to the capture-area selection.
TEST_F(EndToEndTest, AHeadlessRunThroughTheFarmSavesEveryKeyWithItsType) {
    const std::string dir = root_ + "/run";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/script.txt") << pastConsentScript() + "tap @startButton\n" + openingTutorialScript() +
                                              "wait-for @captureButton 600\nwait 60\ntap @captureButton\n"
                                              "wait 60\nquit\n";
    const std::string command = std::string(TOVINKA_BINARY_DIR) + "/tovinka --headless --verbose --seed 7 --storage " +
                                root_ + "/storage --script " + dir + "/script.txt > " + dir + "/out.txt 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(dir + "/out.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.str();
    EXPECT_NE(output.str().find("============== SAVED DATA =============="), std::string::npos);

    const auto rows = storedRows();
    for (const auto& [key, type] : savedKeyTypes()) {
        SCOPED_TRACE(key);
        const auto it = rows.find(key);
        ASSERT_NE(it, rows.end());
        const auto& [value, storedType] = it->second;
        // A list of rows that is empty is stored as an empty plain list.
        EXPECT_EQ(storedType, type == "AA" && value.empty() ? "A" : type);
        EXPECT_EQ(value.find("NaN"), std::string::npos);
    }
    EXPECT_EQ(rows.at("isFirstTime").first, "false");
    EXPECT_EQ(rows.at("fieldSheepDataList").second, "AA") << "the starter flock";
    EXPECT_EQ(rows.at("lastFeverAt").first, "2000-01-01 00:00:00");
}

}  // namespace
}  // namespace tovinka::testing
