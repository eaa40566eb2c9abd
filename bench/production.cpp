// The full farm's field frame with its production road: every pasture at level 4, all nine workshops
// open, 250 sheep and the tokens they make. Reports the real-time factor at 30 frames a second, the
// heap allocations per frame once production runs steadily, and how the token pool levels off.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/random/Random.h"
#include "support/FieldFixture.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace tovinka;
using data::Master::Master;

constexpr double kFps = 30;
constexpr uint32_t kSheep = 250;

// The player state of a full farm on the shipped master data, without a save store.
struct FullFarm {
    FullFarm() {
        platform::Log::setEchoToStderr(false);
        platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
        platform::TimerQueue::instance().clear();
        platform::Random::instance().seed(11);
        master.build(testing::shippedMasterTexts());
        Pro::Links links;
        links.master = &master;
        pro = std::make_unique<Pro>(std::move(links));
        pro->initialize();
        for (auto& row : pro->areaLevelData) row.level = 4;
        for (auto& row : pro->factoryLevelData) row.level = 1;
        pro->updateTotalSheepCapacity();
        pro->loadedSheepDataList.clear();
        for (uint32_t i = 0; i < kSheep; ++i) {
            const uint32_t areaNo = 1 + i % 5;
            const data::FieldMapData::AreaMaps& maps = *data::FieldMapData::areaMaps(areaNo);
            const data::PositionRange zone = *maps.feedingZoneRange(4);
            const data::Position at = zone.randomPosInRange();
            pro->loadedSheepDataList.emplace_back(1 + i % 20, true, "stay", "left", static_cast<uint32_t>(at.v),
                                                  static_cast<uint32_t>(at.h), -1, -1, areaNo, 0, true);
        }
        gameManager = std::make_unique<data::GameManager>(*pro);
        gameManager->initialize();
        platform::Log::clearHistory();
    }
    ~FullFarm() {
        gameManager.reset();
        pro.reset();
        platform::TimerQueue::instance().clear();
    }
    void frames(long long n) {
        for (long long i = 0; i < n; ++i) {
            gameManager->playLoop();
            // The log keeps its history; empty it now and then as a long run's reader would.
            if (i % 1000 == 999) platform::Log::clearHistory();
        }
    }

    Master master;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<data::GameManager> gameManager;
};

// Argument 1 keeps the developer's line per sale (the default), 0 leaves it out.
void BM_FullFarmFrame(benchmark::State& state) {
    FullFarm farm;
    farm.gameManager->fieldManager->logEachSale = state.range(0) != 0;
    farm.frames(20000);  // past the first shearing of every sheep: production runs steadily
    const long long allocationsBefore = allocations.load();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        farm.gameManager->playLoop();
        ++frames;
        if (frames % 1000 == 0) platform::Log::clearHistory();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["realTimeFactor"] = wall > 0 ? (frames / kFps) / wall : 0;
    state.counters["allocationsPerFrame"] =
        frames > 0 ? static_cast<double>(allocations.load() - allocationsBefore) / frames : 0;
    state.counters["tokens"] = static_cast<double>(farm.gameManager->fieldManager->allWools.size());
    state.counters["sold"] = farm.pro->totalFactoryProcessedCount;
}
BENCHMARK(BM_FullFarmFrame)->ArgName("logEachSale")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The size of the token pool after 10,000 to 100,000 frames: it levels off once sold tokens come back.
void BM_TokenPoolAfter100000Frames(benchmark::State& state) {
    for (auto _ : state) {
        FullFarm farm;
        for (int step = 1; step <= 10; ++step) {
            farm.frames(10000);
            state.counters["tokensAt" + std::to_string(step * 10) + "k"] =
                static_cast<double>(farm.gameManager->fieldManager->allWools.size());
        }
    }
}
BENCHMARK(BM_TokenPoolAfter100000Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
