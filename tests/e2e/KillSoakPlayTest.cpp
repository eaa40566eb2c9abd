#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "SeededPlayFixture.h"

namespace tovinka::testing {
namespace {

namespace fs = std::filesystem;

// One minute of play in frames at the game's 30 frames a second.
constexpr long long kMinuteOfFrames = 60 * 30;

// What a run's developer log says about its saves: frame numbers from the headless "[frame N] " prefix.
struct RunLog {
    long long lastFrame = -1;      // the last frame the run logged before it was killed
    long long lastSavePoint = -1;  // the last frame that saved, or found nothing to save
    std::string savedMoney;        // the money of the last save, empty when none

    explicit RunLog(const std::string& text) {
        std::istringstream lines(text);
        bool inDump = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("[frame ", 0) != 0 || line.find("] ") == std::string::npos) continue;
            const long long frame = std::stoll(line.substr(7, line.find(']') - 7));
            lastFrame = frame;
            const std::string text = line.substr(line.find("] ") + 2);
            // A saved-data dump opens and closes with the same rule.
            if (text == "============== SAVED DATA ==============") {
                inDump = !inDump;
                lastSavePoint = frame;
            } else if (text.rfind("PlaySaver: nothing changed", 0) == 0) {
                lastSavePoint = frame;
            } else if (inDump && text.rfind("money: ", 0) == 0 && text.find(',') != std::string::npos) {
                savedMoney = text.substr(7, text.find(',') - 7);
            }
        }
    }
};

class KillSoakPlayTest : public SeededPlayTest {
protected:
    static size_t rows(const std::string& list) {
        std::istringstream lines(list);
        size_t n = 0;
        for (std::string line; std::getline(lines, line);) n += !line.empty();
        return n;
    }
    size_t savedSheep() {
        size_t n = 0;
        for (const char* key : {"fieldSheepDataList", "cageSheepDataList", "addSheepDataList"}) n += rows(saved(key));
        return n;
    }
    // Starts the farm headless for as long as it is let run; the log of this run alone.
    pid_t startFarm() {
        fs::remove(dir / "storage" / "logs" / "tovinka.log");
        std::ofstream(dir / "farm.txt") << phoneToFarm();
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string exe = std::string(TOVINKA_BINARY_DIR) + "/tovinka";
            const std::string storage = (dir / "storage").string();
            const std::string script = (dir / "farm.txt").string();
            if (!freopen("/dev/null", "w", stderr)) _exit(126);
            execl(exe.c_str(), "tovinka", "--headless", "--seed", "7", "--seconds", "1000000", "--storage",
                  storage.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
};

// A seeded farm killed at random moments; after each kill the next start finds a sound save that holds
// every sheep and the money of a moment at most one minute of play before the kill.
TEST_F(KillSoakPlayTest, AFarmKilledAtRandomMomentsLosesAtMostTheLastMinuteOfPlay) {
    seedSave({{"money", "1000"}});
    const size_t sheep = savedSheep();
    ASSERT_GT(sheep, 0u);
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> moment(1000, 9000);
    constexpr int kKills = 12;
    int reachedAMinute = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        const std::string moneyBefore = saved("money");
        const pid_t pid = startFarm();
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill";

        EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(savedSheep(), sheep);
        const RunLog log(read(dir / "storage" / "logs" / "tovinka.log"));
        const std::string money = saved("money");
        if (log.savedMoney.empty()) {
            EXPECT_EQ(money, moneyBefore) << "a run that saved nothing leaves the save as it was";
            EXPECT_LE(log.lastFrame, kMinuteOfFrames) << "a run of more than a minute saved nothing";
            continue;
        }
        // The save is that of the last save point, and money never falls on a farm left to itself: the
        // saved money is at least what the run had a minute of play before the kill.
        EXPECT_EQ(money, log.savedMoney);
        EXPECT_LE(log.lastFrame - log.lastSavePoint, kMinuteOfFrames + 1)
            << "no save point in the last minute of play (last frame " << log.lastFrame << ", last save point "
            << log.lastSavePoint << ")";
        EXPECT_GE(std::stod(money), std::stod(moneyBefore));
        if (log.lastFrame > kMinuteOfFrames) ++reachedAMinute;
    }
    // A restart after the last kill plays on without a storage panel.
    ASSERT_EQ(play(phoneToFarm() + "wait 30\n"), 0) << output;
    EXPECT_EQ(read(dir / "storage" / "logs" / "tovinka.log").find("エラーパネル"), std::string::npos);
    EXPECT_EQ(savedSheep(), sheep);
    RecordProperty("killsAfterAMinuteOfPlay", reachedAMinute);
}

}  // namespace
}  // namespace tovinka::testing
