#pragma once

#include <cairo.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "SeedSaves.h"

namespace tovinka::testing {

// Whole runs of the game executable from empty storage folders, driven by play scripts.
class PlayScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tovinka-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the game headless on the storage folder (under `dir`) with the script; the exit code, and the
    // program's output, the whole developer log included, in `output`.
    int play(const std::string& script, const std::string& extra = "", const std::string& storage = "storage") {
        // The time a test takes between two runs on a storage is no time away in the game (a slow machine
        // stretches it): the save is dated on as if the last run had just ended.
        const std::string at = (dir / storage).string();
        if (const auto last = lastRunEnd_.find(at); last != lastRunEnd_.end())
            SeedSaves::redate(at, std::time(nullptr) - last->second, SeedSaves::localDay(last->second));
        std::ofstream(dir / "script.txt") << script;
        std::string command = std::string(TOVINKA_BINARY_DIR) + "/tovinka --headless --verbose --seed 7 --storage " +
                              (dir / storage).string() + " --script " + (dir / "script.txt").string() +
                              " " + extra + " > " + (dir / "out.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        output = read(dir / "out.txt");
        SeedSaves::endedNow(at);
        lastRunEnd_[at] = std::time(nullptr);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Leaves in `storage` the save that `script` run with `extra` leaves on empty storage: played once per
    // game build and copied after (see SeedSaves). False when the run failed, with its output in `output`.
    bool playSeed(const std::string& script, const std::string& extra = "", const std::string& storage = "storage") {
        const bool copied = SeedSaves::copy(script, extra, dir / storage, [&](const std::filesystem::path& at) {
            return play(script, extra, at.string()) == 0;
        });
        if (copied) lastRunEnd_[(dir / storage).string()] = std::time(nullptr);
        return copied;
    }

    // Copies the storage folder `from` (under `dir`) to `to` as it stands: the copy's save ended when the
    // original's did, so however long the runs between take, the copy's next run finds no time away.
    void copyStorage(const std::string& from, const std::string& to) {
        std::filesystem::remove_all(dir / to);
        std::filesystem::copy(dir / from, dir / to, std::filesystem::copy_options::recursive);
        if (const auto last = lastRunEnd_.find((dir / from).string()); last != lastRunEnd_.end())
            lastRunEnd_[(dir / to).string()] = last->second;
    }

    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // key -> type code of every row of the save table.
    std::map<std::string, int> savedKeys(const std::string& storage = "storage") {
        std::map<std::string, int> keys;
        sqlite3* db = nullptr;
        std::string path = (dir / storage / "tovinkaDB.db").string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return keys;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type FROM etc_data_tovinka", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                keys[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                    sqlite3_column_int(statement, 1);
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return keys;
    }

    // Runs one statement on the save database; the text of the first column of its first row.
    std::string query(const std::string& sql, const std::string& storage = "storage") {
        std::string result;
        sqlite3* db = nullptr;
        std::string path = (dir / storage / "tovinkaDB.db").string();
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
                result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return result;
    }

    size_t count(const std::string& text) const {
        size_t n = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
        return n;
    }

    // The colour (0xRRGGBB) of a pixel of a PNG screenshot; 0xFFFFFFFF when it cannot be read.
    static uint32_t pixel(const std::filesystem::path& png, int x, int y) {
        cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
        uint32_t rgb = 0xFFFFFFFF;
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(image) &&
            y < cairo_image_surface_get_height(image)) {
            cairo_surface_flush(image);
            const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
            rgb = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
        }
        cairo_surface_destroy(image);
        return rgb;
    }

    std::filesystem::path dir;
    std::string output;

private:
    std::map<std::string, std::time_t> lastRunEnd_;  // storage folder -> when the last run on it ended
};

}  // namespace tovinka::testing
