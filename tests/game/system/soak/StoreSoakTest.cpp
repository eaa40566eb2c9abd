#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/system/SaveValuePrinter.h"
#include "support/StoreFixture.h"
#include "system/SaveFormat.h"

namespace tovinka::system::testing {
namespace {

constexpr int kKeys = 20;
constexpr int kFlushes = 200;

// Generation `gen` of key i, in one of four kinds.
SaveValue written(int i, int32_t gen) {
    switch (i % 4) {
        case 0:
            return gen;
        case 1:
            return "v" + std::to_string(gen);
        case 2:
            return VectorInt{gen, -gen};
        default:
            return SaveList{SaveList{gen, "t" + std::to_string(gen)}, SaveList{gen}};
    }
}

// The same value as a later start reads it back.
SaveValue readBack(int i, int32_t gen) {
    const std::string g = std::to_string(gen);
    switch (i % 4) {
        case 0:
            return g;
        case 1:
            return "v" + g;
        case 2:
            return VectorInt{gen, -gen};
        default:
            return SaveList{SaveList{g, "t" + g}, SaveList{g}};
    }
}

// The child: continues from the stored generation, flushing every key at each generation and backing
// up every few, and reports each committed generation on the pipe until it is killed.
[[noreturn]] void runChild(int reportFd) {
    platform::Log::setEchoToStderr(false);
    MySqlLite& store = *MySqlLite::getLocal("tovinka");
    int32_t gen = store.data["gen"].toInt();
    for (;;) {
        ++gen;
        for (int i = 0; i < kKeys; ++i) store.data["k" + std::to_string(i)] = written(i, gen);
        store.data["gen"] = gen;
        if (!store.flush()) _exit(3);
        if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(4);
        if (gen % 7 == 0) store.backupEXE();
        platform::Log::clearHistory();
    }
}

using StoreSoakTest = StoreFixture;

TEST_F(StoreSoakTest, KilledFlushesLeaveEitherTheOldOrTheNewGenerationOfEveryKey) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int32_t stored = 0;
    int rounds = 0;
    int torn = 0;
    while (stored < kFlushes && rounds < 2000) {
        ++rounds;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runChild(fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
        int32_t reported = stored;
        int32_t next = 0;
        while (read(fds[0], &next, sizeof next) == sizeof next) reported = next;
        close(fds[0]);

        MySqlLite& store = open();
        ASSERT_FALSE(store.oneSQL().isPanelUp())
            << "round " << rounds << ": " << store.oneSQL().panel().message();
        ASSERT_FALSE(store.oneSQL().autoRekabari()) << "round " << rounds;
        const int32_t gen = store.data["gen"].toInt();
        // Every reported flush is kept; one more may have committed just before the kill.
        ASSERT_GE(gen, reported) << "round " << rounds;
        ASSERT_LE(gen, reported + 1) << "round " << rounds;
        if (gen == reported + 1) ++torn;
        for (int i = 0; gen > 0 && i < kKeys; ++i) {
            ASSERT_EQ(store.data["k" + std::to_string(i)], readBack(i, gen))
                << "round " << rounds << " key " << i;
        }
        MySqlLite::disposeAll();

        // The backup, when there is one, is always a whole database of one generation.
        if (row(backupPath(), "gen")) {
            const int32_t backupGen = SaveValue(*row(backupPath(), "gen")->first).toInt();
            ASSERT_LE(backupGen, gen);
            for (int i = 0; i < kKeys; ++i) {
                const auto cell = row(backupPath(), "k" + std::to_string(i));
                ASSERT_TRUE(cell.has_value());
                ASSERT_EQ(SaveFormat::decode("k", cell->first, cell->second), readBack(i, backupGen));
            }
        }
        stored = gen;
    }
    EXPECT_GE(stored, kFlushes);
    RecordProperty("rounds", rounds);
    RecordProperty("committedBeforeReport", torn);
}

}  // namespace
}  // namespace tovinka::system::testing
