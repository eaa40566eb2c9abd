/*
 * Turns saved records into live sheep and takes sheep out of the field again. A sheep in play is
 * known in three places: allSheep, which owns it, the cell it stands on, and its pasture.
 * Restoring fills them in that order before the view is attached, and removal clears all three
 * before the sheep is disposed. Grown sheep are sent to an exit of their feeding zone, at once on
 * restoring if no location is recorded, otherwise when the callback set here runs.
 */
#include <cmath>

#include "Pro.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FirstArea.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"

namespace tovinka::data {

using Codes = Master::Master;

namespace {

// What a sheep without wool may not stand on, and any other sheep.
constexpr uint32_t kNotForSheep =
    FieldObject::WALL | FieldObject::SHEEP | FieldObject::FOOD | FieldObject::WATER | FieldObject::GROWN_ONLY;

}  // namespace

Sheep* FieldManager::restoreFromSheepData(const SheepData& record) {
    auto sheep = std::make_unique<Sheep>(*this);
    sheep->initFromSheepData(record);
    Area* area = getAreaFromNo(record.areaNo);
    if (!area || area->level < 1) {
        platform::Log::write("FieldManager.restoreFromSheepData: sheep " + std::to_string(record.no) +
                             " names pasture " + std::to_string(record.areaNo) + ", which is not open; " +
                             firstArea->name + " takes it");
        area = firstArea.get();
    }
    // Only a sheep that has no cell yet is given a random one in the zone. A pasture without a
    // zone and a zone without a free cell end alike: null, with nothing added to allSheep.
    if (!sheep->map) {
        Map* tile =
            area->feedingZoneRange ? getRandomPositionIn(*area->feedingZoneRange, kNotForSheep) : nullptr;
        if (!tile) {
            platform::Log::write("FieldManager.restoreFromSheepData: no free cell for sheep " +
                                 std::to_string(record.no) + " in " + area->name + "; it is not placed");
            sheep->dispose();
            return nullptr;
        }
        // Placed, not registered: the registration below is the only one.
        sheep->map = tile;
        sheep->x = tile->point.x;
        sheep->y = tile->point.y;
        sheep->targetMap = nullptr;
    }
    // The push_back below moves the pointer, not the sheep, so this reference stays valid while
    // the local pointer becomes null.
    Sheep& placed = *sheep;
    placed.growUpFinishedCallback = [this](Sheep& grown) { sheepGrowUpFinishedCallback(grown); };
    allSheep.push_back(std::move(sheep));
    placed.addToMap();
    placed.isRemoved = false;
    area->entrySheep(placed);
    attachSheepView(placed);
    if (placed.locationNo == Codes::NONE_LOCATION) {
        // The target is set before the cell is told of the arrival, so a grown sheep already has
        // its exit by then.
        if (placed.isGrown) sheepGrowUpFinishedCallback(placed);
        placed.map->arrived(&placed);
    }
    return &placed;
}

void FieldManager::sheepGrowUpFinishedCallback(Sheep& sheep) {
    if (!sheep.area) return;
    Map* nearest = nullptr;
    int64_t best = 0;
    // Squared distances rank the exits as real ones would. From cell (9, 88), exits (7, 78) and
    // (11, 78) both score 4 + 100 = 104, and the strict comparison keeps the first.
    for (Map* exit : sheep.area->feedingZoneExitPoints) {
        const int64_t dv = exit->position.v - sheep.v();
        const int64_t dh = exit->position.h - sheep.h();
        const int64_t distance = dv * dv + dh * dh;
        if (!nearest || distance < best) {
            nearest = exit;
            best = distance;
        }
    }
    if (nearest) sheep.setTargetMap(nearest);
}

void FieldManager::removeSheep(size_t index) {
    if (index >= allSheep.size()) {
        platform::Log::write("FieldManager.removeSheep: no sheep " + std::to_string(index));
        return;
    }
    // The local owner keeps the sheep alive for the steps below, although the list lets go of it
    // first. Later sheep move down one index, so an index kept from before the call may name
    // another sheep.
    std::unique_ptr<Sheep> sheep = std::move(allSheep[index]);
    allSheep.erase(allSheep.begin() + static_cast<std::ptrdiff_t>(index));
    sheep->isRemoved = true;
    sheep->removeFromMap();
    if (sheep->area) sheep->area->exitSheep(*sheep);
    pro_->updateSalesPerDayAndSheepSales();
    detachSheepView(*sheep);
    sheep->dispose();
}

system::SaveList FieldManager::sheepSaveRows() const {
    system::SaveList rows;
    for (const auto& sheep : allSheep) rows.emplace_back(sheep->toSheepDataArray());
    return rows;
}

}  // namespace tovinka::data
