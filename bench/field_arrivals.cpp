// Arrivals and the restore of the field: the worst case of placing a sheep (a pasture with room whose
// feeding zone is taken but for one cell, or for none: the search gives up after its 2,500 draws),
// rebuilding a saved farm of 250 sheep and 1,000 token records (goal: under 5 ms), and rebuilding saves
// inflated by repeated rows (goal: linear in the records, the time per record flat as the save grows).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Pro.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/FieldObject.h"
#include "data/FirstArea.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "data/WoolData.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "support/FieldFixture.h"

namespace {

using namespace tovinka;
using Codes = data::Master::Master;

struct Farm {
    explicit Farm(int32_t areaLevel) : world(3) {
        world.pro->initialize();
        world.pro->sheepLists().clear(SheepLists::Place::LoadedField);
        for (const auto& row : world.pro->facilities().areaLevelData()) world.pro->updateAreaLevel(row.no, areaLevel);
        for (const auto& row : world.pro->facilities().factoryLevelData()) world.pro->facilities().setFactoryLevel(row.no, 1);
    }
    data::FieldManager& newField() {
        world.field.reset();
        world.field = std::make_unique<data::FieldManager>(*world.pro);
        world.field->initialize();
        return *world.field;
    }

    testing::FieldWorld world;
};

// The first pasture alone open, its feeding zone filled with sheep of no pasture but for `free` cells.
void BM_AddSheepIntoANearlyFullZone(benchmark::State& state) {
    Farm farm(-1);
    farm.world.pro->updateAreaLevel(1, 1);
    data::FieldManager& field = farm.newField();
    const data::PositionRange& zone = *field.firstArea->feedingZoneRange;
    std::vector<std::unique_ptr<data::Sheep>> fillers;
    std::vector<data::Map*> landing;
    for (int32_t v = zone.topLeft.v; v <= zone.bottomRight.v; ++v) {
        for (int32_t h = zone.topLeft.h; h <= zone.bottomRight.h; ++h) {
            data::Map* tile = field.getMapFrom(v, h);
            if (tile->contains(data::FieldObject::WALL | data::FieldObject::FORCE)) continue;
            landing.push_back(tile);
        }
    }
    const auto free = static_cast<size_t>(state.range(0));
    for (size_t i = free; i < landing.size(); ++i) {
        auto sheep = std::make_unique<data::Sheep>(field, landing[i]);
        sheep->initialize(1, false, data::Sheep::POSE_STAY, "left");
        sheep->addToMap();
        fillers.push_back(std::move(sheep));
    }
    size_t placed = 0;
    for (auto _ : state) {
        data::Sheep* sheep = field.addSheep(7, false);
        benchmark::DoNotOptimize(sheep);
        if (!sheep) continue;
        ++placed;
        state.PauseTiming();
        field.removeSheep(*sheep);
        platform::Log::clearHistory();
        state.ResumeTiming();
    }
    state.counters["placedShare"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
    for (auto& sheep : fillers) {
        sheep->removeFromMap();
        sheep->dispose();
    }
    platform::Log::clearHistory();
}
BENCHMARK(BM_AddSheepIntoANearlyFullZone)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 250 sheep over the five pastures at level 4 and 1,000 tokens: balls and products on the nine lanes,
// raw wool in the wool factories, and parked ones.
struct SavedFarm {
    std::vector<data::SheepData> sheep;
    std::vector<data::WoolData> wool;
};

SavedFarm savedFarm(data::FieldManager& field) {
    SavedFarm saved;
    constexpr uint32_t notForSheep =
        data::FieldObject::WALL | data::FieldObject::SHEEP | data::FieldObject::FORCE;
    for (data::Area* area : field.areaList) {
        for (int i = 0; i < 50; ++i) {
            data::Map* tile = field.getRandomPositionIn(*area->feedingZoneRange, notForSheep);
            if (!tile) continue;
            const auto kind = static_cast<uint32_t>(1 + (i * 7 + area->areaNo) % 130);
            // Mark the cell so that the next draw picks another; the real sheep come with the restore.
            tile->add(data::FieldObject::SHEEP);
            saved.sheep.emplace_back(kind, i % 2 == 0, "walk", "left",
                                     static_cast<uint32_t>(tile->position.v),
                                     static_cast<uint32_t>(tile->position.h), -1, -1, area->areaNo, 0);
        }
    }
    for (auto& record : saved.sheep)
        field.getMapFrom(int32_t(record.posV), int32_t(record.posH))->remove(data::FieldObject::SHEEP);
    for (int i = 0; i < 1000; ++i) {
        const auto lane = static_cast<size_t>(i % 9);
        const data::FieldMapData::Point& cash = data::FieldMapData::WOOL_CASH_MAPS[lane];
        const auto kind = static_cast<uint32_t>(1 + i % 130);
        if (i % 10 == 0) {
            saved.wool.emplace_back(true, kind, "wool", false);
        } else if (i % 10 == 1) {
            const data::Area& area = *field.areaList[static_cast<size_t>(i / 10) % 5];
            saved.wool.emplace_back(false, kind, "wool", true, "hide", "right",
                                    static_cast<uint32_t>(area.woolFactoryEntryPoint->position.v),
                                    static_cast<uint32_t>(area.woolFactoryEntryPoint->position.h), -1, -1,
                                    area.woolFactoryNo);
        } else {
            data::WoolData record(false, kind, i % 2 ? "ball" : "socks", true, "walk", "right",
                                  static_cast<uint32_t>(cash[0]), static_cast<uint32_t>(cash[1] - 2), -1, -1,
                                  0);
            saved.wool.push_back(record);
        }
    }
    return saved;
}

void BM_Restore250SheepAnd1000Tokens(benchmark::State& state) {
    Farm farm(4);
    const SavedFarm saved = savedFarm(farm.newField());
    for (auto _ : state) {
        state.PauseTiming();
        data::FieldManager& field = farm.newField();
        platform::Log::clearHistory();
        state.ResumeTiming();
        for (const auto& record : saved.sheep) field.restoreFromSheepData(record);
        farm.world.pro->updateSalesPerDayAndSheepSales();
        for (const auto& record : saved.wool) field.restoreFromWoolData(record);
        benchmark::DoNotOptimize(field.allWools.data());
    }
    state.counters["sheep"] = static_cast<double>(farm.world.field->allSheep.size());
    state.counters["tokens"] = static_cast<double>(farm.world.field->allWools.size());
}
BENCHMARK(BM_Restore250SheepAnd1000Tokens)->Unit(benchmark::kMillisecond);

// The farm's rows (the first `tokenRows` of its token rows) repeated until the save holds `records`
// token records and a tenth as many sheep records, as a save from another device can: copies stand on
// one another's cells, and the sheep beyond the farm's capacity wait to return to the field. The start
// of play's whole field model is timed, restore included.
void restoreRepeatedRows(benchmark::State& state, size_t records, size_t tokenRows) {
    Farm farm(4);
    SavedFarm rows = savedFarm(farm.newField());
    if (tokenRows < rows.wool.size()) rows.wool.erase(rows.wool.begin() + static_cast<std::ptrdiff_t>(tokenRows), rows.wool.end());
    Pro& pro = *farm.world.pro;
    for (auto _ : state) {
        state.PauseTiming();
        farm.world.field.reset();
        pro.sheepLists().clear(SheepLists::Place::Waiting);
        pro.sheepLists().clear(SheepLists::Place::LoadedField);
        pro.sheepLists().clearLoadedWool();
        for (size_t i = 0; i < records / 10; ++i)
            pro.sheepLists().add(SheepLists::Place::LoadedField, rows.sheep[i % rows.sheep.size()]);
        for (size_t i = 0; i < records; ++i) pro.sheepLists().addLoadedWool(rows.wool[i % rows.wool.size()]);
        platform::Log::clearHistory();
        state.ResumeTiming();
        farm.world.field = std::make_unique<data::FieldManager>(pro);
        farm.world.field->initialize();
        benchmark::DoNotOptimize(farm.world.field->allWools.data());
    }
    state.SetComplexityN(static_cast<int64_t>(records));
    state.counters["sheep"] = static_cast<double>(farm.world.field->allSheep.size());
    state.counters["waiting"] = static_cast<double>(pro.sheepLists().size(SheepLists::Place::Waiting));
    state.counters["tokens"] = static_cast<double>(farm.world.field->allWools.size());
    state.counters["perRecord"] = benchmark::Counter(static_cast<double>(records) * 1.1,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_RestoreRepeatedRows(benchmark::State& state) {
    restoreRepeatedRows(state, static_cast<size_t>(state.range(0)), SIZE_MAX);
}
BENCHMARK(BM_RestoreRepeatedRows)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 14)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Every token record a copy of one of three rows (a parked token, raw wool in a wool factory, a ball on
// a lane): the rebuilt tokens all stand on two cells.
void BM_RestoreOneTokenRowRepeated(benchmark::State& state) {
    restoreRepeatedRows(state, static_cast<size_t>(state.range(0)), 3);
}
BENCHMARK(BM_RestoreOneTokenRowRepeated)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 14)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// 180,000 token records (a save of about 19 MB): above what the restore takes from a save.
void BM_RestoreOversizedSave(benchmark::State& state) {
    restoreRepeatedRows(state, 180000, SIZE_MAX);
}
BENCHMARK(BM_RestoreOversizedSave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
