/*
 * Tests a size-limited log file that moves its full contents to a ".1" file and starts afresh.
 * Each test opens a file with a small limit, writes lines of known length, closes it and compares
 * the lines in the current and the previous file. The sizes include the line break, so the
 * expected split can be worked out by hand.
 */
#include "platform/files/RotatingFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

// Line breaks are dropped. A file that does not exist gives an empty list, which the tests use to
// show that nothing was moved aside.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class RotatingFileTest : public ::testing::Test {
protected:
    // Declared before the paths because members are initialised in this order and both paths are
    // built from it.
    testing::TempFolder folder{"tovinka-rotating"};
    std::string path = folder.path() + "/t.log";
    std::string previous = path + ".1";
};

TEST_F(RotatingFileTest, ALineThatWouldPassTheLimitStartsAFreshFileKeepingOnlyThePreviousOne) {
    RotatingFile file;
    ASSERT_TRUE(file.open(path, 20));
    // Nine bytes a line with its break: two fit in 20, the third moves them aside.
    for (const char* line : {"line one", "line two", "line 333", "line 444", "line 555"}) file.writeLine(line);
    file.close();
    EXPECT_EQ(linesOf(path), (std::vector<std::string>{"line 555"}));
    EXPECT_EQ(linesOf(previous), (std::vector<std::string>{"line 333", "line 444"}));
    EXPECT_FALSE(fs::exists(path + ".2"));
}

TEST_F(RotatingFileTest, AnExistingFileIsAppendedToAndCountsTowardsTheLimit) {
    struct Case {
        std::string existing;
        std::vector<std::string> current;
        std::vector<std::string> moved;
    };
    const std::vector<Case> cases = {
        // Room for the new line: it joins the old one.
        {"old 1\n", {"old 1", "new 1"}, {}},
        // No room left beside the old lines: they move aside at the first new line.
        {"old 1\nold 2\n", {"new 1"}, {"old 1", "old 2"}},
        // A file already at its limit moves aside as it opens.
        {"old 1\nold 2\nold 3\n", {"new 1"}, {"old 1", "old 2", "old 3"}},
    };
    for (const Case& c : cases) {
        // Removes the ".1" file of the round before, which would otherwise be taken for this
        // round's result.
        folder.clear();
        std::ofstream(path) << c.existing;
        RotatingFile file;
        // The new line takes 6 bytes. With 6 already there the total is 12 and fits in 14; with 12
        // there it would be 18, so the old lines move first; 18 is over the limit before anything
        // is written.
        ASSERT_TRUE(file.open(path, 14));
        file.writeLine("new 1");
        file.close();
        EXPECT_EQ(linesOf(path), c.current) << c.existing;
        EXPECT_EQ(linesOf(previous), c.moved) << c.existing;
    }
}

TEST_F(RotatingFileTest, ALineLongerThanTheLimitIsKeptWholeInAFileOfItsOwn) {
    RotatingFile file;
    ASSERT_TRUE(file.open(path, 10));
    file.writeLine("short");
    // 33 bytes can never fit in 10, so the line is neither cut nor refused. It pushes "short"
    // aside, and "next" then pushes it aside, which is why "short" is in neither file at the end.
    file.writeLine("a line far longer than ten bytes");
    file.writeLine("next");
    file.close();
    EXPECT_EQ(linesOf(previous), (std::vector<std::string>{"a line far longer than ten bytes"}));
    EXPECT_EQ(linesOf(path), (std::vector<std::string>{"next"}));
}

TEST_F(RotatingFileTest, ALoweredLimitAppliesToTheNextLine) {
    RotatingFile file;
    ASSERT_TRUE(file.open(path, 1000));
    file.writeLine("first line");
    // Nothing moves yet, since the 11 bytes present are below 15. The next line needs 12 more, and
    // the total of 23 triggers the move.
    file.setLimit(15);
    file.writeLine("second line");
    file.close();
    EXPECT_EQ(linesOf(previous), (std::vector<std::string>{"first line"}));
    EXPECT_EQ(linesOf(path), (std::vector<std::string>{"second line"}));
}

TEST_F(RotatingFileTest, AFileThatCannotBeOpenedTakesNoLines) {
    RotatingFile file;
    // The folder is missing, and open does not create it. Writing afterwards is allowed and does
    // nothing.
    EXPECT_FALSE(file.open(folder.path() + "/missing/t.log", 100));
    EXPECT_FALSE(file.isOpen());
    file.writeLine("lost");
    EXPECT_FALSE(fs::exists(folder.path() + "/missing"));
}

}  // namespace
}  // namespace tovinka::platform
