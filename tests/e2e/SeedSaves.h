#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

namespace tovinka::testing {

// Saves that a scripted run from empty storage leaves, played once per game build and script and kept
// in the build folder: test programs running at once share one run, and later tests copy the save. A
// copy is dated as if its run had just ended: the save's time stamps move on by the time since.
//
// A headless run's clock starts at the host's time and then moves with the frames only, so a run that
// ends has stamped its save ahead of the host's clock on a fast machine and behind it on a busy one (a
// minute of play can take minutes of wall time). endedNow() dates such a save as if the run had ended
// at this moment, so that the next run finds no time away however fast the machine was.
class SeedSaves {
public:
    using Play = std::function<bool(const std::filesystem::path& storage)>;

    // Copies the save of `script` run with `options` into `storage`. `play` runs
    // the script on a storage folder when no kept save fits; false when it failed, and nothing is kept.
    static bool copy(const std::string& script, const std::string& options, const std::filesystem::path& storage,
                     const Play& play) {
        namespace fs = std::filesystem;
        const fs::path kept = folder(script, options);
        fs::create_directories(kept.parent_path());
        const int lock = ::open((kept.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
        if (lock < 0) return false;
        ::flock(lock, LOCK_EX);
        bool ready = fs::exists(kept / "ended");
        if (!ready) {
            const fs::path making = kept.string() + ".making";
            fs::remove_all(making);
            fs::create_directories(making);
            if (play(making / "storage")) {
                std::ofstream(making / "ended") << std::time(nullptr);
                fs::rename(making, kept);
                ready = true;
            } else {
                fs::remove_all(making);
            }
        }
        ::flock(lock, LOCK_UN);
        ::close(lock);
        if (!ready) return false;
        fs::copy(kept / "storage", storage, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::time_t ended = 0;
        std::ifstream(kept / "ended") >> ended;
        redate(storage, std::time(nullptr) - ended, localDay(ended));
        return true;
    }

    // The local date of a moment, as the save writes its day labels.
    static std::string localDay(std::time_t at) {
        char day[16];
        std::strftime(day, sizeof day, "%Y-%m-%d", std::localtime(&at));
        return day;
    }

    // Dates the save in `storage` as if the run that last saved it had ended now: the run's own clock at
    // its last save (the app time every save and suspend stamps) becomes the host's time. A storage
    // without a save is left as it is.
    static void endedNow(const std::filesystem::path& storage) {
        const std::time_t lastSave = lastAppTime(storage / "tovinkaDB.db");
        if (lastSave > 0) redate(storage, std::time(nullptr) - lastSave, localDay(lastSave));
    }

    // Moves the save's time stamps and file dates on by `seconds` (back when negative); the day labels of
    // the run's day become today's.
    static void redate(const std::filesystem::path& storage, std::time_t seconds, const std::string& runDay) {
        namespace fs = std::filesystem;
        const std::string shift = "'" + std::string(seconds < 0 ? "" : "+") + std::to_string(seconds) + " seconds'";
        const std::string sql =
            "UPDATE etc_data_tovinka SET value = datetime(value, " + shift +
            ") WHERE value GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"
            " AND value >= '" + runDay + "';"
            "UPDATE etc_data_tovinka SET value = date('now', 'localtime') WHERE value = '" + runDay + "';";
        for (const char* name : {"tovinkaDB.db", "tovinkaDB_BACKUP.db"}) {
            const fs::path file = storage / name;
            if (!fs::exists(file)) continue;
            const auto written = fs::last_write_time(file);
            sqlite3* db = nullptr;
            if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
            fs::last_write_time(file, written + std::chrono::seconds(seconds));
        }
    }

private:
    // The app time (seconds since the epoch on the run's clock) of the save's last save; 0 when none.
    static std::time_t lastAppTime(const std::filesystem::path& database) {
        std::time_t at = 0;
        if (!std::filesystem::exists(database)) return at;
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM etc_data_tovinka WHERE key = 'lastAppData'", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            at = static_cast<std::time_t>(sqlite3_column_double(statement, 0));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return at;
    }

    // The kept save's folder: named after the script, the options and the game build that plays them.
    static std::filesystem::path folder(const std::string& script, const std::string& options) {
        namespace fs = std::filesystem;
        std::ostringstream build;
        for (const fs::path& part : {fs::path(TOVINKA_BINARY_DIR) / "tovinka", fs::path(TOVINKA_TEST_ASSETS)}) {
            if (fs::is_regular_file(part)) build << stamp(part);
            if (!fs::is_directory(part)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(part)) {
                if (entry.is_regular_file()) build << entry.path().string() << stamp(entry.path());
            }
        }
        const size_t key = std::hash<std::string>{}(script + '\0' + options + '\0' + build.str());
        std::ostringstream name;
        name << std::hex << std::setw(16) << std::setfill('0') << key;
        return fs::path(TOVINKA_BINARY_DIR) / "seed-saves" / name.str();
    }
    static std::string stamp(const std::filesystem::path& file) {
        return std::to_string(std::filesystem::last_write_time(file).time_since_epoch().count()) + ":" +
               std::to_string(std::filesystem::file_size(file)) + ";";
    }
};

}  // namespace tovinka::testing
