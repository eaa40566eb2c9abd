/*
 * Checks the log's file, its history in memory and its echo to stderr. These settings belong to
 * the whole process, so a test that changes one puts it back before it ends. A log file is closed
 * before it is read, and the folder names carry the process id to keep runs at the same time
 * apart.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tovinka::platform {
namespace {

TEST(LogTest, EveryEntryIsOneLineInTheFileAndTheHistory) {
    auto path =
        std::filesystem::temp_directory_path() / ("tovinka-log-" + std::to_string(::getpid())) / "t.log";
    Log::setEchoToStderr(false);
    ASSERT_TRUE(Log::openFile(path.string()));
    Log::setFrameCounter([] { return 42LL; });
    Log::write("first");
    // Line breaks within an entry are written as backslash letters, so one write remains one line
    // of the file.
    Log::write("<html>\r\nfrom a server\nsecond line");
    // Takes the frame prefix away again; the later tests expect bare lines.
    Log::setFrameCounter(nullptr);
    Log::closeFile();
    Log::setEchoToStderr(true);
    std::ifstream in(path);
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "[frame 42] first");
    EXPECT_EQ(b, "[frame 42] <html>\\r\\nfrom a server\\nsecond line");
    EXPECT_FALSE(std::getline(in, c));
    EXPECT_TRUE(Log::contains("from a server\\nsecond"));
    std::filesystem::remove_all(path.parent_path());
}

// Buffers are reused from line to line: a long line after short ones, and a short one after it, each
// come back whole in the history.
TEST(LogTest, LongAndShortLinesThroughReusedBuffersStayWhole) {
    Log::setEchoToStderr(false);
    Log::clearHistory();
    const std::string longLine(5000, 'x');
    for (int round = 0; round < 3; ++round) {
        Log::write("short");
        Log::write(longLine + std::to_string(round));
        Log::clearHistory();
    }
    Log::write("after");
    Log::write(longLine);
    Log::setEchoToStderr(true);
    ASSERT_EQ(Log::history().size(), 2u);
    EXPECT_EQ(Log::history()[0], "after");
    EXPECT_EQ(Log::history()[1], longLine);
}

TEST(LogTest, AFullFileIsMovedAsideKeepingOnePreviousFile) {
    auto folder = std::filesystem::temp_directory_path() / ("tovinka-logcap-" + std::to_string(::getpid()));
    // An earlier run may have had the same process id, and its files would upset the checks below.
    std::filesystem::remove_all(folder);
    const auto path = folder / "t.log";
    Log::setEchoToStderr(false);
    // The 25 lines come to 490 bytes with their line ends, so a limit of 100 moves the file aside
    // several times. Each move has to replace the previous .1 file instead of starting a .2.
    Log::setFileLimit(100);
    ASSERT_TRUE(Log::openFile(path.string()));
    for (int i = 0; i < 25; ++i) Log::write("line " + std::to_string(i) + " of the soak");
    Log::closeFile();
    Log::setFileLimit(Log::kDefaultFileLimit);
    Log::setEchoToStderr(true);

    EXPECT_LE(std::filesystem::file_size(path), 100u);
    EXPECT_LE(std::filesystem::file_size(path.string() + ".1"), 100u);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".2"));
    std::ifstream current(path);
    std::string last, line;
    while (std::getline(current, line)) last = line;
    EXPECT_EQ(last, "line 24 of the soak");
    std::filesystem::remove_all(folder);
}

TEST(LogTest, StderrHearsWarningsAndErrorsWhileTheFileHearsEverything) {
    auto path =
        std::filesystem::temp_directory_path() / ("tovinka-loglevel-" + std::to_string(::getpid())) / "t.log";
    ASSERT_TRUE(Log::openFile(path.string()));
    struct Case {
        bool verbose;
        std::string expected;
    };
    // Plain entries reach stderr only when verbose is on. The file takes three lines in both
    // passes, six in all.
    for (const Case& c : {Case{false, "careful\nbroken\n"}, Case{true, "note\ncareful\nbroken\n"}}) {
        Log::setVerbose(c.verbose);
        ::testing::internal::CaptureStderr();
        Log::write("note");
        Log::warning("careful");
        Log::error("broken");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected) << "verbose " << c.verbose;
    }
    Log::setVerbose(false);
    Log::closeFile();
    std::ifstream in(path);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(file, "note\ncareful\nbroken\nnote\ncareful\nbroken\n");
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace tovinka::platform
