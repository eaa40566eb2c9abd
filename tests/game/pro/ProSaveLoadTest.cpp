/*
 * Sends game state through the save table and back, and checks both the stored rows and the state
 * they produce. One group plays a farm, saves it and compares the rows with later saves or with
 * golden files; the other puts hand-written values into so_->data and loads them. Stored rows are
 * pairs of value text first and type mark second. restart(false) brings the saved state back by
 * itself, while an instance from makePro() is loaded with an explicit loadSavedData(), which
 * leaves room to prepare it first.
 */
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/Wool.h"
#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

using system::SaveList;
using system::SaveValue;

// Adds a well-filled farm and a view of the player's own keys to the shared fixture. The
// round-trip test and the played golden both rest on playSomeTime(), so changing a value there
// also changes what played.tsv must contain.
class SaveLoadTest : public ProFixture {
protected:
    // A farm that has been played: every list holds something and every date is stamped.
    void playSomeTime() {
        startPlay();
        pro_->progress().finish(Tutorial::Op);
        pro_->progress().finish(Tutorial::Mix);
        pro_->progress().queueScenario(4);
        pro_->screens().selectBGM("BGM_5");
        // The 437 ticks go past one span of 301, so elapsedSec and totalElapsedSec end up
        // different and a mix-up between them would show.
        for (int i = 0; i < 437; ++i) pro_->everySecCallback();
        pro_->addMoney(1234.5);
        // A tenth has no exact binary form, which makes the sum a test of how money is turned into
        // text and read back.
        pro_->addMoney(0.1);
        pro_->addRainbowStone(77);
        pro_->updateAreaLevel(1, 3);
        pro_->updateFactoryLevel(31, 2);
        pro_->updateFactoryGrade(31, 3);
        pro_->addDecoration(52);
        pro_->updateDecorationGrade(52, 2);
        pro_->addCapturedSheepCount(12, 3);
        pro_->addCapturedSheepCount(0, 1);
        pro_->addUnlockedCaptureArea(4);
        pro_->addCaptureExp(13.25);
        pro_->amiUsed();
        pro_->amiChargeBoost(300);
        pro_->addGachaTicket(4);
        pro_->goldGachaUsed();
        pro_->normalGachaUsed();
        pro_->FeverUsed();
        pro_->amagoiUsed();
        pro_->goldenSheepUsed();
        pro_->rainbowStoneAutoUsed();
        // Dates are stored to the second, so this offset of 789 ms exercises the part that the
        // text cannot hold.
        pro_->idleBonus().setLastChudanAt(platform::LocalDate::nowMs() + 789);
        pro_->idleBonus().setUnReceivedHouchiBonusPrice(321.75);
        // The first record leaves the remaining fields to their defaults. The second sets them
        // all, with numbers that differ from one another, so two fields swapped in saving or
        // loading would be noticed.
        pro_->sheepLists().replace(
            SheepLists::Place::Cage,
            {data::SheepData(5, true), data::SheepData(7, false, "walk", "up", 3, 4, 5, 6, 2, 12)});
        pro_->sheepLists().replace(SheepLists::Place::Waiting, {data::SheepData(9, true)});
        pro_->sheepLists().replace(SheepLists::Place::MixMachine, {data::SheepData(2, true)});
        pro_->sheepLists().replace(SheepLists::Place::MixBall, {data::SheepData(3, true)});
        pro_->sheepLists().replace(SheepLists::Arrival::NewKind, {44, 45});
        pro_->sheepLists().replace(SheepLists::Arrival::MixedKind, {46});
        pro_->missions().setAchievementReceivedNos({101});
        pro_->missions().setTodayDailyReceivedNos({2});
        // The tab matters because nested lists use tabs between cells in their stored text; a log
        // entry has to survive holding one itself.
        pro_->developer().setLogData({"a\tb"});
        // This must stay a reference: initFromWoolData() has to fill the field manager's own
        // token, and a copy would leave the field without it.
        data::Wool& wool = gameManager_->fieldManager->getReusableWool();
        wool.initFromWoolData(data::WoolData(false, 3, "ball", false, "walk", "right", 13, 108, 13, 110, 0));
    }

    // Narrows the stored rows to the keys in savedKeyTypes(), each with its value and type. A key
    // that was not saved is left out instead of being added as an empty pair, so the size check in
    // the caller can notice it.
    std::map<std::string, std::pair<std::string, std::string>> playerRows() const {
        auto rows = storedRows();
        std::map<std::string, std::pair<std::string, std::string>> player;
        for (const auto& [key, type] : savedKeyTypes()) {
            // The count() test comes first because rows[key] alone would insert an empty row for a
            // missing key.
            if (rows.count(key)) player[key] = rows[key];
        }
        return player;
    }
};

