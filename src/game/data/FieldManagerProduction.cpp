#include "Pro.h"
#include "data/FieldManager.h"
#include "data/Master/Master.h"
#include "platform/core/Log.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;

bool onTrainPickupCell(const WoolData& wool) {
    const FieldMapData::Point& pickup = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(2).at(0).at(0);
    return static_cast<int64_t>(wool.posV) == pickup[0] && static_cast<int64_t>(wool.posH) == pickup[1];
}

}  // namespace

void FieldManager::restoreWoolRecords() {
    allWools.clear();
    for (const WoolData& wool : pro_->loadedWoolDataList) {
        if (wool.isReusable) continue;
        const bool inWorkshop = wool.factoryNo >= Codes::SOCKS_FACTORY &&
                                wool.factoryNo <= Codes::COAT_FACTORY &&
                                wool.productType != Codes::PRODUCT_WOOL;
        if (inWorkshop) {
            const auto factoryNo = static_cast<int32_t>(wool.factoryNo);
            pro_->addMoney(
                pro_->calcWoolSales(wool.sheepNo, factoryNo,
                                    static_cast<int32_t>(pro_->currentFactoryLevel(wool.factoryNo)),
                                    static_cast<int32_t>(pro_->currentFactoryGrade(wool.factoryNo))),
                true);
            continue;
        }
        // Tokens waiting on the electric train's pick-up cell, or riding the train, are sold at the
        // mean workshop price.
        if (onTrainPickupCell(wool)) {
            pro_->addMoney(pro_->calcWoolSalesFactoryAvg(wool.sheepNo), true);
            continue;
        }
        allWools.push_back(wool);
    }
}

uint32_t FieldManager::unlockFacility(uint32_t facilityNo, int32_t level) {
    uint32_t opened = Codes::NONE_LOCATION;
    if (facilityNo >= Codes::SOCKS_FACTORY) {
        opened = pro_->updateFactoryLevel(facilityNo, static_cast<uint32_t>(level < 0 ? 0 : level));
    } else {
        opened = pro_->updateAreaLevel(facilityNo, level);
        pro_->updateTotalSheepCapacity();
    }
    pro_->sendEventForUnlock(facilityNo, level);
    return opened;
}

system::SaveList FieldManager::woolSaveRows() const {
    system::SaveList rows;
    for (const WoolData& wool : allWools) rows.emplace_back(wool.toArray());
    return rows;
}

}  // namespace tovinka::data
