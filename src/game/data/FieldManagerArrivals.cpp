// How sheep come onto the field and leave it, how they move between the field and the mix room's side,
// where a grown sheep walks next, and how the saved field is rebuilt when the game starts. The save can
// come from another device, so every restored record is checked before it is used.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Pro.h"
#include "data/Area.h"
#include "data/DIRECTION.h"
#include "data/DebugManager.h"
#include "data/FieldFacility.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/FieldSaveLimits.h"
#include "data/FirstArea.h"
#include "data/IFAreaGimmick.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "data/Sheep.h"
#include "data/StandardFactory.h"
#include "data/Wool.h"
#include "platform/core/Log.h"

namespace tovinka::data {

using Codes = Master::Master;

namespace {

// A new sheep lands on no wall, no other sheep and no forced road cell.
constexpr uint32_t kNotForLanding = FieldObject::WALL | FieldObject::SHEEP | FieldObject::FORCE;
constexpr int kLandingSearches = 50;
constexpr uint32_t kFirstVehicleNo = Codes::TRAIN_1;

void log(const std::string& text) {
    platform::Log::write("FieldManager." + text);
}

bool isKnownKind(uint32_t no) {
    return no >= 1 && no <= Master::SheepMaster::MAX_SHEEP_NO;
}

std::string recordText(const SheepData& record) {
    return "sheep " + std::to_string(record.no) + " at (" + std::to_string(record.posV) + ", " +
           std::to_string(record.posH) + ") of pasture " + std::to_string(record.areaNo) + " in " +
           std::to_string(record.locationNo);
}

bool onTrainPickupCell(const WoolData& wool) {
    const FieldMapData::Point& pickup = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(2).at(0).at(0);
    return static_cast<int64_t>(wool.posV) == pickup[0] && static_cast<int64_t>(wool.posH) == pickup[1];
}

// How many of a save's records the restore takes: all of them up to the limit, the rest dropped with
// one log line.
size_t recordsTaken(size_t held, size_t limit, const std::string& what) {
    if (held <= limit) return held;
    log("restoreSavedField: the save holds " + std::to_string(held) + " " + what +
        " records, more than any farm; the " + std::to_string(held - limit) + " after the first " +
        std::to_string(limit) + " are dropped");
    return limit;
}

}  // namespace

// ---- arrivals ----

Area* FieldManager::findNotFullArea() const {
    for (Area* area : areaList) {
        if (area->sheepCount() < area->capacity) return area;
    }
    return nullptr;
}

Map* FieldManager::findLandingTile(const Area& area) {
    if (!area.feedingZoneRange) return nullptr;
    for (int i = 0; i < kLandingSearches; ++i) {
        if (Map* tile = getRandomPositionIn(*area.feedingZoneRange, kNotForLanding)) return tile;
    }
    return nullptr;
}

Sheep& FieldManager::adoptSheep(std::unique_ptr<Sheep> owned, Area& area) {
    Sheep& sheep = *owned;
    sheep.serial = nextSheepSerial++;
    sheep.growUpFinishedCallback = [this](Sheep& grown) { sheepGrowUpFinishedCallback(grown); };
    allSheep.push_back(std::move(owned));
    sheep.isRemoved = false;
    sheep.addToMap();
    area.entrySheep(sheep);
    return sheep;
}

Sheep& FieldManager::createSheepOn(Map& tile, Area& area, uint32_t sheepNo, bool isGrown) {
    auto owned = std::make_unique<Sheep>(*this, &tile);
    owned->initialize(sheepNo, isGrown, Sheep::POSE_STAY, DIRECTION::LEFT);
    Sheep& sheep = adoptSheep(std::move(owned), area);
    if (sheep.isGrown) sheepGrowUpFinishedCallback(sheep);
    return sheep;
}

Sheep* FieldManager::addSheep(uint32_t sheepNo, bool isGrown, bool showLandOnEffect, uint32_t landOnDelay) {
    Area* area = findNotFullArea();
    Map* tile = area ? findLandingTile(*area) : nullptr;
    if (!tile) {
        log("addSheep: WARNING no room for a new sheep of kind " + std::to_string(sheepNo) +
            (area ? " in " + area->name : std::string(": every pasture is full")));
        return nullptr;
    }
    Sheep& sheep = createSheepOn(*tile, *area, sheepNo, isGrown);
    pro_->updateSalesPerDayAndSheepSales();
    if (hasClip) {
        if (landOnDelay == 0) {
            landSheep(sheep, showLandOnEffect);
        } else {
            // The sheep may leave the field, or the views go, before the landing is due.
            delayProvider.newDelay(landOnDelay, [this, handle = handleOf(sheep), showLandOnEffect] {
                Sheep* landing = sheepFrom(handle);
                if (hasClip && landing && !landing->mcObj) landSheep(*landing, showLandOnEffect);
            });
        }
    }
    return &sheep;
}

void FieldManager::landSheep(Sheep& sheep, bool showLandOnEffect) {
    attachSheepView(sheep);
    if (showLandOnEffect && sheep.mcObj) sheep.landOn();
}

void FieldManager::sheepGrowUpFinishedCallback(Sheep& sheep) {
    if (!sheep.area) return;
    Map* nearest = nullptr;
    int64_t best = 0;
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

// ---- leaving and moving ----

void FieldManager::removeSheep(Sheep& sheep) {
    const auto it =
        std::find_if(allSheep.begin(), allSheep.end(),
                     [&sheep](const std::unique_ptr<Sheep>& candidate) { return candidate.get() == &sheep; });
    if (it == allSheep.end()) {
        log("removeSheep: WARNING the sheep " + sheep.name + " is not on the field");
        return;
    }
    std::unique_ptr<Sheep> owned = std::move(*it);
    allSheep.erase(it);
    owned->isRemoved = true;
    owned->removeFromMap();
    if (owned->area) owned->area->exitSheep(*owned);
    pro_->updateSalesPerDayAndSheepSales();
    if (owned->locationNo >= kFirstVehicleNo) {
        if (IFAreaGimmick* vehicle = getGimmickFromNo(owned->locationNo)) vehicle->remove(*owned);
    } else if (owned->locationNo != Codes::NONE_LOCATION) {
        if (FieldFacility* facility = getFacilityFromNo(owned->locationNo)) facility->exitSheep(owned.get());
    }
    detachSheepView(*owned);
    owned->dispose();
}

void FieldManager::moveSheep(uint32_t no, uint32_t toFieldCount, uint32_t toMixCount) {
    Pro& p = *pro_;
    const auto toCage = [&p, no](bool isGrown) {
        p.sheepLists().add(SheepLists::Place::Cage, {no, isGrown});
    };
    SheepLists& lists = p.sheepLists();
    lists.takeFromEnd(SheepLists::Arrival::MixedKind, no, toMixCount, [&] { toCage(true); });
    lists.takeFromEnd(SheepLists::Arrival::NewKind, no, toMixCount, [&] { toCage(true); });
    lists.takeFromEnd(SheepLists::Place::Waiting, no, toMixCount,
                      [&](const SheepData& record) { toCage(record.isGrown); });
    for (size_t i = allSheep.size(); i-- > 0 && toMixCount > 0;) {
        Sheep& sheep = *allSheep[i];
        if (sheep.no != no) continue;
        toCage(sheep.isGrown);
        removeSheep(sheep);
        --toMixCount;
    }
    const auto toField = [&p, no](const SheepData& record) {
        p.sheepLists().add(SheepLists::Place::Waiting, {no, record.isGrown});
    };
    lists.takeFromEnd(SheepLists::Place::Cage, no, toFieldCount, toField);
    lists.takeFromEnd(SheepLists::Place::MixMachine, no, toFieldCount, toField);
    lists.takeFromEnd(SheepLists::Place::MixBall, no, toFieldCount, toField);
}

// ---- handles and holders ----

SheepHandle FieldManager::handleOf(const Sheep& sheep) const {
    return SheepHandle{sheep.serial};
}

Sheep* FieldManager::sheepFrom(SheepHandle handle) const {
    if (handle.serial == 0) return nullptr;
    for (const auto& sheep : allSheep) {
        if (sheep->serial == handle.serial) return sheep.get();
    }
    return nullptr;
}

IFAreaGimmick* FieldManager::getGimmickFromNo(uint32_t vehicleNo) const {
    Area* area = getAreaFromNo(vehicleNo / 100);
    if (!area || area->areaNo == Codes::FIRST_AREA || area->level < 1) return nullptr;
    return area->gimmickFromNo(vehicleNo);
}

// ---- restore ----

void FieldManager::restoreSavedField() {
    const std::vector<SheepData>& sheep = pro_->sheepLists().records(SheepLists::Place::LoadedField);
    const size_t waiting = pro_->sheepLists().size(SheepLists::Place::Waiting);
    const size_t sheepTaken = recordsTaken(sheep.size(), FieldSaveLimits::MAX_SHEEP_RECORDS, "sheep");
    for (size_t i = 0; i < sheepTaken; ++i) restoreFromSheepData(sheep[i]);
    if (pro_->sheepLists().size(SheepLists::Place::Waiting) > waiting) {
        log("restoreSavedField: " +
            std::to_string(pro_->sheepLists().size(SheepLists::Place::Waiting) - waiting) +
            " saved sheep found no place on the field; they wait to return to it");
    }
    pro_->updateSalesPerDayAndSheepSales();
    const std::vector<WoolData>& wool = pro_->sheepLists().loadedWool();
    const size_t woolTaken = recordsTaken(wool.size(), FieldSaveLimits::MAX_WOOL_RECORDS, "token");
    for (size_t i = 0; i < woolTaken; ++i) restoreFromWoolData(wool[i]);
}

bool FieldManager::isPlatformTile(uint32_t v, uint32_t h) const {
    // Platforms 1 to 4, each [hide, entry, queue]: the hide and entry cells are the clean-up cells.
    for (const FieldMapData::PointGroup& platform : FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(0)) {
        for (size_t i = 0; i < 2 && i < platform.size(); ++i) {
            if (static_cast<int64_t>(v) == platform[i][0] && static_cast<int64_t>(h) == platform[i][1])
                return true;
        }
    }
    return false;
}

Area& FieldManager::restoreAreaOf(const SheepData& record) {
    Area* area = getAreaFromNo(record.areaNo);
    if (area && area->level >= 1) return *area;
    Area* taker = findNotFullArea();
    area = taker ? taker : firstArea.get();
    log("restoreFromSheepData: " + recordText(record) + " names no open pasture; " + area->name +
        " takes it");
    return *area;
}

FieldManager::SheepPlacement FieldManager::checkSheepRecord(const SheepData& record, const Area& area) {
    if (record.areaNo != area.areaNo) return SheepPlacement::FRESH;
    const bool inVehicle = record.locationNo >= kFirstVehicleNo;
    if (inVehicle && (!getGimmickFromNo(record.locationNo) || record.locationNo / 100 != area.areaNo)) {
        log("restoreFromSheepData: " + recordText(record) +
            " names no vehicle of its pasture; it is put on " + area.name);
        return SheepPlacement::FRESH;
    }
    if (inVehicle && getGimmickFromNo(record.locationNo)->isFull()) {
        log("restoreFromSheepData: " + recordText(record) + " finds its vehicle full; it is put on " + area.name);
        return SheepPlacement::FRESH;
    }
    if (!inVehicle && record.locationNo != Codes::NONE_LOCATION &&
        record.locationNo != area.shearingShedsNo) {
        log("restoreFromSheepData: " + recordText(record) + " names no shed of its pasture; it is put on " +
            area.name);
        return SheepPlacement::FRESH;
    }
    Map* tile = getMapFrom(static_cast<int32_t>(record.posV), static_cast<int32_t>(record.posH));
    // A passenger's cell is its boarding cell, which a closed gate may wall off.
    if (!tile || (!inVehicle && tile->contains(FieldObject::WALL))) {
        log("restoreFromSheepData: " + recordText(record) + " stands on no open cell; it is put on " +
            area.name);
        return SheepPlacement::FRESH;
    }
    // Seated passengers share their vehicle's cell; elsewhere sheep never share one. Two sheep of one
    // kind can still be saved alike (waiting in one shed, where the save keeps no place in the queue),
    // so the second is a sheep of its own that needs another cell.
    if (!inVehicle && tile->getObject(FieldObject::SHEEP)) {
        log("restoreFromSheepData: " + recordText(record) + " shares its cell; it is put elsewhere on " +
            area.name);
        return SheepPlacement::FRESH;
    }
    return SheepPlacement::SAVED;
}

bool FieldManager::isFarmFull() const {
    size_t capacity = 0;
    for (const Area* area : areaList) capacity += area->capacity;
    return allSheep.size() >= capacity;
}

Sheep* FieldManager::placeRestoredSheep(const SheepData& record, Area& ownArea, bool ownPastureFirst) {
    Area* withRoom = findNotFullArea();
    Area* own = ownArea.sheepCount() < ownArea.capacity ? &ownArea : nullptr;
    const std::array<Area*, 2> order =
        ownPastureFirst ? std::array<Area*, 2>{own, withRoom} : std::array<Area*, 2>{withRoom, own};
    Area* area = nullptr;
    Map* tile = nullptr;
    for (Area* candidate : order) {
        if (tile || !candidate) continue;
        tile = findLandingTile(*candidate);
        area = candidate;
    }
    if (!tile) {
        log("restoreFromSheepData: no free cell for " + recordText(record) +
            "; it waits to return to the field");
        pro_->sheepLists().add(SheepLists::Place::Waiting, {record.no, record.isGrown});
        return nullptr;
    }
    Sheep& sheep = createSheepOn(*tile, *area, record.no, record.isGrown);
    attachSheepView(sheep);
    return &sheep;
}

Sheep* FieldManager::restoreFromSheepData(const SheepData& record) {
    if (!isKnownKind(record.no)) {
        log("restoreFromSheepData: " + recordText(record) + " is no known kind; it is dropped");
        return nullptr;
    }
    // The farm scene finds the farm over its capacity and lets the player choose whom to cage.
    if (isFarmFull()) {
        pro_->sheepLists().add(SheepLists::Place::Waiting, {record.no, record.isGrown});
        return nullptr;
    }
    Area* area = &restoreAreaOf(record);
    // Trains are not saved: a sheep boarding or riding one starts afresh on the field.
    if (record.pose == Sheep::POSE_STOP && isPlatformTile(record.posV, record.posH)) {
        Sheep* sheep = placeRestoredSheep(record, *area, false);
        if (sheep && sheep->area && pro_->debugManager()) {
            pro_->debugManager()->addFreeLog("ひつじリセット", "areaNo:" + std::to_string(record.areaNo) + "=>" +
                                                                  std::to_string(sheep->area->areaNo));
        }
        log("restoreFromSheepData: sheep " + std::to_string(record.no) + " of a train platform, pasture " +
            std::to_string(record.areaNo) + " -> " +
            (sheep && sheep->area ? std::to_string(sheep->area->areaNo)
                                  : std::string("the returning queue")));
        return sheep;
    }
    if (checkSheepRecord(record, *area) == SheepPlacement::FRESH)
        return placeRestoredSheep(record, *area, true);

    auto owned = std::make_unique<Sheep>(*this);
    owned->initFromSheepData(record);
    Sheep& sheep = adoptSheep(std::move(owned), *area);
    attachSheepView(sheep);
    if (sheep.locationNo >= kFirstVehicleNo) {
        IFAreaGimmick* vehicle = getGimmickFromNo(sheep.locationNo);
        vehicle->entry(sheep, true);
        vehicle->entered(sheep, true);
    } else if (sheep.locationNo != Codes::NONE_LOCATION) {
        area->shearingSheds.entrySheep(&sheep);
        sheep.hide();
        // A sheep still in the shed on the exit cell was stepping out: its exit is yet to come.
        if (sheep.map == area->shearingShedsExitPoint) sheep.map->arrived(&sheep);
    } else {
        if (sheep.isGrown) sheepGrowUpFinishedCallback(sheep);
        // A sheep out of the shed on the exit cell has had its exit (and made its ball) already.
        if (sheep.map != area->shearingShedsExitPoint) sheep.map->arrived(&sheep);
    }
    return &sheep;
}

bool FieldManager::checkWoolRecord(WoolData& record) const {
    const std::string what = "a " + record.productType + " token of kind " + std::to_string(record.sheepNo) +
                             " at (" + std::to_string(record.posV) + ", " + std::to_string(record.posH) + ")";
    if (!isKnownKind(record.sheepNo) || !Wool::isKnownProduct(record.productType)) {
        log("restoreFromWoolData: " + what + " is no known kind or product; it is dropped");
        return false;
    }
    const bool inWoolFactory = record.factoryNo >= Codes::WOOL_FACTORY_FIRST &&
                               record.factoryNo <= Codes::WOOL_FACTORY_AIRSHIP &&
                               areaList[record.factoryNo - Codes::WOOL_FACTORY_FIRST]->level >= 1;
    if (record.factoryNo != Codes::NONE_LOCATION && !inWoolFactory && !factoryFromNo(record.factoryNo)) {
        log("restoreFromWoolData: " + what + " names no open facility " + std::to_string(record.factoryNo) +
            "; it is read as on the road");
        record.factoryNo = Codes::NONE_LOCATION;
    }
    if (record.processedFactoryNo != -1 &&
        (!factoryFromNo(static_cast<uint32_t>(record.processedFactoryNo)) ||
         record.processedFactoryLevel < 1 || record.processedFactoryGrade < 0)) {
        log("restoreFromWoolData: " + what +
            " names no workshop that processed it; it is read as unprocessed");
        record.processedFactoryNo = record.processedFactoryLevel = record.processedFactoryGrade = -1;
    }
    return true;
}

void FieldManager::restoreFromWoolData(const WoolData& saved) {
    // The pool starts empty in every run.
    if (saved.isReusable) return;
    WoolData record = saved;
    if (!checkWoolRecord(record)) return;
    if (const StandardFactory* workshop = factoryFromNo(record.factoryNo);
        workshop && record.productType != Codes::PRODUCT_WOOL) {
        const uint32_t level = pro_->currentFactoryLevel(record.factoryNo);
        const double price =
            level >= 1
                ? pro_->calcWoolSales(record.sheepNo, static_cast<int32_t>(record.factoryNo),
                                      static_cast<int32_t>(level),
                                      static_cast<int32_t>(pro_->currentFactoryGrade(record.factoryNo)))
                : pro_->calcWoolSales(record.sheepNo, -1, -1, -1);
        pro_->addMoney(price, true);
        return;
    }
    // Tokens waiting on the electric train's pick-up cell, or riding the train, are sold at the mean
    // workshop price.
    if (onTrainPickupCell(record)) {
        pro_->addMoney(pro_->calcWoolSalesFactoryAvg(record.sheepNo), true);
        return;
    }
    Map* tile = getMapFrom(static_cast<int32_t>(record.posV), static_cast<int32_t>(record.posH));
    if (!tile || tile->contains(FieldObject::WALL)) {
        log("restoreFromWoolData: a token of kind " + std::to_string(record.sheepNo) +
            " stood on no open cell (" + std::to_string(record.posV) + ", " + std::to_string(record.posH) +
            "); it is not restored");
        return;
    }
    // A new token, not one from the pool: looking through the pool for each record would make a large
    // save's restore grow with the square of its tokens.
    Wool& wool = createWool();
    wool.initFromWoolData(record);
    if (!wool.takesSteps() || record.factoryNo != Codes::NONE_LOCATION) {
        wool.addToMap();
        tile->arrived(&wool);
        return;
    }
    // A token on the road has its arrival still to come: it arrives with its first step, so that a save
    // made before that step keeps the arrival pending (a cash tile pays once, however often the field
    // is saved and restored meanwhile). The new token is listed on no cell yet: leaving its saved cell
    // first would look for it among every token already stacked there.
    wool.map = nullptr;
    wool.moveMapAndMoveFinished(*tile);
}

// ---- save rows ----

system::SaveList FieldManager::sheepSaveRows() const {
    system::SaveList rows;
    rows.reserve(allSheep.size());
    for (const auto& sheep : allSheep) rows.emplace_back(sheep->toSheepDataArray());
    return rows;
}

}  // namespace tovinka::data
