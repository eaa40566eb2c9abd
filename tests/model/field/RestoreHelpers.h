#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Airship.h"
#include "data/AirshipArea.h"
#include "data/AirshipForWool.h"
#include "data/Area.h"
#include "data/Boat.h"
#include "data/BoatArea.h"
#include "data/DebugManager.h"
#include "data/ETrain.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/FieldSaveLimits.h"
#include "data/FirstArea.h"
#include "data/IFAreaGimmick.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "data/TrainArea.h"
#include "data/Wool.h"
#include "platform/core/Log.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"

// What the restore tests share: the farm they start, playing until a state holds, and what a saved
// field holds of tokens.
namespace tovinka::data::restore {

using Codes = Master::Master;
using testing::FieldWorld;
using SavedField = FieldWorld::SavedField;

inline Sheep* findSheep(FieldManager& field, const std::function<bool(const Sheep&)>& test) {
    for (const auto& sheep : field.allSheep) {
        if (test(*sheep)) return sheep.get();
    }
    return nullptr;
}

inline bool isPickupTile(uint32_t v, uint32_t h) {
    const FieldMapData::Point& p = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(2).at(0).at(0);
    return p[0] == int32_t(v) && p[1] == int32_t(h);
}

inline std::vector<WoolData> liveTokens(const SavedField& saved) {
    std::vector<WoolData> live;
    for (const auto& row : saved.wool) {
        WoolData record = WoolData::fromArray(*row.getIf<system::SaveList>());
        if (!record.isReusable) live.push_back(record);
    }
    return live;
}

// A running farm: the first pasture at level 2 with its starter flock and ten more, socks and gloves
// open so that products travel the lanes.
inline FieldManager& startFarm(FieldWorld& world) {
    FieldManager& field = world.startNewGame();
    world.pro->updateAreaLevel(Codes::FIRST_AREA, 2);
    field.updateArea(Codes::FIRST_AREA);
    field.unlockFacility(Codes::SOCKS_FACTORY, 1);
    field.unlockFacility(Codes::GLOVES_FACTORY, 1);
    for (uint32_t kind = 1; kind <= 10; ++kind) field.addSheep(kind, kind % 2 == 0);
    return field;
}

// Plays until the state holds; false when it never did.
inline bool playUntil(FieldManager& field, const std::function<bool(FieldManager&)>& state, int maxFrames = 30000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (state(field)) return true;
        field.playLoop();
    }
    return state(field);
}

inline Sheep* sheepIn(FieldManager& field, uint32_t locationNo) {
    return findSheep(field, [locationNo](const Sheep& s) { return s.locationNo == locationNo; });
}

inline bool listedOn(const Map* tile, const FieldObject* object) {
    return tile && std::find(tile->objects.begin(), tile->objects.end(), object) != tile->objects.end();
}

// What a restore must sell at once: products in workshops and tokens at the electric train.
inline uint32_t salesDueAtRestore(const SavedField& saved) {
    uint32_t due = 0;
    for (const WoolData& t : liveTokens(saved)) {
        const bool inWorkshop = t.factoryNo >= Codes::SOCKS_FACTORY && t.productType != Codes::PRODUCT_WOOL;
        due += inWorkshop || isPickupTile(t.posV, t.posH);
    }
    return due;
}

}  // namespace tovinka::data::restore
