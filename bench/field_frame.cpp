// The field frame of a full farm: all five pastures at level 4, 50 sheep in each (250), the trains, the
// electric train, the mine elevators and the ferris wheel running, shipped master data, no views; and the same farm with all nine workshops open, its tokens on the road to the cash
// tiles. Reports the real-time factor at 30 frames per second, the heap allocations per frame in steady
// state (counted by the replaced global operator new below) and how the token pool levels off.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Pro.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "data/SheepData.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "support/FullFarm.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

// The replaced pair is malloc and free throughout; the compiler, seeing free inside an operator delete,
// takes it for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace tovinka;
using Codes = data::Master::Master;

constexpr int kWarmUpFrames = testing::FullFarm::WARM_UP_FRAMES;
constexpr double kFps = 30;
using testing::FullFarm;

void BM_FullFarmFrame(benchmark::State& state) {
    static FullFarm farm;
    // Balls are sold at the socks lane here too; the cost of the line per sale is measured below.
    farm.field->logEachSale = false;
    uint64_t frames = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        farm.field->playLoop();
        ++frames;
    }
    const uint64_t allocated = allocations.load() - before;
    state.counters["sheep"] = static_cast<double>(farm.field->allSheep.size());
    // How the flock stands at the end: sheep with wool and sheep at a meal.
    double grown = 0, eating = 0;
    for (const auto& sheep : farm.field->allSheep) {
        grown += sheep->isGrown;
        eating += sheep->pose == data::Sheep::POSE_EAT;
    }
    state.counters["grown"] = grown;
    state.counters["eating"] = eating;
    // Sheep aboard or boarding a vehicle.
    double riders = 0;
    for (const auto& sheep : farm.field->allSheep) riders += sheep->locationNo >= Codes::TRAIN_1;
    state.counters["riders"] = riders;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    // Simulated seconds per wall second: frames per second divided by the frame rate.
    state.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(frames) / kFps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFarmFrame)->MinTime(2.0);

// The production road with all nine workshops open. Argument 1 keeps the developer's line per sale
// (the default), 0 leaves it out.
void BM_FullFarmProductionFrame(benchmark::State& state) {
    FullFarm farm(true, 20000);
    farm.field->logEachSale = state.range(0) != 0;
    uint64_t frames = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        farm.pro->everyFrameCallback();
        farm.field->playLoop();
        if (++frames % 1000 == 0) platform::Log::clearHistory();
    }
    const uint64_t allocated = allocations.load() - before;
    state.counters["tokens"] = static_cast<double>(farm.field->allWools.size());
    state.counters["sold"] = farm.pro->totalFactoryProcessedCount;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["realtime_factor"] = benchmark::Counter(static_cast<double>(frames) / kFps,
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFarmProductionFrame)->ArgName("logEachSale")->Arg(1)->Arg(0)->MinTime(2.0);

// The size of the token pool every 10,000 frames up to 100,000: it levels off once sold tokens return.
void BM_TokenPoolAfter100000Frames(benchmark::State& state) {
    for (auto _ : state) {
        FullFarm farm(true, 0);
        for (int step = 1; step <= 10; ++step) {
            farm.frames(10000);
            state.counters["tokens_at_" + std::to_string(step * 10) + "k"] =
                static_cast<double>(farm.field->allWools.size());
        }
    }
}
BENCHMARK(BM_TokenPoolAfter100000Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
