// Save store costs on a real save: the one a new game leaves after the opening tutorial and a while on
// the farm, played headless by the game itself (seed 7, as the end-to-end tests' seeded saves), with
// its backup and the installed master database. Each store step runs beside a floor that does the bare
// SQLite work the step must do, so the store's own cost shows as the ratio of the two:
// - the load at start against opening the write, read and master connections on the same files and
//   reading the same rows, bare, and with the checks a start may not drop (a killed run's journal
//   settled on the write connection, the save checked whole on the read connection, the master's schema
//   read), since SQLite opens lazily and a file that cannot be opened, or is damaged, shows only once
//   it is read;
// - a save point (the keys that a hundred seconds of farm play change, written back and forth) against
//   the same updates, texts made beforehand, in one transaction.
// Each measured step is a function of its own, so that an instruction count (valgrind --tool=callgrind
// --toggle-collect='*loadStore*') can be taken per call as well.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/SeedSaves.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "support/OpeningTutorialScript.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "support/TitleScript.h"
#include "system/MySqlLite.h"
#include "system/SaveFormat.h"

namespace {

namespace fs = std::filesystem;
using tovinka::system::MySqlLite;
using tovinka::system::SaveFormat;
using tovinka::system::SaveMap;

constexpr const char* kTable = "etc_data_tovinka";
// The floors open their connections as the game does, without SQLite's per-connection lock.
constexpr int kOneThread = SQLITE_OPEN_NOMUTEX;

// The three texts of every row of the save table, read with plain SQLite.
using Rows = std::vector<std::pair<std::string, SaveFormat::Csv>>;

Rows rowsOf(const std::string& path) {
    Rows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT key, value, type FROM ") + kTable + " ORDER BY key";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            auto text = [&](int column) {
                const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                return std::string(chars ? chars : "");
            };
            while (sqlite3_step(statement) == SQLITE_ROW) rows.push_back({text(0), {text(1), text(2)}});
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// A folder holding the storage and install folders of a game that has played `script` from a new
// start; `error` says what went wrong when it could not be made.
class PlayedGame {
public:
    explicit PlayedGame(const std::string& script) {
        fs::create_directories(install());
        fs::copy_file(std::string(TOVINKA_TEST_ASSETS) + "/tovinkaDB_Master.db", masterPath());
        const bool played = tovinka::testing::SeedSaves::copy(script, "", storage(), [&](const fs::path& at) {
            const fs::path scriptFile = folder_.path() + "/script.play";
            std::ofstream(scriptFile) << script;
            const std::string command = std::string(TOVINKA_BINARY_DIR) +
                                        "/tovinka --headless --verbose --seed 7 --storage " + at.string() +
                                        " --script " + scriptFile.string() + " >" + folder_.path() +
                                        "/play.txt 2>&1";
            const int status = std::system(command.c_str());
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        });
        if (!played) error = "the headless game did not play its script (see " + folder_.path() + "/play.txt)";
        rows = rowsOf(savePath());
        // The keys that only a played game holds: the first-run stamps, the player state and the farm.
        for (const char* key : {"ini", "install", "money", "fieldSheepDataList", "areaLevelData"}) {
            if (!error.empty()) break;
            bool found = false;
            for (const auto& row : rows) found = found || (row.first == key && !row.second.csv.empty());
            if (!found) error = std::string("the save lacks the played key ") + key;
        }
        if (error.empty() && !fs::exists(storage() + "/tovinkaDB_BACKUP.db")) error = "the save has no backup";
    }

    std::string storage() const { return folder_.path() + "/storage"; }
    std::string install() const { return folder_.path() + "/install"; }
    std::string savePath() const { return storage() + "/tovinkaDB.db"; }
    std::string masterPath() const { return install() + "/tovinkaDB_Master.db"; }
    // Points the game's files at this folder.
    void use() const {
        tovinka::testing::resetPlatform();
        tovinka::platform::Files::instance().configure(storage(), install());
    }