TEST_F(SaveLoadTest, SaveLoadSaveIsAFixedPointForAll81Keys) {
    playSomeTime();
    pro_->saveData();
    EXPECT_TRUE(platform::Log::contains("============== SAVED DATA =============="));
    const auto first = playerRows();
    ASSERT_EQ(savedKeyTypes().size(), 81u);
    // A fatal check, since the at() calls below would throw on a missing key.
    ASSERT_EQ(first.size(), 81u);
    for (const auto& [key, type] : savedKeyTypes()) {
        EXPECT_EQ(first.at(key).second, type) << key;
        EXPECT_EQ(first.at(key).first.find("NaN"), std::string::npos) << key;
    }

    // Each cycle is compared with the very first save, not with the one before, so a small drift
    // that builds up over several loads is caught too.
    for (int cycle = 0; cycle < 3; ++cycle) {
        restart(false);
        startGameManager();
        pro_->saveData();
        const auto again = playerRows();
        for (const auto& [key, row] : first) EXPECT_EQ(again.at(key), row) << key << " after cycle " << cycle;
    }
    // This is 136: one span of 301 seconds has dropped out of the running count, while the total
    // below keeps all 437.
    EXPECT_EQ(pro_->clock().elapsedSec(), 437 - 301);
    EXPECT_EQ(pro_->clock().totalElapsedSec(), 437) << "the day's seconds are not added again on each load";
    // An exact comparison on purpose: 1234.5 + 0.1 must come back as the same double as the
    // literal, with no digits lost in the text.
    EXPECT_EQ(pro_->money(), 1234.6);
    // Index 1 also checks that the records keep their order in the list.
    EXPECT_EQ(pro_->sheepLists().records(SheepLists::Place::Cage)[1],
              data::SheepData(7, false, "walk", "up", 3, 4, 5, 6, 2, 12));
    EXPECT_EQ(pro_->screens().selectedBGM(), "BGM_5");
    EXPECT_EQ(pro_->progress().scenarioToShow(), 4);
}

// Every row of the save table, one "key<TAB>type<TAB>value" line each in key order, checked against a
// committed golden file; on a difference the rows written are left beside the build for inspection.
class SaveGoldenTest : public SaveLoadTest {
protected:
    // Builds the whole table as text and compares it in one piece. Tabs and line ends inside a
    // value are written as they are, so one row may span several lines of the golden file. Rows
    // that hold the current time can match only while the fixture's clock gives the same time on
    // each run.
    void expectGolden(const std::string& name) {
        std::ostringstream written;
        for (const auto& [key, row] : storedRows())
            written << key << '\t' << row.second << '\t' << row.first << '\n';
        // A golden file that cannot be opened reads as empty text. The comparison then fails and
        // the .actual file is still written, which gives a new golden its first content.
        std::ifstream in(std::string(TOVINKA_SOURCE_DIR) + "/tests/game/pro/golden/" + name);
        std::ostringstream golden;
        golden << in.rdbuf();
        if (written.str() != golden.str()) {
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before the expectation reports the difference.
            std::ofstream(std::string(TOVINKA_BINARY_DIR) + "/" + name + ".actual") << written.str();
        }
        EXPECT_EQ(written.str(), golden.str()) << name;
    }
};

TEST_F(SaveGoldenTest, AFirstRunSaveMatchesTheGolden) {
    // No play and no game manager start here, so the golden holds the state that initialize()
    // alone produces.
    pro_->initialize();
    pro_->saveData();
    expectGolden("first-run.tsv");
}

TEST_F(SaveGoldenTest, APlayedSaveMatchesTheGolden) {
    playSomeTime();
    pro_->saveData();
    expectGolden("played.tsv");
}

