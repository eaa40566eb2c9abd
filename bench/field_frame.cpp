// The field frame of the full farm as shipped: all five pastures at level 4, 50 sheep in each (250),
// every pasture's vehicles running, all nine workshops open with their tokens on the road to the cash
// tiles, the line per sale in the log, shipped master data, no views. Reports the real-time factor at
// 30 frames per second, the heap allocations per frame in steady state (counted by the replaced global
// operator new) and how the token pool levels off.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Pro.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "data/SheepData.h"
#include "data/StandardFactory.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "support/FullFarm.h"

#include "AllocationCount.h"

namespace {

using namespace tovinka;
using Codes = data::Master::Master;

constexpr int kWarmUpFrames = testing::FullFarm::WARM_UP_FRAMES;
constexpr double kFps = 30;
using testing::FullFarm;

// What the full farm must be before its frames are timed: every sheep placed, every workshop open,
// every pasture's vehicle carrying sheep and the sale log as shipped; empty when it is so.
std::string farmMismatch(const FullFarm& farm, bool saleLogAsShipped) {
    for (const data::Area* area : farm.field->areaList) {
        if (area->level != 4) return area->name + " is at level " + std::to_string(area->level) + ", not 4";
    }
    if (farm.field->allSheep.size() != 5u * FullFarm::SHEEP_PER_PASTURE) {
        return std::to_string(farm.field->allSheep.size()) + " sheep instead of 250";
    }
    for (const auto& factory : farm.field->factoryList) {
        if (!factory->isUnlocked()) return "a workshop is closed";
    }
    // The hundreds digit of a rider's holder is its pasture (2 to 5 have vehicles).
    std::array<int, 6> riders{};
    for (const auto& sheep : farm.field->allSheep) {
        if (sheep->locationNo >= Codes::TRAIN_1 && sheep->locationNo / 100 < riders.size()) {
            ++riders[sheep->locationNo / 100];
        }
    }
    for (size_t pasture = 2; pasture <= 5; ++pasture) {
        if (riders[pasture] == 0) {
            return "no vehicle of pasture " + std::to_string(pasture) + " carries sheep";
        }
    }
    if (saleLogAsShipped && !farm.field->logEachSale) return "the sale log is off";
    if (farm.pro->records().total(Total::FactoryProcessed) == 0) return "the workshops have sold nothing yet";
    return "";
}

// One timed frame: the player state's frame and the field frame. Kept out of line so that an
// instruction count takes exactly the timed frames: run the benchmark under valgrind --tool=callgrind
// with --collect-atstart=no --toggle-collect='*playTimedFrame*' and divide the instructions by the
// calls.
[[gnu::noinline]] void playTimedFrame(FullFarm& farm, uint64_t& frames) {
    farm.pro->everyFrameCallback();
    farm.field->playLoop();
    // A long run's reader empties the log history now and then.
    if (++frames % 1000 == 0) platform::Log::clearHistory();
}

// The full farm as shipped: the player state's frame and the field frame, every workshop open and the
// line per sale written. Argument 0 leaves the sale line out, to show its cost.
void BM_FullFarmFrame(benchmark::State& state) {
    FullFarm farm(true, kWarmUpFrames);
    if (state.range(0) == 0) farm.field->logEachSale = false;
    if (const std::string wrong = farmMismatch(farm, state.range(0) != 0); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    const uint32_t soldBefore = farm.pro->records().total(Total::FactoryProcessed);
    uint64_t frames = 0;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) playTimedFrame(farm, frames);
    const uint64_t allocated = bench::allocationCount() - before;
    state.counters["sheep"] = static_cast<double>(farm.field->allSheep.size());
    double riders = 0;
    for (const auto& sheep : farm.field->allSheep) riders += sheep->locationNo >= Codes::TRAIN_1;
    state.counters["riders"] = riders;
    state.counters["tokens"] = static_cast<double>(farm.field->allWools.size());
    state.counters["sold"] = farm.pro->records().total(Total::FactoryProcessed) - soldBefore;
    state.counters["allocs"] = static_cast<double>(allocated);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    // Simulated seconds per wall second: frames per second divided by the frame rate.
    state.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(frames) / kFps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFarmFrame)->ArgName("logEachSale")->Arg(1)->Arg(0)->MinTime(2.0);

// The size of the token pool every 10,000 frames up to 100,000: it levels off once sold tokens return.
// Beside it, the heap allocations of each 10,000 frames: the token storage, the log's line buffers, the
// field's spare delays and the queues' room are taken before the first frame, and a cell where a queue
// forms takes room for the whole farm the first time, so after the first window nothing allocates.
void BM_TokenPoolAfter100000Frames(benchmark::State& state) {
    for (auto _ : state) {
        FullFarm farm(true, 0);
        for (int step = 1; step <= 10; ++step) {
            const uint64_t before = bench::allocationCount();
            farm.frames(10000);
            const uint64_t allocated = bench::allocationCount() - before;
            const std::string window = std::to_string(step * 10) + "k";
            state.counters["allocs_to_" + window] = static_cast<double>(allocated);
            state.counters["tokens_at_" + window] = static_cast<double>(farm.field->allWools.size());
        }
    }
}
BENCHMARK(BM_TokenPoolAfter100000Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
