#include <sstream>
#include <string>
#include <vector>

#include "SeededPlayFixture.h"

namespace tovinka::testing {
namespace {

// How a headless run ends by itself: each ending closes the app as its window's close would, so the
// save afterwards holds what the run had reached.
class RunEndingPlayTest : public SeededPlayTest {
protected:
    static constexpr const char* kDumpRule = "============== SAVED DATA ==============";
    // The money of the last save the run's log shows ("money: " of a saved-data dump, which opens and
    // closes with the same rule), or empty.
    static std::string lastSavedMoney(const std::string& log) {
        const size_t close = log.rfind(kDumpRule);
        if (close == std::string::npos || close == 0) return "";
        const size_t open = log.rfind(kDumpRule, close - 1);
        if (open == std::string::npos) return "";
        const size_t money = log.find("] money: ", open);
        if (money == std::string::npos || money > close) return "";
        const size_t end = log.find(',', money);
        return log.substr(money + 9, end - money - 9);
    }
    static size_t rows(const std::string& list) {
        std::istringstream lines(list);
        size_t n = 0;
        for (std::string line; std::getline(lines, line);) n += !line.empty();
        return n;
    }
};

TEST_F(RunEndingPlayTest, EveryEndingOfAHeadlessRunSavesTheRunsLastMoneyAndSheep) {
    seedSave({{"money", "1000"}});
    const size_t sheep = rows(saved("fieldSheepDataList"));
    ASSERT_GT(sheep, 0u);
    struct Case {
        const char* name;
        std::string last;   // the script's last line
        std::string extra;  // options of the run
    };
    const std::vector<Case> cases = {
        {"the script's end", "", ""},
        {"quit", "quit\n", ""},
        {"--frames", "", "--frames 2400"},
        {"--seconds", "", "--seconds 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string storage = std::string("run-") + std::to_string(&c - cases.data());
        copyStorage("storage", storage);
        ASSERT_EQ(play(phoneToFarm() + "wait 900\n" + c.last, c.extra + " --verbose", storage), 0) << output;
        // The farm earned after it was entered, and the save holds the money of the run's very end.
        const size_t closed = output.rfind("[MainShori] アプリ中断");
        ASSERT_NE(closed, std::string::npos) << "the run ended without closing the app";
        const std::string money = lastSavedMoney(output);
        ASSERT_LT(closed, output.rfind(kDumpRule)) << "no save after the close";
        ASSERT_NE(money, "") << "no money in the last save's dump";
        EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'money'", storage), money);
        EXPECT_GT(std::stod(money), 1000.0) << "the run's earnings are saved";
        EXPECT_NE(query("SELECT value FROM etc_data_tovinka WHERE key = 'lastAppData'", storage), "");
        EXPECT_EQ(rows(query("SELECT value FROM etc_data_tovinka WHERE key = 'fieldSheepDataList'", storage)),
                  sheep);
    }
}

}  // namespace
}  // namespace tovinka::testing