TEST_F(SaveLoadTest, DatesKeepTheirSecondAndTheSentinelExactly) {
    pro_->initialize();
    platform::LocalDate::Fields f;
    f.year = 2024;
    f.month = 5;
    f.day = 10;
    f.hour = 12;
    f.minute = 34;
    f.second = 56;
    // The milliseconds are set so that their loss can be seen: the stored text ends at second 56,
    // and the loaded date equals the same fields with 0 ms.
    f.millisecond = 789;
    pro_->charges().setLastFeverAt(platform::LocalDate::fromFields(f));
    pro_->saveData();
    EXPECT_EQ(storedRows().at("lastFeverAt"),
              std::make_pair(std::string("2024-05-10 12:34:56"), std::string("P")));
    // A date that was never stamped is saved as the start of 2000, the same value as
    // Pro::initDate(), and must load as exactly that for later comparisons to hold.
    EXPECT_EQ(storedRows().at("lastAmiEmptiedAt").first, "2000-01-01 00:00:00");
    restart(false);
    f.millisecond = 0;
    EXPECT_EQ(pro_->charges().lastFeverAt(), platform::LocalDate::fromFields(f));
    EXPECT_EQ(pro_->charges().lastAmiEmptiedAt(), Pro::initDate());
    EXPECT_EQ(pro_->idleBonus().lastChudanAt(), Pro::initDate());
}

TEST_F(SaveLoadTest, DatesInTheLocalFormAreReadAndSavedBackInTheFixedForm) {
    platform::LocalDate::Fields f;
    f.year = 2024;
    f.month = 5;
    f.day = 10;
    f.hour = 12;
    f.minute = 34;
    f.second = 56;
    const int64_t expected = platform::LocalDate::fromFields(f);
    // Two spellings of one moment, the second with the month first and a two-digit year, and one
    // spelling of the sentinel.
    const std::vector<std::pair<std::string, int64_t>> cases = {
        {"Fri May 10 12:34:56 2024", expected},
        {"05/10/24 12:34:56", expected},
        {"Sat Jan  1 00:00:00 2000", Pro::initDate()},
    };
    for (const auto& [text, date] : cases) {
        SCOPED_TRACE(text);
        so_->data.clear();
        so_->data["lastFeverAt"] = text;
        pro_ = makePro();
        // Moves the date away from its starting value before loading. Without this the sentinel
        // case would pass even if the text were never read.
        pro_->charges().setLastFeverAt(0);
        pro_->loadSavedData();
        EXPECT_EQ(pro_->charges().lastFeverAt(), date);
    }
    // pro_ still holds the last case, so the sentinel that was read in the local form is now
    // written in the fixed one.
    pro_->saveData();
    EXPECT_EQ(storedRows().at("lastFeverAt").first, "2000-01-01 00:00:00");
}

TEST_F(SaveLoadTest, EmptyListsAreStoredAsEmptyPlainLists) {
    pro_->initialize();
    pro_->saveData();
    const auto rows = storedRows();
    // An empty list has no rows from which to take a nested type, so the cage is marked A, while
    // the filled flock below is marked AA.
    EXPECT_EQ(rows.at("cageSheepDataList"), std::make_pair(std::string(), std::string("A")));
    EXPECT_EQ(rows.at("todayDailyReceivedNos"), std::make_pair(std::string(), std::string("VUI")));
    EXPECT_EQ(rows.at("fieldSheepDataList").second, "AA") << "the starter flock without a field model";
    // Each cell ends with a tab and each row with a line end. Area 1 starts at level 1, and -1
    // stands for an area that is not built.
    EXPECT_EQ(rows.at("areaLevelData").first, "1\t1\t\n2\t-1\t\n3\t-1\t\n4\t-1\t\n5\t-1\t\n");
    restart(false);
    EXPECT_TRUE(pro_->sheepLists().empty(SheepLists::Place::Cage));
    EXPECT_EQ(pro_->sheepLists().size(SheepLists::Place::LoadedField), 10u);
    EXPECT_FALSE(pro_->sheepLists().records(SheepLists::Place::LoadedField).front().isInField);
}

// Saved rows are matched to the fixed tables by their number, not by position. Area 9 has no place
// in the table and is dropped, and both tables keep their sizes of 5 and 9. Number 33 appears
// twice, so level 5, grade 2 is replaced by level 6, grade 3.
TEST_F(SaveLoadTest, LevelTablesMergeByNumber) {
    so_->data["areaLevelData"] = SaveList{SaveList{"3", "2"}, SaveList{"9", "4"}, SaveList{"1", "4"}};
    so_->data["factoryLevelData"] = SaveList{SaveList{"33", "5", "2"}, SaveList{"33", "6", "3"}};
    pro_->loadSavedData();
    EXPECT_EQ(pro_->currentAreaLevel(3), 2);
    EXPECT_EQ(pro_->currentAreaLevel(1), 4);
    EXPECT_EQ(pro_->facilities().areaLevelData().size(), 5u);
    EXPECT_EQ(pro_->currentFactoryLevel(33), 6u) << "the last matching row wins";
    EXPECT_EQ(pro_->currentFactoryGrade(33), 3u);
    EXPECT_EQ(pro_->facilities().factoryLevelData().size(), 9u);
}

