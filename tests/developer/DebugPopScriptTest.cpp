/*
 * Plays the headless game from a script through consent, title and opening tutorial to the farm,
 * opens the developer popup by key and runs its ten-day batch. The evidence is then gathered from
 * outside the process: the exit code, the number of farm starts in the verbose output, the log
 * stored in the save database and the two screenshots. The database is opened after the game has
 * ended, so it shows what was really saved.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace {

namespace fs = std::filesystem;

// Reads bytes unchanged; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A developer build opens the developer popup with the key D on the farm; a batch of days leaves it for
// the farm again.
TEST(DebugPopScriptTest, TheKeyOnTheFarmOpensThePopupWhoseBatchLandsOnTheFarm) {
    const fs::path dir = fs::temp_directory_path() / ("tovinka-debugpop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The script waits for the batch button before tapping it, and for the batch's log line before
    // leaving time for the scene change. Key 68 is the code of the letter D.
    std::string script =
        tovinka::testing::pastConsentScript() + "tap @startButton\n" +
        tovinka::testing::openingTutorialScript() +
        "wait 30\nkey 68\nwait-for @auto10Button 120\nscreenshot debug-pop.png\n"
        "tap @auto10Button\nwait 10\nexpect-log DebugManager.autoSkip: いろいろ後の工房ランクアップ終わり\n"
        "wait 150\nscreenshot farm-after-batch.png\nquit\n";
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd " + dir.string() + " && " + TOVINKA_BINARY_DIR +
                                "/tovinka --headless --verbose --seed 4 --storage " + (dir / "storage").string() +
                                " --script " + (dir / "script.txt").string() + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The verbose output can be long, so a failure prints its first 4000 bytes.
    EXPECT_EQ(WEXITSTATUS(status), 0) << readAll(dir / "out.txt").substr(0, 4000);
    const std::string out = readAll(dir / "out.txt");
    size_t farmStarts = 0;
    // Each search starts one character after the last hit, so every occurrence is counted once.
    for (size_t at = out.find("GameScene._start()"); at != std::string::npos;
         at = out.find("GameScene._start()", at + 1)) {
        ++farmStarts;
    }
    EXPECT_EQ(farmStarts, 2u) << "the farm, then the farm again after the batch";
    // The batch played ten days with the game's own debug manager, whose log stays off.
    sqlite3* db = nullptr;
    std::string logData = "<none>";
    const std::string save = (dir / "storage" / "tovinkaDB.db").string();
    // Opened for reading alone, so the check cannot create a database that the game failed to
    // write.
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_tovinka WHERE key = 'logData'", -1, &st,
                               nullptr) == SQLITE_OK) {
            // A missing row and an SQL NULL both become empty text, as a std::string cannot be
            // built from a null pointer. The text is copied here because SQLite's pointer ends
            // with the statement.
            logData = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL
                          ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                          : "";
        }
        sqlite3_finalize(st);
    }
    // SQLite wants the handle closed even after a failed open; closing a null handle does nothing.
    sqlite3_close(db);
    EXPECT_LT(logData.size(), 8u) << "the saved log holds lines: " << logData.substr(0, 200);
    EXPECT_EQ(logData.find('\t'), std::string::npos);
    for (const char* name : {"debug-pop.png", "farm-after-batch.png"}) {
        EXPECT_TRUE(fs::exists(dir / name)) << name;
        // file_size throws for a missing file, so that case counts as 0 bytes and fails as a
        // normal check.
        EXPECT_GT(fs::exists(dir / name) ? fs::file_size(dir / name) : 0, 1000u) << name;
    }
    fs::remove_all(dir);
}

}  // namespace
