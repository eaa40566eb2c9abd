/*
 * Checks the two text inputs of the runner: its list of options and its script of steps. Both
 * parsers hand back a result that tests false on bad input and put the reason in the caller's
 * error string, so a test looks at the result before it reads any field. A script comes in as one
 * string, and the file name passed beside it serves the error text, which starts its position as
 * in s.txt:2:.
 */
#include <gtest/gtest.h>

#include "platform/runner/CommandLine.h"
#include "platform/runner/Script.h"

namespace tovinka::platform {
namespace {

// A flag without a value stands beside options that take the next element as theirs. The 90 after
// --frames becomes a number, while ios:17.2 is kept as text for others to split.
TEST(CommandLineTest, ParsesEveryOption) {
    std::string error;
    auto line = CommandLine::parse(
        {"--headless", "--frames", "90",       "--seconds", "2.5",          "--script", "a.txt",
         "--storage",  "/tmp/s",   "--assets", "/tmp/a",    "--screenshot", "x.png",    "--device",
         "ios:17.2",   "--seed",   "7",        "--ad",      "failed",       "--server", "http://h"},
        error);
    // The fields below are read through the result, so a failed parse has to end the test here.
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(*line->frames, 90);
    EXPECT_DOUBLE_EQ(*line->seconds, 2.5);
    EXPECT_EQ(line->script, "a.txt");
    EXPECT_EQ(line->storage, "/tmp/s");
    EXPECT_EQ(line->assets, "/tmp/a");
    EXPECT_EQ(line->screenshot, "x.png");
    EXPECT_EQ(line->device, "ios:17.2");
    EXPECT_EQ(*line->seed, 7u);
    // This option fills a list, so a single --ad gives a list of one word.
    EXPECT_EQ(line->ads, std::vector<std::string>{"failed"});
    EXPECT_EQ(line->server, "http://h");
}

TEST(CommandLineTest, RejectsUnknownAndMalformedOptions) {
    // An unknown name, a missing value, and numbers that are negative, zero or not numeric are
    // refused alike.
    const std::vector<std::vector<std::string>> bad = {{"--fullscreen"},   {"--frames"},
                                                       {"--frames", "-3"}, {"--frames", "ten"},
                                                       {"--seconds", "0"}, {"--seed", "x"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(CommandLine::usage().find("wait-for @name"), std::string::npos);
}

TEST(ScriptTest, ParsesEveryCommand) {
    std::string error;
    auto script = Script::parse(
        "# demo\n\nwait 10\ntap 100 200\ntap @pop/agreeButton\ntap-if @close\npress 1 5 6\nmove 1 7 8\n"
        "release 1 7 8\nwait-for @start\nwait-for @start @pop/agreeButton 50\nexpect-log [Main] hello there\nsuspend\nresume\n"
        "advance-clock 3600\nad stopped\nscreenshot out.png\nquit\n",
        "demo.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->steps;
    ASSERT_EQ(s.size(), 16u);
    EXPECT_EQ(s[0].kind, ScriptStep::Kind::Wait);
    EXPECT_EQ(s[0].count, 10);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, ScriptStep::Kind::Tap);
    EXPECT_EQ(s[1].y, 200);
    EXPECT_EQ(s[2].kind, ScriptStep::Kind::TapName);
    // The @ marks a name and is dropped; the slash stays part of the name.
    EXPECT_EQ(s[2].text, "pop/agreeButton");
    EXPECT_EQ(s[3].kind, ScriptStep::Kind::TapIfName);
    EXPECT_EQ(s[4].finger, 1);
    // No number follows @start here, so the step gets the default of 300, while the next one
    // carries its own 50.
    EXPECT_EQ(s[7].count, 300);
    EXPECT_EQ(s[8].count, 50);
    EXPECT_EQ(s[8].names, (std::vector<std::string>{"start", "pop/agreeButton"}));
    EXPECT_EQ(s[7].names, (std::vector<std::string>{"start"}));
    // The text runs to the end of the line, spaces and brackets included.
    EXPECT_EQ(s[9].text, "[Main] hello there");
    EXPECT_EQ(s[12].seconds, 3600);
    EXPECT_EQ(s[13].text, "stopped");
    EXPECT_EQ(s[15].kind, ScriptStep::Kind::Quit);
}

TEST(ScriptTest, AnUnreadableLineNamesFileAndLine) {
    const char* bad[] = {"jump 3",
                         "wait",
                         "wait -1",
                         "tap 1",
                         "tap name",
                         "tap-if 1 2",
                         "press a 1 2",
                         "wait-for start",
                         "wait-for @a 0",
                         "wait-for @a 5 @b",
                         "wait-for @a 5 6",
                         "expect-log",
                         "suspend now",
                         "ad maybe",
                         "advance-clock soon",
                         "screenshot"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(Script::parse(std::string("wait 1\n") + line + "\n", "s.txt", error)) << line;
        EXPECT_NE(error.find("s.txt:2:"), std::string::npos) << error;
    }
}

TEST(ScriptTest, TypingAndTheTreeListingTakeTheirTextOrFile) {
    std::string error;
    // Blanks around the typed text are cut and the one inside it is kept.
    auto script = Script::parse("type  7F2L ZRH9 \ndump-tree tree.txt\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].kind, ScriptStep::Kind::Type);
    EXPECT_EQ(script->steps[0].text, "7F2L ZRH9");
    EXPECT_EQ(script->steps[1].kind, ScriptStep::Kind::DumpTree);
    EXPECT_EQ(script->steps[1].text, "tree.txt");
    // Blanks alone are no text to type, and a second word after the file name is refused.
    for (const char* line : {"type", "type   ", "dump-tree", "dump-tree a b"}) {
        EXPECT_FALSE(Script::parse(std::string(line) + "\n", "s.txt", error)) << line;
        EXPECT_NE(error.find("s.txt:1:"), std::string::npos) << error;
    }
    std::string parseError;
    auto line = CommandLine::parse({"--dump-tree", "t.txt"}, parseError);
    ASSERT_TRUE(line) << parseError;
    EXPECT_EQ(line->dumpTree, "t.txt");
    EXPECT_FALSE(CommandLine::parse({"--dump-tree"}, parseError));
}

}  // namespace
}  // namespace tovinka::platform
