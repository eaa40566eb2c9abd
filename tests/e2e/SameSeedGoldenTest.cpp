// Same-seed runs against files written by an earlier build: the full farm's model state after a long
// run, a seeded headless game's save database and the screenshots of screens whose look is settled.
// Speed work must leave all of them byte for byte as they were. A change that is meant to alter them
// writes new files with:
//     TOVINKA_UPDATE_GOLDENS=1 build/debug/test_e2e --gtest_filter='SameSeedGolden*'
// and the new files are committed with it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "support/FullFarm.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {
namespace {

const std::filesystem::path kGoldenDir = std::filesystem::path(TOVINKA_SOURCE_DIR) / "tests/e2e/golden";

bool updating() {
    const char* flag = std::getenv("TOVINKA_UPDATE_GOLDENS");
    return flag && std::string(flag) == "1";
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares `actual` with the golden file, or writes it when goldens are being updated. Text goldens
// report the first differing line, which says what moved.
void expectGolden(const std::string& name, const std::string& actual) {
    const auto path = kGoldenDir / name;
    if (updating()) {
        std::filesystem::create_directories(kGoldenDir);
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path))
        << path << " is missing; write it with TOVINKA_UPDATE_GOLDENS=1";
    const std::string expected = readFile(path);
    if (expected == actual) return;
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE;
    int line = 1;
    while (std::getline(e, lineE)) {
        if (!std::getline(a, lineA) || lineA != lineE) break;
        ++line;
    }
    ADD_FAILURE() << name << " differs from its golden file first at line " << line << ":\n  golden: "
                  << lineE.substr(0, 300) << "\n  now:    " << lineA.substr(0, 300);
}

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Every value the full farm's frames move, one line per flock member and token.
std::string modelState(const FullFarm& farm) {
    std::ostringstream out;
    out << "money " << number(farm.pro->money()) << "\nstones " << farm.pro->rainbowStone() << "\nsold "
        << farm.pro->records().total(Total::FactoryProcessed) << "\n";
    for (const auto& sheep : farm.field->allSheep) {
        out << "sheep " << number(sheep->x) << ' ' << number(sheep->y) << ' ' << sheep->pose << ' '
            << sheep->currentDirection() << ' ' << sheep->isGrown << ' ' << sheep->locationNo << "\n";
    }
    for (const auto& wool : farm.field->allWools) {
        out << "token " << number(wool->x) << ' ' << number(wool->y) << ' ' << wool->pose << ' '
            << wool->productType << ' ' << wool->factoryNo << "\n";
    }
    return out.str();
}

// Every row of every table of a save database, in key order; dates, times and epoch stamps in seconds
// or milliseconds (which follow the host's clock) are masked.
std::string saveRows(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    std::ostringstream out;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return "cannot open " + db.string();
    }
    std::vector<std::string> tables;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    const std::regex stamp(
        R"(\d{4}-\d\d-\d\d([ T]\d\d:\d\d:\d\d(\.\d+)?)?|\b1[6-9]\d{8}(\d{3})?(\.\d+)?\b)");
    for (const auto& table : tables) {
        out << "[" << table << "]\n";
        const std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY 1";
        sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                std::string value = text ? reinterpret_cast<const char*>(text) : "NULL";
                out << (c ? "\t" : "") << std::regex_replace(value, stamp, "<date>");
            }
            out << "\n";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return out.str();
}

TEST(SameSeedGoldenModelTest, FullFarmWithWorkshopsEndsAsBefore) {
    FullFarm farm(true, 0);
    farm.frames(9000);
    ASSERT_GT(farm.pro->records().total(Total::FactoryProcessed), 0u) << "the workshops sold nothing";
    expectGolden("full_farm_model.txt", modelState(farm));
}

class SameSeedGoldenPlayTest : public PlayScriptTest {};

// A new game through the opening tutorial and a while on the farm; the clock of a headless run follows
// its frames, so everything but the dates repeats.
TEST_F(SameSeedGoldenPlayTest, SeededGameSavesAndDrawsAsBefore) {
    ASSERT_EQ(play(pastConsentScript() + "screenshot " + (dir / "title.png").string() +
                   "\ntap @startButton\n" + openingTutorialScript() +
                   "wait-for @captureButton 600\nwait 3000\nquit\n"),
              0)
        << output;
    expectGolden("seeded_game_save.txt", saveRows(dir / "storage" / "tovinkaDB.db"));
    expectGolden("title.png", readFile(dir / "title.png"));
}

}  // namespace
}  // namespace tovinka::testing
