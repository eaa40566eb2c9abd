#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Runs the game executable headless with the arguments; output is stdout and stderr together.
GameRun runGame(const std::string& args) {
    std::string command = std::string(TOVINKA_BINARY_DIR) + "/tovinka " + args + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovinka-exe-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string storage() const { return (dir / "storage").string(); }

    fs::path dir;
};

TEST_F(ExecutableTest, HelpListsOptionsAndScriptCommands) {
    GameRun run = runGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
    EXPECT_NE(run.output.find("wait-for @name"), std::string::npos);
}

TEST_F(ExecutableTest, BadInputEndsWithExitCodeTwoAndSaysWhatAndWhere) {
    std::string badArt = (dir / "badassets").string();
    write("badassets/art/broken.json", "{ \"symbols\": { \"A\": { \"colour\": 1 } } }");
    std::string badScript = write("bad.txt", "wait 1\njump 3\n");
    struct Case {
        std::string args;
        std::string expected;
    } cases[] = {
        {"--headless --frobnicate", "unknown option \"--frobnicate\""},
        {"--headless --frames", "needs a value"},
        {"--headless --assets " + (dir / "nowhere").string(), "assets folder"},
        {"--headless --assets " + badArt, "broken.json"},
        {"--headless --script " + (dir / "missing.txt").string(), "cannot read the script"},
        {"--headless --script " + badScript, "bad.txt:2"},
        {"--headless --device amiga:1", "unknown device"},
    };
    for (const auto& c : cases) {
        GameRun run = runGame(c.args + " --storage " + storage());
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(ExecutableTest, ACatalogueWithALoopOrAnAbsurdSizeEndsWithExitCodeTwoNamingTheSymbol) {
    struct Case {
        std::string json;
        std::string expected;
    } cases[] = {
        {R"({"symbols": {"Ring": {"children": [{"symbol": "Link"}]}, "Link": {"children": [{"symbol": "Ring"}]}}})",
         "symbol \"Link\" contains itself (Link > Ring > Link)"},
        {R"({"symbols": {"Endless": {"frames": 2147483647}}})", "Endless.frames"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string assets = (dir / ("assets" + std::to_string(++n))).string();
        fs::copy(TOVINKA_TEST_ASSETS, assets, fs::copy_options::recursive);
        write("assets" + std::to_string(n) + "/art/zz_fault.json", c.json);
        GameRun run = runGame("--headless --frames 5 --assets " + assets + " --storage " + storage());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("zz_fault.json"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

TEST_F(ExecutableTest, AFailedScriptStepEndsWithExitCodeThreeNamingTheStep) {
    std::string script = write("s.txt", "wait 2\nwait-for @noSuchThing 10\n");
    GameRun run = runGame("--headless --storage " + storage() + " --script " + script);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("s.txt:2: step \"wait-for @noSuchThing 10\" failed"), std::string::npos)
        << run.output;
}

TEST_F(ExecutableTest, AHeadlessRunWritesAScreenshotAndALog) {
    std::string shot = (dir / "shot.png").string();
    GameRun run = runGame("--headless --frames 20 --storage " + storage() + " --screenshot " + shot);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_TRUE(fs::exists(dir / "storage" / "logs" / "tovinka.log"));
}

TEST_F(ExecutableTest, ALogLeftOverTheCapIsMovedAsideAtStart) {
    const fs::path log = dir / "storage" / "logs" / "tovinka.log";
    fs::create_directories(log.parent_path());
    {
        std::ofstream big(log, std::ios::binary);
        const std::string line(99, 'x');
        for (int i = 0; i < 60000; ++i) big << line << "\n";
    }
    GameRun run = runGame("--headless --frames 10 --storage " + storage());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LT(fs::file_size(log), 5u << 20);
    EXPECT_GT(fs::file_size(log), 0u);
    EXPECT_EQ(fs::file_size(log.string() + ".1"), 6000000u);
}

}  // namespace