    std::string error;
    Rows rows;

private:
    tovinka::testing::TempFolder folder_{"tovinka-bench-store"};
};

std::string toFarmScript() {
    return tovinka::testing::pastConsentScript() + "tap @startButton\n" + tovinka::testing::openingTutorialScript() +
           "wait-for @captureButton 600\nwait 10\n";
}

// The game just past the opening tutorial.
const PlayedGame& tutorialGame() {
    static const PlayedGame game(toFarmScript() + "quit\n");
    return game;
}

// The same game a hundred seconds of farm play later.
const PlayedGame& playedGame() {
    static const PlayedGame game(toFarmScript() + "wait 3000\nquit\n");
    return game;
}

// A restart: the store closed and opened again on the same files.
[[gnu::noinline]] size_t loadStore() {
    MySqlLite::disposeAll();
    MySqlLite& store = *MySqlLite::getLocal("tovinka");
    return store.oneSQL().openErrFlg() == tovinka::system::OneSQL::kOpenOk ? store.data.size() : 0;
}

void BM_LoadPlayedSave(benchmark::State& state) {
    const PlayedGame& game = playedGame();
    if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
    game.use();
    for (auto _ : state) {
        if (loadStore() != game.rows.size()) state.SkipWithError("the store did not load every row");
    }
    MySqlLite::disposeAll();
    state.counters["rows"] = static_cast<double>(game.rows.size());
    state.counters["bytes"] = static_cast<double>(fs::file_size(game.savePath()));
}
BENCHMARK(BM_LoadPlayedSave)->Unit(benchmark::kMicrosecond);

// The load's floor: the write, read and master connections opened on the same files, every row's three
// texts read on the read connection, all three closed.
[[gnu::noinline]] size_t threeConnectionsRead(const std::string& save, const std::string& master) {
    sqlite3* write = nullptr;
    sqlite3* read = nullptr;
    sqlite3* masterDb = nullptr;
    sqlite3_open_v2(save.c_str(), &write, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
    sqlite3_open_v2(save.c_str(), &read, SQLITE_OPEN_READONLY | kOneThread, nullptr);
    sqlite3_open_v2(master.c_str(), &masterDb, SQLITE_OPEN_READONLY | kOneThread, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(read, "select * from etc_data_tovinka", -1, &statement, nullptr);
    size_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            std::string copy(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
            benchmark::DoNotOptimize(copy);
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    sqlite3_close(masterDb);
    sqlite3_close(read);
    sqlite3_close(write);
    return rows;
}

void BM_LoadFloorThreeConnectionsReadTheRows(benchmark::State& state) {
    const PlayedGame& game = playedGame();
    if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
    for (auto _ : state) {
        if (threeConnectionsRead(game.savePath(), game.masterPath()) != game.rows.size())
            state.SkipWithError("rows missing");
    }
    state.counters["rows"] = static_cast<double>(game.rows.size());
}
BENCHMARK(BM_LoadFloorThreeConnectionsReadTheRows)->Unit(benchmark::kMicrosecond);

// The load's floor with the start's checks: the write connection reads the save's header (which rolls
// back what a killed run left in the journal), the read connection checks the save whole and reads every
// row's three texts in the same read transaction, the master connection reads its schema; all three
// closed. False when a check fails or a row is missing.
[[gnu::noinline]] bool checkedOpeningRead(const std::string& save, const std::string& master, size_t expectedRows) {
    sqlite3* write = nullptr;
    sqlite3* read = nullptr;
    sqlite3* masterDb = nullptr;
    sqlite3_open_v2(save.c_str(), &write, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
    bool sound = sqlite3_exec(write, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_open_v2(save.c_str(), &read, SQLITE_OPEN_READONLY | kOneThread, nullptr);
    sound = sqlite3_exec(read, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK && sound;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(read, "PRAGMA quick_check", -1, &statement, nullptr);
    sound = sqlite3_step(statement) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok" && sound;
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(read, "select * from etc_data_tovinka", -1, &statement, nullptr);
    size_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            std::string copy(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
            benchmark::DoNotOptimize(copy);
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    sound = sqlite3_exec(read, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && sound;
    sqlite3_open_v2(master.c_str(), &masterDb, SQLITE_OPEN_READONLY | kOneThread, nullptr);
    sound = sqlite3_table_column_metadata(masterDb, "main", "sqlite_master", nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr) == SQLITE_OK &&
            sound;
    sqlite3_close(masterDb);
    sqlite3_close(read);
    sqlite3_close(write);
    return sound && rows == expectedRows;
}

void BM_LoadFloorCheckedOpeningReadTheRows(benchmark::State& state) {
    const PlayedGame& game = playedGame();
    if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
    for (auto _ : state) {
        if (!checkedOpeningRead(game.savePath(), game.masterPath(), game.rows.size()))
            state.SkipWithError("a check failed or rows are missing");
    }
    state.counters["rows"] = static_cast<double>(game.rows.size());
}
BENCHMARK(BM_LoadFloorCheckedOpeningReadTheRows)->Unit(benchmark::kMicrosecond);

// The rows whose texts differ between the two saves, as (key, texts before, texts after).
struct Change {
    std::string key;
    SaveFormat::Csv before;
    SaveFormat::Csv after;
};

std::vector<Change> changesOfPlay() {
    std::vector<Change> changes;
    const Rows& before = tutorialGame().rows;
    for (const auto& [key, after] : playedGame().rows) {
        for (const auto& [oldKey, old] : before) {
            if (oldKey == key && (old.csv != after.csv || old.type != after.type))
                changes.push_back({key, old, after});
        }
    }
    return changes;
}

// The store's values with the changed keys set to one side of the change.
void applyChanges(SaveMap& data, const std::vector<Change>& changes, bool after) {
    for (const Change& change : changes) {
        const SaveFormat::Csv& texts = after ? change.after : change.before;
        data[change.key] = SaveFormat::decode(change.key, texts.csv, texts.type);
    }
}

[[gnu::noinline]] bool savePoint(MySqlLite& store, const SaveMap& values) {
    for (const auto& [key, value] : values) store.data[key] = value;
    return store.flush();
}

// The keys the farm play changed; empty, with the run failed, when the played saves are missing or the
// play changed almost nothing.
std::vector<Change> playedChanges(benchmark::State& state) {
    const PlayedGame& game = playedGame();
    const std::string& error = game.error.empty() ? tutorialGame().error : game.error;
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return {};
    }
    std::vector<Change> changes = changesOfPlay();
    if (changes.size() < 5) {
        state.SkipWithError("the farm play changed almost nothing");
        return {};
    }
    return changes;
}

void BM_SavePointOfFarmPlay(benchmark::State& state) {
    const std::vector<Change> changes = playedChanges(state);
    if (changes.empty()) return;
    const PlayedGame copy(toFarmScript() + "wait 3000\nquit\n");
    copy.use();
    MySqlLite& store = *MySqlLite::getLocal("tovinka");
    SaveMap sides[2];
    applyChanges(sides[0], changes, false);
    applyChanges(sides[1], changes, true);
    int round = 0;
    for (auto _ : state) {
        if (!savePoint(store, sides[round++ % 2])) state.SkipWithError("flush failed");
    }
    MySqlLite::disposeAll();
    state.counters["keys"] = static_cast<double>(changes.size());
}
BENCHMARK(BM_SavePointOfFarmPlay)->Unit(benchmark::kMillisecond);

// The save point's floor: the same updates, texts made beforehand, in one transaction.
[[gnu::noinline]] bool bareTransaction(sqlite3* db, sqlite3_stmt* update, const std::vector<Change>& changes,
                                       bool after) {
    bool done = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Change& change : changes) {
        const SaveFormat::Csv& texts = after ? change.after : change.before;
        sqlite3_reset(update);
        sqlite3_bind_text(update, 1, texts.csv.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 2, texts.type.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 3, change.key.c_str(), -1, SQLITE_STATIC);
        done = sqlite3_step(update) == SQLITE_DONE && sqlite3_changes(db) == 1 && done;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && done;
}

void BM_SavePointFloorBareTransaction(benchmark::State& state) {
    const std::vector<Change> changes = playedChanges(state);
    if (changes.empty()) return;
    const PlayedGame copy(toFarmScript() + "wait 3000\nquit\n");
    sqlite3* db = nullptr;
    sqlite3_open_v2(copy.savePath().c_str(), &db, SQLITE_OPEN_READWRITE | kOneThread, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE etc_data_tovinka SET value = :value, type = :type WHERE key = :key", -1, &update,
                       nullptr);
    int round = 0;
    for (auto _ : state) {
        if (!bareTransaction(db, update, changes, round++ % 2 == 0)) state.SkipWithError("update failed");
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.counters["keys"] = static_cast<double>(changes.size());
}
BENCHMARK(BM_SavePointFloorBareTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
