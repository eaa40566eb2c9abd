// The field frame of a full farm: all five pastures at level 4, 50 sheep in each (250), shipped master
// data, no views. Reports the real-time factor at 30 frames per second and the heap allocations per
// frame in steady state, counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "Pro.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"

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

constexpr int kSheepPerPasture = 50;
constexpr int kWarmUpFrames = 3000;
constexpr double kFps = 30;

std::array<std::string, 7> masterTexts() {
    std::array<std::string, 7> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::ifstream in(std::string(TOVINKA_TEST_ASSETS) + "/textfile/" +
                         std::string(Codes::FILES[i].first));
        std::stringstream content;
        content << in.rdbuf();
        texts[i] = content.str();
    }
    return texts;
}

struct FullFarm {
    FullFarm() {
        platform::Log::setEchoToStderr(false);
        platform::Random::instance().seed(3);
        master.build(masterTexts());
        Pro::Links links;
        links.master = &master;
        pro = std::make_unique<Pro>(std::move(links));
        pro->initialize();
        pro->loadedSheepDataList.clear();
        for (auto& row : pro->areaLevelData) row.level = 4;
        field = std::make_unique<data::FieldManager>(*pro);
        field->initialize();
        constexpr uint32_t notForSheep = data::FieldObject::WALL | data::FieldObject::SHEEP |
                                         data::FieldObject::WATER | data::FieldObject::GROWN_ONLY |
                                         data::FieldObject::FOOD;
        for (data::Area* area : field->areaList) {
            for (int i = 0; i < kSheepPerPasture; ++i) {
                data::Map* tile = field->getRandomPositionIn(*area->feedingZoneRange, notForSheep);
                if (!tile) continue;
                const auto kind = static_cast<uint32_t>(1 + (i * 7 + area->areaNo) % 130);
                field->restoreFromSheepData(
                    data::SheepData(kind, false, "stay", "left", static_cast<uint32_t>(tile->position.v),
                                    static_cast<uint32_t>(tile->position.h), -1, -1, area->areaNo, 0));
            }
        }
        for (int i = 0; i < kWarmUpFrames; ++i) field->playLoop();
    }

    data::Master::Master master;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<data::FieldManager> field;
};

void BM_FullFarmFrame(benchmark::State& state) {
    static FullFarm farm;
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
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    // Simulated seconds per wall second: frames per second divided by the frame rate.
    state.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(frames) / kFps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFarmFrame)->MinTime(2.0);

}  // namespace
