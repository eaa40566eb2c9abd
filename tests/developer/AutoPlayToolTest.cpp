/*
 * Runs the tovinka-autoplay program through the shell and checks its exit code, its messages and
 * the CSV, log and chart files it writes. The fixture gives each test a fresh folder, and run()
 * leaves the program's text in output for the checks that follow. The tables are cut into rows and
 * cells by split(), so that tests can follow the economy day by day and the order of events in the
 * log. One test also runs the game itself, to obtain a real save.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs of the auto-play runner in a temporary folder.
class AutoPlayToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovinka-autoplay-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Blocks until the program ends. Standard output and error go to one file that each run
    // overwrites, so output holds the latest run alone. The result is the exit code, or -1 when
    // there was no normal exit.
    int run(const std::string& args) {
        const std::string command = std::string(TOVINKA_BINARY_DIR) + "/tovinka-autoplay " + args + " > " +
                                    (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        output = read(dir / "out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Binary mode keeps every byte, so the PNG and the save can be compared as well as text. A
    // missing file reads as empty.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Empty cells are kept: "a,,b" gives three cells and a trailing separator adds an empty last
    // one. A final line break adds no row, and empty text gives no rows. Quotes have no special
    // meaning.
    static std::vector<std::vector<std::string>> split(const std::string& text, char separator) {
        std::vector<std::vector<std::string>> rows;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells(1);
            for (char c : line) {
                if (c == separator) {
                    cells.emplace_back();
                } else {
                    cells.back() += c;
                }
            }
            rows.push_back(cells);
        }
        return rows;
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    fs::path dir;
    std::string output;
};

TEST_F(AutoPlayToolTest, ThirtyDaysWithOneSeedGiveIdenticalFilesAndTheEconomyGrows) {
    // Two runs with the same seed differ in their file names alone, so any difference in content
    // comes from something the seed does not control.
    for (const char* run_ : {"a", "b"}) {
        const std::string r(run_);
        // path("") ends in a slash, so adding the run's letter gives names such as a.csv inside
        // the test's folder.
        ASSERT_EQ(run("--days 30 --seed 5 --quiet --csv " + path("") + r + ".csv --log " + path("") + r +
                      ".log --chart " + path("") + r + ".png"),
                  0)
            << output;
    }
    const std::string csv = read(dir / "a.csv");
    EXPECT_EQ(csv, read(dir / "b.csv"));
    EXPECT_EQ(read(dir / "a.log"), read(dir / "b.log"));
    // Two empty logs would also be equal, so the comparison above needs this check.
    EXPECT_FALSE(read(dir / "a.log").empty()) << "the balance log was on for the run";
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(read(dir / "a.png").substr(1, 3), "PNG");

    const auto rows = split(csv, ',');
    ASSERT_EQ(rows.size(), 31u) << "a header row and one row a day";
    EXPECT_EQ(rows[0][0], "day");
    EXPECT_EQ(rows[0][1], "money");
    EXPECT_EQ(rows[0][2], "salesPerDay");
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), rows[0].size());
        // Days count from 0, so row 1 is day 0 and row 30 is day 29.
        EXPECT_EQ(rows[i][0], std::to_string(i - 1));
        for (const std::string& cell : rows[i]) {
            size_t used = 0;
            // stod stops at the first character it cannot use: for "12x" it reports 2 used of 3,
            // which fails the next check. A cell without a leading number makes it throw, which
            // fails the test.
            std::stod(cell, &used);
            EXPECT_EQ(used, cell.size()) << "a plain number: " << cell;
        }
    }
    EXPECT_GT(std::stod(rows.back()[2]), std::stod(rows[1][2])) << "sales per day grow";
    EXPECT_GT(std::stod(rows.back()[1]) + std::stod(rows.back()[2]), std::stod(rows[1][1])) << "money grows";
    EXPECT_NE(output.find("end after 30 days"), std::string::npos) << output;
}

TEST_F(AutoPlayToolTest, LateAreasComeOnlyAfterAHundredKindsAndLandmarksOnlyAfterTheExpansion) {
    // The mid-game preset stands at 99 kinds, 16 areas and no expansion.
    ASSERT_EQ(run("--preset ed1 --days 12 --seed 2 --quiet --log " + path("log.txt")), 0) << output;
    const auto lines = split(read(dir / "log.txt"), '\t');
    // Both flags are set as the lines go by, so each check sees what happened earlier in the log
    // and the order of lines is what is tested.
    bool expanded = false, lateArea = false;
    for (const auto& line : lines) {
        ASSERT_GE(line.size(), 3u);
        const std::string& event = line[1];
        if (event == "100種類以上捕獲★★★") expanded = true;
        // rfind with position 0 matches at the start of the string alone, so this is a prefix
        // test.
        if (event.rfind("捕獲エリア解放", 0) == 0) {
            ASSERT_EQ(line.size(), 9u);
            // substr counts bytes, so this skips one three-byte UTF-8 character in front of the
            // area number.
            const int area = std::stoi(line[2].substr(3));
            if (area >= 17) {
                lateArea = true;
                EXPECT_GE(std::stoi(line[7]), 100) << "area " << area << " with fewer than 100 kinds";
            }
        }
        if (event.rfind("建物強化", 0) == 0 || event.rfind("▲建物GUP", 0) == 0) {
            EXPECT_TRUE(expanded) << event << " before the expansion";
        }
    }
    // Without the expansion and a late area in the log, the checks in the loop could pass without
    // having tested anything.
    EXPECT_TRUE(expanded) << "the 100th kind was caught";
    EXPECT_TRUE(lateArea) << "an area from 17 on was bought";
}

TEST_F(AutoPlayToolTest, BadInputEndsWithExitCodeTwoAndAMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"--preset ed9", "unknown preset ed9"},
        {"--save /no/such/save.db", "the save /no/such/save.db is missing"},
        {"--days 0", "--days takes a whole number"},
        {"--days -3", "--days takes a whole number"},
        {"--days ten", "--days takes a whole number"},
        {"--days", "--days needs a value"},
        {"--seed x", "--seed takes a whole number"},
        {"--frobnicate 1", "unknown option --frobnicate"},
        {"--preset ed1 --save " + std::string(TOVINKA_SOURCE_DIR) + "/CMakeLists.txt",
         "cannot be used together"},
    };
    for (const Case& c : cases) {
        // Adds the arguments to a failure message, since the cases share the same lines.
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

TEST_F(AutoPlayToolTest, ASaveIsPlayedOnACopyAndNeverWritten) {
    // A save made by a first run of the runner is not possible (its folder is scratch), so the game makes
    // one.
    const std::string storage = path("storage");
    const std::string game = std::string(TOVINKA_BINARY_DIR) +
                             "/tovinka --headless --seed 3 --frames 300 --storage " + storage + " > " +
                             path("game.txt") + " 2>&1";
    // The game has to finish before its save is read; otherwise the copy in before could be
    // incomplete.
    ASSERT_EQ(std::system(game.c_str()), 0) << read(dir / "game.txt");
    const fs::path save = dir / "storage" / "tovinkaDB.db";
    ASSERT_TRUE(fs::exists(save));
    // The whole file is kept in memory, so the later comparison notices a change of a single byte.
    const std::string before = read(save);
    ASSERT_EQ(run("--save " + save.string() + " --days 3 --quiet --csv " + path("s.csv")), 0) << output;
    EXPECT_EQ(read(save), before) << "the given save is untouched";
    // Three days give three rows plus the header.
    EXPECT_EQ(split(read(dir / "s.csv"), ',').size(), 4u);
}

}  // namespace
