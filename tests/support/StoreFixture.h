#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"

namespace tovinka::system::testing {

// A fresh storage and install folder per test, the build's master database installed, and helpers to
// restart the store and to look at the files with plain SQLite.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        storage_ = root_ + "/storage";
        install_ = root_ + "/install";
        std::filesystem::create_directories(install_);
        platform::Files::instance().configure(storage_, install_);
        tovinka::testing::resetPlatform();
        std::filesystem::copy_file(std::string(TOVINKA_TEST_ASSETS) + "/tovinkaDB_Master.db", masterPath());
    }

    void TearDown() override {
        MySqlLite::disposeAll();
        tovinka::testing::resetPlatform();
        folder_.clear();
    }

    // Opens the store as a start of the app does.
    MySqlLite& open() { return *MySqlLite::getLocal("tovinka"); }
    // Opens the store and flushes once, as every start does with its install stamps: a new save has its
    // table from then on.
    MySqlLite& openWritten() {
        MySqlLite& store = open();
        EXPECT_TRUE(store.flush());
        return store;
    }
    // Ends the run and starts a new one on the same files.
    MySqlLite& restart() {
        MySqlLite::disposeAll();
        return open();
    }

    std::string savePath() const { return storage_ + "/tovinkaDB.db"; }
    std::string backupPath() const { return storage_ + "/tovinkaDB_BACKUP.db"; }
    std::string masterPath() const { return install_ + "/tovinkaDB_Master.db"; }

    // The stored (value, type) of a key read with plain SQLite; nullopt when no row exists.
    static std::optional<std::pair<std::optional<std::string>, std::string>> row(const std::string& file,
                                                                                 const std::string& key) {
        sqlite3* db = nullptr;
        std::optional<std::pair<std::optional<std::string>, std::string>> out;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value, type FROM etc_data_tovinka WHERE key = ?", -1, &st,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    std::optional<std::string> value;
                    if (sqlite3_column_type(st, 0) != SQLITE_NULL) {
                        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                    }
                    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    out.emplace(value, type ? type : "");
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    // Runs SQL on a file with a connection of its own (sets up rows and faults beside the store).
    static void sql(const std::string& file, const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Moves a file's modification time by the seconds (negative: into the past).
    static void shiftTime(const std::string& path, int seconds) {
        const auto t = std::filesystem::last_write_time(path);
        std::filesystem::last_write_time(path, t + std::chrono::seconds(seconds));
    }

    tovinka::testing::TempFolder folder_{"tovinka-store"};
    const std::string root_ = folder_.path();
    std::string storage_;
    std::string install_;
};

}  // namespace tovinka::system::testing