// The older decoration rows hold a number and a flag, and number n becomes decoration 50 + n. A
// true flag gives level 1. A false one gives level 0 and grade 1, even over a newer row: 53 is
// stored with level 2 and grade 2 and still ends at 0 and 1.
TEST_F(SaveLoadTest, OldSavesAreMigrated) {
    so_->data["decorationData"] = SaveList{SaveList{"1", true}, SaveList{"3", false}, SaveList{"4", true}};
    so_->data["decorationLevelData"] = SaveList{SaveList{"53", "2", "2"}};
    so_->data["capturedTotalSheepCount"] = "17";
    pro_->loadSavedData();
    EXPECT_EQ(pro_->currentDecorationLevel(51), 1u);
    EXPECT_EQ(pro_->currentDecorationLevel(53), 0u) << "the migration overrides the merged row";
    EXPECT_EQ(pro_->currentDecorationGrade(53), 1u);
    EXPECT_EQ(pro_->currentDecorationLevel(54), 1u);
    EXPECT_EQ(pro_->captures().totalCapturedSheepCount(), 17u);
    pro_->initialize();
    pro_->saveData();
    // Saving puts -1 in place of the old rows, which marks the migration as done.
    EXPECT_EQ(storedRows().at("decorationData"), std::make_pair(std::string("-1"), std::string("P")));

    restart(false);
    EXPECT_EQ(pro_->currentDecorationLevel(51), 1u);
    // Level 3 makes a repeated migration visible, since it would set decoration 51 back to 1.
    pro_->updateDecorationLevel(51, 3);
    pro_->saveData();
    restart(false);
    EXPECT_EQ(pro_->currentDecorationLevel(51), 3u) << "-1 migrates nothing";

    so_->data["totalCapturedSheepCount"] = "20";
    pro_ = makePro();
    pro_->loadSavedData();
    EXPECT_EQ(pro_->captures().totalCapturedSheepCount(), 20u) << "the current key overrides the legacy one";
}

// Capture progress and the scenario number are taken from the save only if the opening tutorial's
// key is there too; Exchange is read without it.
TEST_F(SaveLoadTest, TheTutorialGroupIsReadOnlyWithTheOpeningTutorial) {
    so_->data["isFinishedCaptureTutorial"] = true;
    so_->data["needsShowTutorialScenarioNo"] = "6";
    so_->data["isFinishedExchangeTutorial"] = true;
    pro_->loadSavedData();
    EXPECT_FALSE(pro_->progress().isFinished(Tutorial::Capture));
    EXPECT_EQ(pro_->progress().scenarioToShow(), -1);
    EXPECT_TRUE(pro_->progress().isFinished(Tutorial::Exchange));
    // The stored value is false, yet the group is now read: the presence of the key decides, not
    // what it holds.
    so_->data["isFinishedOpTutorial"] = false;
    pro_ = makePro();
    pro_->loadSavedData();
    EXPECT_TRUE(pro_->progress().isFinished(Tutorial::Capture));
    EXPECT_EQ(pro_->progress().scenarioToShow(), 6);
}

