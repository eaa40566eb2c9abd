/*
 * Drives the built game executable from the shell and judges it by exit code, terminal output and
 * the files it leaves. runGame() runs one command line to its end; the fixture gives each test a
 * fresh folder, with write() for input files and storage() for the game's storage path. The tests
 * cover the exit codes 0, 2, 3 and 4, the log file, the screenshot and the behaviour on a storage
 * folder that refuses writes. The read-only test runs the game three times on the same storage,
 * each run building on what the last one left.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    // -1 stands for no exit code at all: the pipe did not open or the command did not exit
    // normally.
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
        // Process id and test name keep tests that run side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("tovinka-exe-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The folder goes even after a failed check, so whatever explains a failure has to be in its
    // message.
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the game is started.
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
    EXPECT_NE(run.output.find("--verbose"), std::string::npos);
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
        // Appending the storage option means the bare --frames is followed by --storage, not by
        // the end of the line: another option must not be taken as its value.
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
        // A number per case gives each its own copy of the test assets, so the first fault cannot
        // show up in the second run.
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
    // The first step passes; the second waits for a name made up for this test, and the message
    // must quote it with file and line.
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
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_TRUE(fs::exists(dir / "storage" / "logs" / "tovinka.log"));
}

TEST_F(ExecutableTest, ALogLeftOverTheCapIsMovedAsideAtStart) {
    const fs::path log = dir / "storage" / "logs" / "tovinka.log";
    fs::create_directories(log.parent_path());
    {
        std::ofstream big(log, std::ios::binary);
        // 99 characters and a line break make 100 bytes, and 60000 such lines make 6000000, above
        // the 5 << 20 = 5242880 bytes checked below.
        const std::string line(99, 'x');
        for (int i = 0; i < 60000; ++i) big << line << "\n";
    }
    GameRun run = runGame("--headless --frames 10 --storage " + storage());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LT(fs::file_size(log), 5u << 20);
    EXPECT_GT(fs::file_size(log), 0u);
    // The exact size shows that the old log was moved whole, with nothing of the new run appended.
    EXPECT_EQ(fs::file_size(log.string() + ".1"), 6000000u);
}

TEST_F(ExecutableTest, TheTerminalShowsWarningsAndErrorsOnlyUnlessVerbose) {
    GameRun quiet = runGame("--headless --frames 120 --storage " + storage());
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    std::ifstream in(dir / "storage" / "logs" / "tovinka.log");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("TitleScene._start()"), std::string::npos) << "the file keeps the whole developer log";
    // The same line is looked for in the file and on the terminal: present in one and absent from
    // the other, it shows that the terminal is filtered and not that the line is no longer
    // written.
    EXPECT_EQ(quiet.output.find("TitleScene._start()"), std::string::npos) << quiet.output;
    std::istringstream lines(quiet.output);
    // Terminal lines that begin with "[frame " are taken as the game's own; each must stand word
    // for word in the log.
    for (std::string line; std::getline(lines, line);) {
        // The sanitizers' own report follows the game's lines.
        if (line.rfind("[frame ", 0) != 0) continue;
        EXPECT_NE(log.find(line), std::string::npos) << "a terminal line the log file lacks: " << line;
    }

    GameRun verbose = runGame("--headless --frames 120 --verbose --storage " + storage());
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("TitleScene._start()"), std::string::npos);

    // A warning reaches the terminal: here the log file cannot be opened, its folder being a file.
    const std::string blocked = (dir / "blocked").string();
    write("blocked/logs", "not a folder");
    GameRun warned = runGame("--headless --frames 30 --storage " + blocked);
    EXPECT_EQ(warned.exitCode, 0) << warned.output;
    EXPECT_NE(warned.output.find("cannot open the log file"), std::string::npos) << warned.output;
}

TEST_F(ExecutableTest, AMissingOrUnreadableMasterDatabaseEndsWithExitCodeFourAndTheReason) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "is missing"},
        {"unreadable", "these bytes are no database, though the file has the master's name", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path assets = dir / (std::string("assets-") + c.name);
        fs::copy(TOVINKA_TEST_ASSETS, assets, fs::copy_options::recursive);
        // The copy brings the real master database along; it is removed for both cases, then
        // replaced by junk bytes in the second.
        fs::remove(assets / "tovinkaDB_Master.db");
        // write() takes a path below `dir`, so the full path is turned into one:
        // "assets-unreadable/tovinkaDB_Master.db".
        if (c.bytes) write(fs::relative(assets / "tovinkaDB_Master.db", dir).string(), c.bytes);
        GameRun run = runGame("--headless --frames 60 --assets " + assets.string() + " --storage " +
                              (dir / (std::string("storage-") + c.name)).string());
        EXPECT_EQ(run.exitCode, 4) << run.output;
        EXPECT_NE(run.output.find("tovinka: the start-up cannot continue: the master database"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

// The stored text of a key in a save file; empty when there is none.
std::string savedValue(const fs::path& save, const std::string& key) {
    // The sqlite3 tool's own errors are dropped, so a missing save, table or tool reads the same
    // as a missing key. A check for an empty value therefore means something only once a filled
    // one has been read from the same save.
    std::string command = "sqlite3 " + save.string() + " \"SELECT value FROM etc_data_tovinka WHERE key = '" +
                          key + "'\" 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST_F(ExecutableTest, AReadOnlyStorageFolderShowsTheWriteFailedPanelAndKeepsTheSave) {
    GameRun first = runGame("--headless --frames 200 --storage " + storage());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const fs::path save = dir / "storage" / "tovinkaDB.db";
    const std::string installed = savedValue(save, "install_date_label");
    ASSERT_NE(installed, "");
    // The first run's end saved its suspend time; without it the save shows whether a later run wrote one.
    ASSERT_EQ(std::system(("sqlite3 " + save.string() +
                           " \"DELETE FROM etc_data_tovinka WHERE key = 'lastAppData'\"").c_str()),
              0);
    // Makes sure the delete took effect; a left-over value would spoil the check after the
    // read-only run.
    ASSERT_EQ(savedValue(save, "lastAppData"), "");
    // A read-only view of the folder in a mount namespace of the run's own, so that root cannot write
    // it either.
    const std::string folder = storage();
    // The quit suspends the game first, which saves the suspend time: a write the folder refuses.
    const std::string quit = write("quit.txt", "wait 30\nquit\n");
    GameRun readOnly;
    {
        // unshare -m gives the command its own mount table, so the read-only mount is seen by this
        // run alone and vanishes with it. The folder is first bound onto itself because only a
        // mount point can be remounted read-only. The && chain keeps the game from starting when a
        // mount fails.
        std::string command = "unshare -m sh -c 'mount --bind " + folder + " " + folder +
                              " && mount -o remount,bind,ro " + folder + " && " + std::string(TOVINKA_BINARY_DIR) +
                              "/tovinka --headless --script " + quit + " --storage " + folder + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) readOnly.output.append(buffer, n);
        const int status = pclose(pipe);
        readOnly.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A refused mount prints a message with "mount:" in it, and then the game never ran.
    if (readOnly.output.find("mount:") != std::string::npos) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(readOnly.exitCode, 0) << readOnly.output;
    EXPECT_NE(readOnly.output.find("エラーパネル: 書き込み失敗"), std::string::npos) << readOnly.output;
    EXPECT_EQ(readOnly.output.find("エラーパネル: SQL"), std::string::npos) << readOnly.output;
    EXPECT_EQ(savedValue(save, "install_date_label"), installed);
    EXPECT_EQ(savedValue(save, "lastAppData"), "");
    // Same script and folder, now writable: the suspend time appearing here shows that its absence
    // above came from the refused write and not from the script.
    GameRun after = runGame("--headless --script " + quit + " --storage " + storage());
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_EQ(after.output.find("エラーパネル"), std::string::npos) << after.output;
    EXPECT_EQ(savedValue(save, "install_date_label"), installed);
    EXPECT_NE(savedValue(save, "lastAppData"), "");
}

}  // namespace
