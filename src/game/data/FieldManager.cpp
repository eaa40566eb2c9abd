#include "data/FieldManager.h"

#include "Pro.h"
#include "data/FieldMapData.h"
#include "data/Master/Master.h"
#include "platform/core/Log.h"

namespace tovinka::data {
namespace {

bool onTrainPickupCell(const WoolData& wool) {
    const FieldMapData::Point& pickup = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(2).at(0).at(0);
    return static_cast<int64_t>(wool.posV) == pickup[0] && static_cast<int64_t>(wool.posH) == pickup[1];
}

}  // namespace

FieldManager::FieldManager(Pro& pro) : pro(pro) {
    pro.addMoneyAndRainbowStoneChangedCallbacks(this);
    pro.addRainbowStonePopCallbacks(this);
}

FieldManager::~FieldManager() {
    pro.removeMoneyAndRainbowStoneChangedCallbacks(this);
    pro.removeRainbowStonePopCallbacks(this);
}

void FieldManager::initialize() {
    allSheep.clear();
    allWools.clear();
    for (const SheepData& sheep : pro.loadedSheepDataList) allSheep.push_back(sheep);
    pro.updateSalesPerDayAndSheepSales();
    for (const WoolData& wool : pro.loadedWoolDataList) {
        if (wool.isReusable) continue;
        const bool inWorkshop = wool.factoryNo >= Master::Master::SOCKS_FACTORY &&
                                wool.factoryNo <= Master::Master::COAT_FACTORY &&
                                wool.productType != Master::Master::PRODUCT_WOOL;
        if (inWorkshop) {
            const auto factoryNo = static_cast<int32_t>(wool.factoryNo);
            pro.addMoney(pro.calcWoolSales(wool.sheepNo, factoryNo,
                                           static_cast<int32_t>(pro.currentFactoryLevel(wool.factoryNo)),
                                           static_cast<int32_t>(pro.currentFactoryGrade(wool.factoryNo))),
                         true);
            continue;
        }
        // Tokens waiting on the electric train's pick-up cell, or riding the train, are sold at the
        // mean workshop price.
        if (onTrainPickupCell(wool)) {
            pro.addMoney(pro.calcWoolSalesFactoryAvg(wool.sheepNo), true);
            continue;
        }
        allWools.push_back(wool);
    }
    platform::Log::write("FieldManager.initialize: " + std::to_string(allSheep.size()) + " sheep, " +
                         std::to_string(allWools.size()) + " tokens");
    rainbowStoneChangedCallback();
}

void FieldManager::addSheep(const SheepData& sheep) {
    allSheep.push_back(sheep);
    pro.updateSalesPerDayAndSheepSales();
}

void FieldManager::removeSheep(size_t index) {
    if (index >= allSheep.size()) {
        platform::Log::write("FieldManager.removeSheep: no sheep " + std::to_string(index));
        return;
    }
    allSheep.erase(allSheep.begin() + static_cast<std::ptrdiff_t>(index));
    pro.updateSalesPerDayAndSheepSales();
}

uint32_t FieldManager::unlockFacility(uint32_t facilityNo, int32_t level) {
    uint32_t opened = Master::Master::NONE_LOCATION;
    if (facilityNo >= Master::Master::SOCKS_FACTORY) {
        opened = pro.updateFactoryLevel(facilityNo, static_cast<uint32_t>(level < 0 ? 0 : level));
    } else {
        opened = pro.updateAreaLevel(facilityNo, level);
        pro.updateTotalSheepCapacity();
    }
    pro.sendEventForUnlock(facilityNo, level);
    return opened;
}

system::SaveList FieldManager::sheepSaveRows() const {
    system::SaveList rows;
    for (const SheepData& sheep : allSheep) {
        system::SaveList row = sheep.toArray();
        row.pop_back();
        rows.emplace_back(std::move(row));
    }
    return rows;
}

system::SaveList FieldManager::woolSaveRows() const {
    system::SaveList rows;
    for (const WoolData& wool : allWools) rows.emplace_back(wool.toArray());
    return rows;
}

}  // namespace tovinka::data
