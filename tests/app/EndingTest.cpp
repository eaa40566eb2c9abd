/*
 * Runs the real game executable in a child process, ends it from outside and checks that it saved
 * and left on its own. start() forks the game, playsTheTitle() polls its log until the title is
 * up, and the test then sends a signal, closes the window or takes the display away. The evidence
 * is the exit status, the order of three lines in the log and a value read from the save file with
 * the sqlite3 tool. Each case works in a folder of its own, which holds the log, the save and the
 * game's stderr.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using tovinka::testing::VirtualDisplay;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stored text of a key in a save file; empty when there is none.
std::string savedValue(const fs::path& save, const std::string& key) {
    // The tool's complaints are dropped, so a missing save or table also reads as empty.
    const std::string command = "sqlite3 " + save.string() +
                                " \"SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'\" 2>/dev/null";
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

// Every way the game is ended from outside while it plays: each saves as a suspend does, then the game
// ends by itself with code 0.
struct Ending {
    // Serves as the test's name and as part of its folder's name, so it must be unique and keep to
    // letters and digits.
    const char* name;
    bool window;
    int signal;  // 0: the window is closed or its display goes away
    // Looked at only when `signal` is 0.
    bool displayLost;
    const char* heard;  // the log line that says the game heard the ending
};

class EndingTest : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovinka-ending-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the game on its own storage folder, windowed on `display` when given.
    pid_t start(const VirtualDisplay* display) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (display) {
                // Set after the fork, so the test process keeps its own environment.
                setenv("DISPLAY", display->name().c_str(), 1);
                setenv("SDL_VIDEODRIVER", "x11", 1);
            }
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string out = (dir / "out.txt").string();
            const std::string storage = (dir / "s").string();
            const std::string exe = std::string(TOVINKA_BINARY_DIR) + "/tovinka";
            // The game's stderr goes to a file that the test prints when the title never starts.
            if (!freopen(out.c_str(), "w", stderr)) _exit(126);
            if (display) {
                execl(exe.c_str(), "tovinka", "--storage", storage.c_str(), static_cast<char*>(nullptr));
            } else {
                // The time limit is set very high so that the signal is what ends the run.
                execl(exe.c_str(), "tovinka", "--headless", "--seconds", "1000000", "--storage", storage.c_str(),
                      static_cast<char*>(nullptr));
            }
            // execl returns only when it fails. _exit leaves without running the exit handlers
            // copied from the test process.
            _exit(127);
        }
        return pid;
    }
    // Waits until the title has started (the log says so) or the game has ended; whether it plays.
    bool playsTheTitle(pid_t pid, int& status) {
        const fs::path log = dir / "s" / "logs" / "tovinka.log";
        while (readAll(log).find("TitleScene._start()") == std::string::npos) {
            // A pid returned here means the child is already reaped and `status` filled, so it
            // must not be waited for again.
            if (waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    fs::path dir;
};

TEST_P(EndingTest, TheGameSavesAsOnSuspendThenEndsByItself) {
    const Ending& ending = GetParam();
    std::optional<VirtualDisplay> display;
    if (ending.window) {
        display.emplace();
        if (!display->running()) GTEST_SKIP() << "Xvfb is not installed";
    }
    const pid_t pid = start(display ? &*display : nullptr);
    int status = 0;
    ASSERT_TRUE(playsTheTitle(pid, status)) << readAll(dir / "out.txt");
    const fs::path save = dir / "s" / "tovinkaDB.db";

    if (ending.signal != 0) {
        kill(pid, ending.signal);
    } else if (ending.displayLost) {
        display->kill();
    } else {
        // The window manager's close button; the window may not be mapped yet at the first try.
        while (!tovinka::testing::closeGameWindow(display->name())) {
            // 0 means still running; without this check a game that died early would keep the loop
            // going for ever.
            ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended before its window was closed";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string log = readAll(dir / "s" / "logs" / "tovinka.log");
    const std::string tail = log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    // A signal left to its default action would kill the process, and WIFEXITED would be false.
    ASSERT_TRUE(WIFEXITED(status)) << "the game must end by itself, not by the ending: " << tail;
    EXPECT_EQ(WEXITSTATUS(status), 0) << tail;
    const size_t heard = log.find(ending.heard);
    const size_t suspended = log.find("アプリ中断");
    const size_t ended = log.find("exit() @ アプリを終了します。");
    // npos is the largest size_t, so a missing line could pass as "later" in the comparisons below
    // unless it is ruled out first.
    ASSERT_NE(heard, std::string::npos) << tail;
    ASSERT_NE(suspended, std::string::npos) << tail;
    ASSERT_NE(ended, std::string::npos) << tail;
    EXPECT_LT(heard, suspended) << "the suspend's save comes from the ending";
    EXPECT_LT(suspended, ended);
    EXPECT_NE(savedValue(save, "lastAppData"), "") << "the suspend time saved before the end";
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest,
                         ::testing::Values(
                             Ending{"SIGTERM", false, SIGTERM, false, "asks the app to end (SIGTERM)"},
                             Ending{"SIGINT", false, SIGINT, false, "asks the app to end (SIGINT)"},
                             Ending{"SIGHUP", false, SIGHUP, false, "asks the app to end (SIGHUP)"},
                             Ending{"SIGQUIT", false, SIGQUIT, false, "asks the app to end (SIGQUIT)"},
                             Ending{"WindowClose", true, 0, false, "the window is closed"},
                             Ending{"DisplayLost", true, 0, true, "the display connection is lost"}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
