// Save store costs: a flush of 100 changed keys in a store of 300, and the load of 300 keys at start,
// each beside the bare SQLite work it stands on (the same rows read, the same updates in one
// transaction), so the store's own cost shows as the ratio of the two.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"
#include "system/SaveFormat.h"

namespace {

using tovinka::system::MySqlLite;
using tovinka::system::SaveFormat;
using tovinka::system::SaveList;
using tovinka::system::SaveValue;
using tovinka::system::VectorInt;
using tovinka::system::VectorNumber;

constexpr int kKeys = 300;

// A fresh storage folder with the master database, removed when the benchmark ends.
class StoreFolder {
public:
    StoreFolder() {
        tovinka::testing::resetPlatform();
        std::filesystem::create_directories(folder_.path() + "/install");
        std::filesystem::copy_file(std::string(TOVINKA_TEST_ASSETS) + "/tovinkaDB_Master.db",
                                   folder_.path() + "/install/tovinkaDB_Master.db");
        tovinka::platform::Files::instance().configure(folder_.path() + "/storage",
                                                       folder_.path() + "/install");
    }
    ~StoreFolder() { MySqlLite::disposeAll(); }

    std::string savePath() const { return folder_.path() + "/storage/tovinkaDB.db"; }

private:
    tovinka::testing::TempFolder folder_{"tovinka-bench"};
};

// A player-state-like mix of scalars, records and vectors.
SaveValue valueFor(int key, int round) {
    switch (key % 4) {
        case 0:
            return 1234.5678 * (round + 1) + key;
        case 1:
            return "text " + std::to_string(round) + " " + std::to_string(key);
        case 2:
            return SaveList{SaveList{key, round, "sheep", true}, SaveList{key + 1, round, "wool", false}};
        default:
            return VectorNumber{0.1 * round, 2.5, static_cast<double>(key)};
    }
}

MySqlLite& filledStore() {
    MySqlLite& store = *MySqlLite::getLocal("tovinka");
    for (int key = 0; key < kKeys; ++key) store.data["key" + std::to_string(key)] = valueFor(key, 0);
    store.flush();
    return store;
}

void BM_FlushHundredChangedKeys(benchmark::State& state) {
    StoreFolder folder;
    MySqlLite& store = filledStore();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int key = 0; key < kKeys; key += 3)
            store.data["key" + std::to_string(key)] = valueFor(key, round);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushHundredChangedKeys)->Unit(benchmark::kMillisecond);

void BM_LoadThreeHundredKeys(benchmark::State& state) {
    StoreFolder folder;
    filledStore();
    for (auto _ : state) {
        MySqlLite::disposeAll();
        MySqlLite& store = *MySqlLite::getLocal("tovinka");
        if (store.data.size() != kKeys) state.SkipWithError("keys missing");
    }
}
BENCHMARK(BM_LoadThreeHundredKeys)->Unit(benchmark::kMillisecond);

// The load's bare SQLite part: open the save, read every row's three texts, close.
void BM_BareReadThreeHundredRows(benchmark::State& state) {
    StoreFolder folder;
    filledStore();
    MySqlLite::disposeAll();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(folder.savePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "select * from etc_data_tovinka", -1, &statement, nullptr);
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
        sqlite3_close(db);
        if (rows != kKeys) state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_BareReadThreeHundredRows)->Unit(benchmark::kMillisecond);

// The flush's bare SQLite part: the same 100 updates, texts made beforehand, in one transaction.
void BM_BareTransactionHundredUpdates(benchmark::State& state) {
    StoreFolder folder;
    filledStore();
    MySqlLite::disposeAll();
    sqlite3* db = nullptr;
    sqlite3_open_v2(folder.savePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE etc_data_tovinka SET value = :value, type = :type WHERE key = :key", -1, &update,
                       nullptr);
    std::vector<std::vector<std::pair<std::string, SaveFormat::Csv>>> rounds(2);
    for (int round = 0; round < 2; ++round) {
        for (int key = 0; key < kKeys; key += 3) {
            SaveValue value = valueFor(key, round + 1);
            rounds[round].emplace_back("key" + std::to_string(key), SaveFormat::encode(value));
        }
    }
    int round = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& [key, encoded] : rounds[round++ % 2]) {
            sqlite3_reset(update);
            sqlite3_bind_text(update, 1, encoded.csv.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(update, 2, encoded.type.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(update, 3, key.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(update) != SQLITE_DONE) state.SkipWithError("update failed");
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}
BENCHMARK(BM_BareTransactionHundredUpdates)->Unit(benchmark::kMillisecond);

}  // namespace
