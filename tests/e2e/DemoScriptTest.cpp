/*
 * Runs the built game binary headless through a shell on the demo script, then judges the run from
 * what it leaves on disk. The exit status comes first, then the screenshots, the developer log and
 * the rows of the save database, which are read only after the process has ended. All of it lives
 * in one temporary directory.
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

namespace {

namespace fs = std::filesystem;

// The value of a key in a save database; empty when it cannot be read.
std::string savedValue(const fs::path& db, const std::string& key) {
    std::string value;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'";
        // The text is null for an SQL NULL, which must not reach the string, so such a value reads
        // as empty.
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // Closed even when the open fails, since SQLite usually hands back a handle then too.
    sqlite3_close(handle);
    return value;
}

// The README's headless demo plays the whole game from a new profile: every step it takes a screenshot
// of happened (the developer log and the save say so), and the run ends saved.
TEST(DemoScriptTest, PlaysEverySceneAndWritesOneScreenshotEach) {
    fs::path dir = fs::temp_directory_path() / ("tovinka-demo-" + std::to_string(::getpid()));
    // A reused process id could find an older run's files, which would satisfy the checks below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The cd puts out.txt and relative screenshot paths inside the temporary directory.
    std::string command = "cd " + dir.string() + " && " + TOVINKA_BINARY_DIR + "/tovinka --headless --seed 3 --storage " +
                          (dir / "storage").string() + " --script " + TOVINKA_SOURCE_DIR + "/scripts/demo.play" +
                          " > out.txt 2>&1";
    int status = std::system(command.c_str());
    std::stringstream log;
    log << std::ifstream(dir / "storage" / "logs" / "tovinka.log").rdbuf();
    // The exit code means something only after a normal exit. Stopping here leaves the directory
    // in place.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << std::ifstream(dir / "out.txt").rdbuf();
    for (const char* name :
         {"consent.png", "title.png", "opening.png", "farm.png", "capture-area-select.png", "capture.png",
          "capture-level-up.png", "capture-result.png", "sheep-list.png", "book.png", "mix-room.png",
          "mix-result.png", "fever.png", "fever-result.png", "farm-later.png", "unlock.png", "capsule.png",
          "missions.png", "settings.png"}) {
        EXPECT_TRUE(fs::exists(dir / name)) << name;
        // file_size throws on a missing file, so absence counts as 0 bytes.
        EXPECT_GT(fs::exists(dir / name) ? fs::file_size(dir / name) : 0, 1000u) << name;
    }
    for (const char* step : {"SheepMoveListPop.didAppear", "PictureBookPop.didAppear", "MixRoomScene: mixed 2 sheep",
                             "MixResultPop.didAppear", "facility 1 unlocked at level 2", "GachaDraw: normal",
                             "AchievementPop.didAppear", "SettingsPop.didAppear"}) {
        EXPECT_NE(log.str().find(step), std::string::npos) << step;
    }
    const fs::path save = dir / "storage" / "tovinkaDB.db";
    // An unreadable value is empty, which atoi turns into 0, failing the check.
    EXPECT_GE(std::atoi(savedValue(save, "todayCapturedSheepCount").c_str()), 1) << "a catch";
    EXPECT_EQ(savedValue(save, "todayMixCount"), "1");
    EXPECT_EQ(savedValue(save, "todayFeverCount"), "1");
    EXPECT_EQ(savedValue(save, "todayGachaCount"), "1");
    // Five characters cover the first row: area 1, level 2, two tabs and the newline.
    EXPECT_EQ(savedValue(save, "areaLevelData").substr(0, 5), "1\t2\t\n") << "the first pasture extended";
    fs::remove_all(dir);
}

}  // namespace