TEST_F(SaveLoadTest, BadValuesFallBackWithALogLineAndAreNeverWrittenBack) {
    // One stored key with a bad value, and a predicate on the loaded game that tells whether the
    // fallback is right.
    struct Case {
        const char* key;
        SaveValue stored;
        std::function<bool(const Pro&)> holds;
    };
    const SaveList shortRow{"5", true, "stay"};
    const SaveList longRow{"5", true, "stay", "left", "1", "2", "-1", "-1", "1", "0", false, "extra"};
    // Unreadable values give the default, such as 0 for money. Several numbers that are merely out
    // of range move to the nearest limit: 12000 stones become 9999, and capture levels 500 and 0
    // become 100 and 1. Not all do: amiStock at -5 returns to its default of 5. Lists lose their
    // bad entries and keep the good ones.
    const std::vector<Case> cases = {
        {"money", "abc", [](const Pro& p) { return p.money() == 0; }},
        {"money", "-5", [](const Pro& p) { return p.money() == 0; }},
        {"money", SaveList{"1"}, [](const Pro& p) { return p.money() == 0; }},
        {"unReceivedHouchiBonusPrice", "NaN", [](const Pro& p) { return p.idleBonus().unReceivedHouchiBonusPrice() == 0; }},
        {"elapsedSec", "Infinity", [](const Pro& p) { return p.clock().elapsedSec() == 0; }},
        {"amiStock", "-5", [](const Pro& p) { return p.amiStock() == 5; }},
        {"amiStock", true, [](const Pro& p) { return p.amiStock() == 5; }},
        {"rainbowStone", "12000", [](const Pro& p) { return p.rainbowStone() == 9999; }},
        {"captureLevel", "500", [](const Pro& p) { return p.captures().captureLevel() == 100; }},
        {"captureLevel", "0", [](const Pro& p) { return p.captures().captureLevel() == 1; }},
        {"toamiStock", "150.5", [](const Pro& p) { return p.toamiStock() == 99; }},
        {"isFinishedReview", "yes", [](const Pro& p) { return !p.adState().isFinishedReview(); }},
        {"selectedBGM", "BGM_99", [](const Pro& p) { return p.screens().selectedBGM() == "BGM_3"; }},
        {"lastFeverAt", "Sat Jan 01 2000 00:00:00 GMT+0900",
         [](const Pro& p) { return p.charges().lastFeverAt() == Pro::initDate(); }},
        {"lastChudanAt", "2024-13-45 99:00:00",
         [](const Pro& p) { return p.idleBonus().lastChudanAt() == Pro::initDate(); }},
        {"lastAmiEmptiedAt", "12345", [](const Pro& p) { return p.charges().lastAmiEmptiedAt() == Pro::initDate(); }},
        {"cageSheepDataList", SaveList{shortRow, longRow, "x"},
         [](const Pro& p) {
             // One of the three entries is kept.
             return p.sheepLists().size(SheepLists::Place::Cage) == 1 &&
                    p.sheepLists().records(SheepLists::Place::Cage)[0].no == 5;
         }},
        {"cageSheepDataList",
         SaveList{SaveList{"999", true, "stay", "left", "1", "2", "-1", "-1", "1", "0", false}},
         [](const Pro& p) { return p.sheepLists().empty(SheepLists::Place::Cage); }},
        {"areaLevelData", SaveList{SaveList{"2", "7"}, SaveList{"2"}},
         [](const Pro& p) { return p.currentAreaLevel(2) == -1; }},
        {"unlockedCaptureAreaNos", SaveList{"1", "x", "30", "2"},
         [](const Pro& p) {
             // The text x and the number 30 are dropped without ending the read, so the 2 after
             // them still arrives.
             return p.captures().unlockedCaptureAreaNos() == std::vector<uint32_t>{1, 2};
         }},
        {"fieldRainbowStonesList", SaveList{SaveList{true, false}, SaveList{"x"}},
         [](const Pro& p) { return p.fieldStones().liesAt(0, 0) && !p.fieldStones().liesAt(0, 3); }},
        {"todayDailyNos", "5", [](const Pro& p) { return p.missions().todayDailyNos().empty(); }},
        {"fieldWoolDataList", SaveList{SaveList{false, "3"}},
         [](const Pro& p) { return p.sheepLists().loadedWool().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toText());
        // Clearing leaves one key in the store, so no value from an earlier case can affect the
        // result.
        so_->data.clear();
        so_->data[c.key] = c.stored;
        // Several cases share a key, so a log line left from an earlier one would satisfy the
        // check below.
        platform::Log::clearHistory();
        pro_ = makePro();
        pro_->loadSavedData();
        EXPECT_TRUE(c.holds(*pro_));
        EXPECT_TRUE(platform::Log::contains("loadSavedData: " + std::string(c.key)))
            << "a log line names the key";
    }
    // The second half of the rule: after a load with bad values, the idle check and a save run on
    // the fallbacks, and the rows must hold 0 and the sentinel date, not the bad text.
    so_->data["unReceivedHouchiBonusPrice"] = "NaN";
    so_->data["lastChudanAt"] = "garbage";
    pro_ = makePro();
    pro_->loadSavedData();
    pro_->initialize();
    pro_->houchiCheck();
    pro_->saveData();
    const auto rows = storedRows();
    EXPECT_EQ(rows.at("unReceivedHouchiBonusPrice").first, "0");
    EXPECT_EQ(rows.at("lastChudanAt").first, "2000-01-01 00:00:00");
}

}  // namespace
}  // namespace tovinka::testing
