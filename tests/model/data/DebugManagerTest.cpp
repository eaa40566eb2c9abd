/*
 * Pins the text format of the debug log and the price lists that DebugManager builds. Calls on the
 * manager append tab-separated lines to the log kept by the Pro object, and only while debugEnable
 * is set; the tests read those lines back and split them into fields. The static helpers that cut
 * long event names and turn stored lines into display columns or copy text are tested apart, on
 * hand-written input, since they need no game state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Pro.h"
#include "data/DebugManager.h"
#include "support/FieldFixture.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::data {
namespace {

using testing::FieldWorld;

// Splitting at tabs keeps the empty piece after a trailing tab, so a line whose fields each end in
// a tab gives one piece more than it has fields.
std::vector<std::string> pieces(const std::string& line) {
    return DebugManager::splitAtTabs(line);
}

// Pairs one logging call with the event and value fields it must produce, so the same table can
// run with the log off and then on.
struct HookCase {
    const char* name;
    std::function<void(DebugManager&)> call;
    // Empty event: the hook writes nothing.
    std::string event;
    std::string value;
};

// Event names are expected as they look after the cut to 12 units, which is why many end in
// mid-word. For "工房強化:31_Sock" the four characters, the colon, "31", the underscore and "Sock"
// make 4 + 1 + 2 + 1 + 4 = 12.
std::vector<HookCase> hookCases() {
    return {
        {"capture area", [](DebugManager& d) { d.addLogForCaptureAreaUnlock(7); }, "捕獲エリア解放★★", "No.7"},
        {"workshop rank-up", [](DebugManager& d) { d.addLogForFactoryRankUp(31, 5); }, "工房強化:31_Sock", "5"},
        {"workshop grade-up", [](DebugManager& d) { d.addLogForFactoryGradeUp(32, 2); }, "工房GUP:32_Glo", "2"},
        {"landmark rank-up", [](DebugManager& d) { d.addLogForDecorationRankUp(51, 3); }, "建物強化:51_Sign", "3"},
        {"landmark grade-up", [](DebugManager& d) { d.addLogForDecorationGradeUp(51, 1); }, "▲建物GUP:51_Si", "1"},
        {"unlock", [](DebugManager& d) { d.addLogForUnlock(31, 1); }, "解放:Sock Work", "1"},
        {"landmark won", [](DebugManager& d) { d.addLogForDecorationGet(51); }, "建物入手:Signboa", "0.25"},
        {"gold draw confirmed", [](DebugManager& d) { d.addLogForGoldGachaConfirmed(); }, "★ゴールドガチャ確定★", "-"},
        {"capture level", [](DebugManager& d) { d.addLogForCaptureLevelUp(4); }, "捕獲LvUP", "Lv:4"},
        {"fever", [](DebugManager& d) { d.addLogForFever(); }, "フィーバー", "3"},
        {"fever result reward", [](DebugManager& d) { d.addLogForFeverResultReward(); }, "フィーバー2倍リワード", "4"},
        {"fever charge reward", [](DebugManager& d) { d.addLogForFeverChargeReward(); }, "フィーバー回復リワード", "5"},
        {"gold draw", [](DebugManager& d) { d.addLogForGoldGacha(); }, "ゴールドガチャ", "6 [ハズレ:2]"},
        {"golden sheep", [](DebugManager& d) { d.addLogForGoldenSheep(); }, "お金リワード", "7"},
        {"rain", [](DebugManager& d) { d.addLogForAmagoi(); }, "虹の石リワード", "8"},
        {"stone pickup", [](DebugManager& d) { d.addLogForRainbowStoneAuto(); }, "虹の石回収リワード", "9"},
        {"idle", [](DebugManager& d) { d.addLogForHouchi(); }, "放置後 -----", "11"},
        {"skip", [](DebugManager& d) { d.addLogForSkip(); }, "スキップ後 ---", "11"},
        {"idle reward", [](DebugManager& d) { d.addLogForHouchiReward(); }, "放置リワード", "10"},
        {"landmark duplicate", [](DebugManager& d) { d.addLogForDecorationDuplicate(51); }, "", ""},
        {"capture", [](DebugManager& d) { d.addLogForCapture(3, 120.0); }, "", ""},
        {"normal draw", [](DebugManager& d) { d.addLogForNormalGacha(); }, "", ""},
        {"stones on the field", [](DebugManager& d) { d.addLogForRainbowStone(4); }, "", ""},
    };
}

class DebugManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.pro->initialize();
        Pro& pro = *world.pro;
        // The totals get different numbers, 3 to 11, so a hook that reads the wrong one is caught
        // by its value field. A new hook that reports a total should get a number of its own here
        // too.
        pro.records().setTotal(Total::Fever, 3);
        pro.records().setTotal(Total::FeverResultReward, 4);
        pro.records().setTotal(Total::FeverChargeReward, 5);
        pro.records().setTotal(Total::GoldGacha, 6);
        pro.charges().setGoldGachaNoHitCount(2);
        pro.records().setTotal(Total::GoldenSheepReward, 7);
        pro.records().setTotal(Total::AmagoiReward, 8);
        pro.records().setTotal(Total::RainbowStoneAutoReward, 9);
        pro.records().setTotal(Total::HouchiReward, 10);
        pro.records().setTotal(Total::Skip, 11);
        pro.facilities().setDecorationBonus(0.25);
        pro.sales().setSalesPerDay(1234567);
        pro.sales().setTotalSheepSales(89);
        // Clearing comes last, so whatever the set-up may have logged is gone and the first line a
        // test writes has index 0.
        pro.developer().clearLog();
    }
    FieldWorld world;
};

TEST_F(DebugManagerTest, EveryHookWritesItsLineWhileTheLogIsOnAndNothingWhileItIsOff) {
    DebugManager debug(*world.pro, world.pro->links().master);
    ASSERT_FALSE(debug.debugEnable) << "the log starts off";
    // The whole table runs while the log is off, followed by the two general calls, so a single
    // hook that forgets the switch leaves a line behind and fails the emptiness check.
    for (const HookCase& c : hookCases()) c.call(debug);
    debug.addLog("event", "value");
    debug.addFreeLog("event", "value");
    EXPECT_TRUE(world.pro->developer().logData().empty());

    debug.debugEnable = true;
    for (const HookCase& c : hookCases()) {
        SCOPED_TRACE(c.name);
        // The size before the call serves twice: it tells whether a line was added, and it is the
        // index the new line must carry.
        const size_t before = world.pro->developer().logData().size();
        c.call(debug);
        if (c.event.empty()) {
            EXPECT_EQ(world.pro->developer().logData().size(), before) << "an empty hook";
            continue;
        }
        ASSERT_EQ(world.pro->developer().logData().size(), before + 1);
        const std::vector<std::string> line = pieces(world.pro->developer().logData().back());
        ASSERT_EQ(line.size(), 11u) << "ten fields, each followed by a tab";
        EXPECT_EQ(line[0], std::to_string(before)) << "the index counts the lines before";
        // Field 1 is the skip total from SetUp, whichever hook wrote the line.
        EXPECT_EQ(line[1], "11");
        EXPECT_EQ(line[2], c.event);
        EXPECT_EQ(line[3], c.value);
        EXPECT_EQ(line[4], utilities::MoneyUtils::convertToOriginalUnitFormat(1234567));
        EXPECT_EQ(line[5], utilities::MoneyUtils::convertToOriginalUnitFormat(89));
        EXPECT_EQ(line[6], utilities::MoneyUtils::convertToOriginalUnitFormat(world.pro->money()));
        EXPECT_EQ(line[7], std::to_string(world.pro->rainbowStone()));
        EXPECT_EQ(line[9].find('.'), line[9].size() - 3) << "days with two decimals: " << line[9];
        EXPECT_EQ(line[10], "");
    }
}

// The free line stops after index, skips, event and value, which with the trailing tab makes five
// pieces. Both kinds share one index sequence, so the full line that follows has index 1.
TEST_F(DebugManagerTest, FreeLinesKeepTheWholeEventAndFullLinesCutItWithoutSplittingACharacter) {
    DebugManager debug(*world.pro, world.pro->links().master);
    debug.debugEnable = true;
    const std::string longEvent = "ひつじリセットのとても長い名前";
    debug.addFreeLog(longEvent, "areaNo:2=>1");
    debug.addLog(longEvent, "v");
    ASSERT_EQ(world.pro->developer().logData().size(), 2u);
    const std::vector<std::string> free = pieces(world.pro->developer().logData()[0]);
    ASSERT_EQ(free.size(), 5u);
    EXPECT_EQ(free[2], longEvent);
    EXPECT_EQ(free[3], "areaNo:2=>1");
    // These characters take one unit each but three bytes in UTF-8, so a cut by bytes would keep
    // only four of them instead of twelve.
    EXPECT_EQ(pieces(world.pro->developer().logData()[1])[2], "ひつじリセットのとても長");
    EXPECT_EQ(pieces(world.pro->developer().logData()[1])[0], "1");
    world.pro->developer().clearLog();
    debug.addFreeLog("a", "b");
    EXPECT_EQ(pieces(world.pro->developer().logData()[0])[0], "0") << "the index restarts after the log is emptied";

    struct Cut {
        std::string text;
        std::string kept;
    };
    // A character beyond the basic plane counts two units and is never split.
    const std::vector<Cut> cuts = {{"abcdefghijklmn", "abcdefghijkl"},
                                   {"abcdefghijk\xF0\x9F\x90\x91", "abcdefghijk"},
                                   {"abcdefghij\xF0\x9F\x90\x91z", "abcdefghij\xF0\x9F\x90\x91"},
                                   {"short", "short"},
                                   {"", ""}};
    for (const Cut& c : cuts) EXPECT_EQ(DebugManager::cutToUnits(c.text, 12), c.kept) << c.text;
}

TEST_F(DebugManagerTest, TheUpgradeListsHoldEveryLevelAndGradeCheapestFirst) {
    DebugManager debug(*world.pro, world.pro->links().master);
    // The sizes are exact, so a change to the workshop levels or grades in the master data means
    // updating both numbers.
    ASSERT_EQ(debug.factoryRankUpList.size(), 1831u);
    ASSERT_EQ(debug.factoryGradeUpList.size(), 83u);
    // The comparison is strict and looks at the price alone, so upgrades of equal price may stand
    // in either order.
    const auto byPrice = [](const DebugManager::Upgrade& a, const DebugManager::Upgrade& b) {
        return a.price < b.price;
    };
    EXPECT_TRUE(std::is_sorted(debug.factoryRankUpList.begin(), debug.factoryRankUpList.end(), byPrice));
    EXPECT_TRUE(std::is_sorted(debug.factoryGradeUpList.begin(), debug.factoryGradeUpList.end(), byPrice));
    EXPECT_EQ(debug.factoryGradeUpList.front().level, 1) << "grade 1 costs nothing and leads";
    EXPECT_EQ(debug.factoryGradeUpList.front().price, 0);
    EXPECT_EQ(std::count_if(debug.factoryRankUpList.begin(), debug.factoryRankUpList.end(),
                            [](const DebugManager::Upgrade& u) { return u.no == 70; }),
              0)
        << "the statue is not in the lists";
    // A null master is accepted and leaves the list empty.
    EXPECT_TRUE(DebugManager(*world.pro, nullptr).factoryRankUpList.empty());
}

// Stored field n lands in column n − 1, because the index in field 0 is dropped: skips go to
// column 0 and days to column 8. Each line adds one newline to each column, which keeps the rows
// level side by side even where a free line has nothing to show.
TEST(DebugManagerLogViewTest, ColumnsMapFullAndFreeLinesNewestFirstWhenAskedAndTheCopyIsAlwaysOldestFirst) {
    const std::vector<std::string> lines = {
        "0\t1\tev0\tv0\tS0\tH0\tM0\t5\t6\t0.25\t",  // a full line
        "1\t2\tfree\tfv\t",                          // a free line
        "2\t3\tev2\tv2\tS2\tH2\tM2\t7\t8\t1.50\t",
    };
    const auto oldest = DebugManager::logColumns(lines, false);
    EXPECT_EQ(oldest[0], "1\n2\n3\n") << "the index is not shown; skips come first";
    EXPECT_EQ(oldest[1], "ev0\nfree\nev2\n");
    EXPECT_EQ(oldest[2], "v0\nfv\nv2\n");
    EXPECT_EQ(oldest[3], "S0\n\nS2\n") << "a free line leaves the other six columns an empty entry";
    EXPECT_EQ(oldest[8], "0.25\n\n1.50\n");
    const auto newest = DebugManager::logColumns(lines, true);
    EXPECT_EQ(newest[1], "ev2\nfree\nev0\n");
    EXPECT_EQ(newest[5], "M2\n\nM0\n");
    // The copy keeps tabs between the fields but drops the index and the trailing tab, and a free
    // line stays at three fields instead of being padded.
    EXPECT_EQ(DebugManager::logCopyText(lines),
              "1\tev0\tv0\tS0\tH0\tM0\t5\t6\t0.25\n2\tfree\tfv\n3\tev2\tv2\tS2\tH2\tM2\t7\t8\t1.50\n");
}

TEST(DebugManagerLogViewTest, DamagedAndEmptyLogsGiveRowsWithoutCrashing) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string eventColumn;
        std::string dayColumn;
        std::string copy;
    };
    // Missing fields are read as empty, so "garbage" still gives a row with two tabs. Eight pieces
    // are treated as a free line and lose all after the value, while the last case, with thirteen,
    // is a full line that keeps fields 1 to 9 and drops the 6 and 7 behind them.
    const std::vector<Case> cases = {
        {"an empty log", {}, "", "", ""},
        {"a line without tabs", {"garbage"}, "\n", "\n", "\t\t\n"},
        {"too few tabs for a free line", {"0\t1"}, "\n", "\n", "1\t\t\n"},
        {"eight pieces count as a free line", {"0\t1\te\tv\ts\th\tm\t3"}, "e\n", "\n", "1\te\tv\n"},
        {"extra tabs are left out", {"0\t1\te\tv\ts\th\tm\t3\t4\t5\t6\t7\t"}, "e\n", "5\n",
         "1\te\tv\ts\th\tm\t3\t4\t5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto columns = DebugManager::logColumns(c.lines, false);
        EXPECT_EQ(columns[1], c.eventColumn);
        EXPECT_EQ(columns[8], c.dayColumn);
        EXPECT_EQ(DebugManager::logCopyText(c.lines), c.copy);
    }
}

}  // namespace
}  // namespace tovinka::data
