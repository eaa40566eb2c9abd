// Save store costs: a flush of 100 changed keys in a store of 300, and the load of 300 keys at start.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"

namespace {

using tovinka::system::MySqlLite;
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

}  // namespace
