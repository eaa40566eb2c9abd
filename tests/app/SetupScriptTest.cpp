/*
 * Runs scripts/setup in a real shell with a private bin folder first on PATH, so its package
 * commands reach small fake scripts and change nothing on the machine. Each test chooses the
 * fakes' behaviour through environment variables, then checks the exit code, the captured output
 * and the number of apt-get calls. The fakes keep their state in files in the test's folder,
 * because every call is a new process. SetUp has to write the fakes before setup() runs, and
 * TearDown removes the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// scripts/setup against stand-ins for dpkg-query, apt-get and sudo: every package is missing, and
// apt-get reports the package lock held for its first calls.
class SetupScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests apart when they run in parallel
        // processes or one after another in the same process.
        dir = fs::temp_directory_path() / ("tovinka-setup-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        tool("dpkg-query", "exit 1\n");
        // The fake sudo runs its arguments as they are, so "sudo apt-get" finds the fake apt-get
        // through PATH and needs no password.
        tool("sudo", "exec \"$@\"\n");
        // Each call raises the counter before it compares: with FAKE_LOCKED_CALLS=2, calls 1 and 2
        // exit with 100 and call 3 goes through.
        tool("apt-get",
             "calls=$(cat \"$FAKE_DIR/calls\" 2>/dev/null || echo 0)\n"
             "calls=$((calls + 1)); echo $calls > \"$FAKE_DIR/calls\"\n"
             "echo \"$*\" >> \"$FAKE_DIR/commands\"\n"
             "if [ \"$calls\" -le \"$FAKE_LOCKED_CALLS\" ]; then\n"
             "  echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)' >&2\n"
             "  echo 'E: Unable to lock directory /var/lib/apt/lists/' >&2\n"
             "  exit 100\n"
             "fi\n"
             "if [ -n \"$FAKE_OTHER_ERROR\" ]; then echo 'E: Unable to locate package nothing' >&2; exit 100; fi\n"
             "exit 0\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void tool(const std::string& name, const std::string& body) {
        const fs::path path = dir / "bin" / name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }

    int setup(const std::string& env) {
        const std::string command = "FAKE_DIR=" + dir.string() + " PATH=" + (dir / "bin").string() +
                                    ":/usr/bin:/bin TOVINKA_APT_LOCK_POLL=1 " + env + " bash " +
                                    TOVINKA_SOURCE_DIR + "/scripts/setup > " + (dir / "out.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(dir / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        // A shell ended by a signal has no exit code; -1 cannot equal a code that a test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int calls() {
        std::ifstream in(dir / "calls");
        // Stays 0 when the file does not exist, which means that apt-get was not called.
        int n = 0;
        in >> n;
        return n;
    }

    fs::path dir;
    std::string output;
};

TEST_F(SetupScriptTest, AHeldLockIsWaitedForAndThenTheInstallGoesOn) {
    EXPECT_EQ(setup("FAKE_LOCKED_CALLS=2 TOVINKA_APT_LOCK_TIMEOUT=30"), 0) << output;
    EXPECT_EQ(calls(), 4) << output;  // update twice refused, update, install
    EXPECT_NE(output.find("holds the package lock; waiting up to 30 s"), std::string::npos) << output;
    std::ifstream in(dir / "commands");
    std::stringstream commands;
    commands << in.rdbuf();
    EXPECT_NE(commands.str().find("install -y --no-install-recommends cmake"), std::string::npos);
}

TEST_F(SetupScriptTest, ALockHeldPastTheTimeOutEndsWithAClearMessage) {
    EXPECT_EQ(setup("FAKE_LOCKED_CALLS=1000 TOVINKA_APT_LOCK_TIMEOUT=2"), 1) << output;
    EXPECT_NE(output.find("still holds the package lock after 2 s"), std::string::npos) << output;
    EXPECT_NE(output.find("Could not get lock"), std::string::npos) << output;
    // A lower bound, since the number of polls that fit into two seconds depends on the machine.
    EXPECT_GE(calls(), 2);
}

TEST_F(SetupScriptTest, OtherFailuresAreNotWaitedFor) {
    // The fake's own exit code 100 is expected back from the script, unlike the 1 of a lock
    // time-out.
    EXPECT_EQ(setup("FAKE_LOCKED_CALLS=0 FAKE_OTHER_ERROR=1"), 100) << output;
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(output.find("waiting"), std::string::npos) << output;
    EXPECT_NE(output.find("Unable to locate package"), std::string::npos) << output;
}

}  // namespace
