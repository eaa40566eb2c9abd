#include <gtest/gtest.h>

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

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FieldWorld;
using SavedField = FieldWorld::SavedField;

bool isCashTile(uint32_t v, uint32_t h) {
    return std::any_of(
        FieldMapData::WOOL_CASH_MAPS.begin(), FieldMapData::WOOL_CASH_MAPS.end(),
        [&](const FieldMapData::Point& p) { return p[0] == int32_t(v) && p[1] == int32_t(h); });
}

bool isPickupTile(uint32_t v, uint32_t h) {
    const FieldMapData::Point& p = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(2).at(0).at(0);
    return p[0] == int32_t(v) && p[1] == int32_t(h);
}

std::vector<WoolData> liveTokens(const SavedField& saved) {
    std::vector<WoolData> live;
    for (const auto& row : saved.wool) {
        WoolData record = WoolData::fromArray(*row.getIf<system::SaveList>());
        if (!record.isReusable) live.push_back(record);
    }
    return live;
}

// Kinds per pasture, the identity that a restore keeps.
std::map<uint32_t, std::vector<uint32_t>> kindsByPasture(const SavedField& saved) {
    std::map<uint32_t, std::vector<uint32_t>> kinds;
    for (const auto& row : saved.sheep) {
        const SheepData record = SheepData::fromArray(*row.getIf<system::SaveList>());
        kinds[record.areaNo].push_back(record.no);
    }
    for (auto& [area, list] : kinds) std::sort(list.begin(), list.end());
    return kinds;
}

Sheep* findSheep(FieldManager& field, const std::function<bool(const Sheep&)>& test) {
    for (const auto& sheep : field.allSheep) {
        if (test(*sheep)) return sheep.get();
    }
    return nullptr;
}

Wool* findToken(FieldManager& field, const std::function<bool(const Wool&)>& test) {
    for (const auto& token : field.allWools) {
        if (!token->isReusable && test(*token)) return token.get();
    }
    return nullptr;
}

// A running farm: the first pasture at level 2 with its starter flock and ten more, socks and gloves
// open so that products travel the lanes.
FieldManager& startFarm(FieldWorld& world) {
    FieldManager& field = world.startNewGame();
    world.pro->updateAreaLevel(Codes::FIRST_AREA, 2);
    field.updateArea(Codes::FIRST_AREA);
    field.unlockFacility(Codes::SOCKS_FACTORY, 1);
    field.unlockFacility(Codes::GLOVES_FACTORY, 1);
    for (uint32_t kind = 1; kind <= 10; ++kind) field.addSheep(kind, kind % 2 == 0);
    return field;
}

// Plays until the state holds; false when it never did.
bool playUntil(FieldManager& field, const std::function<bool(FieldManager&)>& state, int maxFrames = 30000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (state(field)) return true;
        field.playLoop();
    }
    return state(field);
}

// A grown sheep of the vehicle pasture, which opens at level 1; the pastures before it fill up first.
Sheep& sheepOfPasture(FieldManager& field, uint32_t areaNo) {
    if (field.getAreaFromNo(areaNo)->level < 1) field.unlockFacility(areaNo, 1);
    for (;;) {
        Sheep* sheep = field.addSheep(5, true);
        if (sheep && sheep->area->areaNo == areaNo) return *sheep;
    }
}

Sheep* sheepIn(FieldManager& field, uint32_t locationNo) {
    return findSheep(field, [locationNo](const Sheep& s) { return s.locationNo == locationNo; });
}

// A restored passenger is hidden, off the grid and aboard the vehicle it was saved in.
void expectAboard(FieldWorld& w, uint32_t vehicleNo) {
    Sheep* rider = sheepIn(*w.field, vehicleNo);
    ASSERT_NE(rider, nullptr);
    EXPECT_FALSE(rider->isVisible());
    EXPECT_EQ(rider->registeredMap()->getObject(FieldObject::SHEEP), nullptr);
    EXPECT_EQ(w.field->getGimmickFromNo(vehicleNo)->sheepCount(), 1u);
}

// Opens the train and mining pastures with grown sheep in each (the first pasture fills first), once.
void openVehiclePastures(FieldManager& field) {
    if (field.trainArea->level >= 1) return;
    for (uint32_t area : {Codes::TRAIN_AREA, Codes::MINING_AREA}) {
        field.pro().updateAreaLevel(area, 1);
        field.updateArea(area);
    }
    for (uint32_t i = 0; field.trainArea->sheepCount() < 10 || field.miningArea->sheepCount() < 10; ++i)
        field.addSheep(1 + i % 10, true);
}

// A riding sheep of one of the vehicles, hidden aboard (or, with boarding, still on its way in).
std::function<bool(FieldManager&)> riderOf(std::vector<uint32_t> vehicles, bool boarding = false) {
    return [vehicles, boarding](FieldManager& f) {
        openVehiclePastures(f);
        return findSheep(f, [&](const Sheep& s) {
                   return std::find(vehicles.begin(), vehicles.end(), s.locationNo) != vehicles.end() &&
                          s.isVisible() == boarding;
               }) != nullptr;
    };
}

bool listedOn(const Map* tile, const FieldObject* object) {
    return tile && std::find(tile->objects.begin(), tile->objects.end(), object) != tile->objects.end();
}

// Every vehicle counts exactly the sheep that name it (a rider saved on its way in boards again with
// its arrival); riders aboard are hidden and off the grid, riders still walking in are on it.
void checkRiders(FieldWorld& w, const SavedField&) {
    std::map<uint32_t, uint32_t> riders;
    for (const auto& sheep : w.field->allSheep) {
        if (sheep->locationNo < Codes::TRAIN_1) continue;
        ++riders[sheep->locationNo];
        EXPECT_EQ(listedOn(sheep->registeredMap(), sheep.get()), sheep->isVisible());
    }
    ASSERT_FALSE(riders.empty());
    for (const auto& [no, count] : riders) {
        IFAreaGimmick* vehicle = w.field->getGimmickFromNo(no);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->sheepCount(), count) << vehicle->gimmickName();
    }
}

// One mid-journey state: how to reach it, and what the restored field shows of it. Vehicle pastures
// add their rows (a sheep seated in each vehicle, a token aboard each) to this table.
struct JourneyRow {
    const char* name;
    std::function<bool(FieldManager&)> reach;
    // The restored field, the saved rows and what the restore sold; may be empty.
    std::function<void(FieldWorld&, const SavedField&)> check;
};

Map* shedExit(FieldManager& field) {
    return field.firstArea->shearingShedsExitPoint;
}

Wool& tokenAt(FieldManager& field, const FieldMapData::Point& cell) {
    Wool& token = field.getReusableWool();
    token.initialize(3, Codes::PRODUCT_BALL, true);
    token.moveMap(*field.getMapFrom(cell[0], cell[1]));
    return token;
}

// A ball ten frames into the trampoline's jump or the bridge's crossing between the slot's two cells.
Wool& tokenInAction(FieldManager& field, const FieldMapData::PointGroup& slot, bool jump) {
    Wool& token = tokenAt(field, slot.at(0));
    Map* end = field.getMapFrom(slot.at(1)[0], slot.at(1)[1]);
    if (jump) {
        token.jumpTrampoline(end);
    } else {
        token.crossBridge(end);
    }
    for (int i = 0; i < 10; ++i) token.update();
    return token;
}

const std::vector<JourneyRow>& journeyRows() {
    static const std::vector<JourneyRow> rows = {
        {"a sheep stepping",
         [](FieldManager& f) { return findSheep(f, [](const Sheep& s) { return s.isMoving(); }); },
         {}},
        {"a sheep eating",
         [](FieldManager& f) {
             return findSheep(f, [](const Sheep& s) { return s.pose == Sheep::POSE_EAT; });
         },
         [](FieldWorld& w, const SavedField&) {
             EXPECT_EQ(findSheep(*w.field, [](const Sheep& s) { return s.pose == Sheep::POSE_EAT; }), nullptr)
                 << "a sheep saved eating comes back grown";
         }},
        {"a grown sheep walking to an exit",
         [](FieldManager& f) {
             return findSheep(f, [&f](const Sheep& s) {
                 const auto& exits = f.firstArea->feedingZoneExitPoints;
                 return s.isGrown && s.isMoving() &&
                        std::find(exits.begin(), exits.end(), s.targetMap) != exits.end();
             });
         },
         {}},
        {"a sheep in the shed",
         [](FieldManager& f) {
             return findSheep(f, [](const Sheep& s) { return s.locationNo == Codes::SHEARING_SHEDS_FIRST; });
         },
         [](FieldWorld& w, const SavedField&) {
             Sheep* inside = findSheep(
                 *w.field, [](const Sheep& s) { return s.locationNo == Codes::SHEARING_SHEDS_FIRST; });
             ASSERT_NE(inside, nullptr);
             EXPECT_FALSE(inside->isVisible()) << "a sheep in the shed stays hidden";
             EXPECT_GE(w.field->firstArea->shearingSheds.sheepCount(), 1u);
         }},
        {"a sheep stepping out of the shed",
         [](FieldManager& f) {
             return findSheep(f, [&f](const Sheep& s) {
                 return s.locationNo == Codes::SHEARING_SHEDS_FIRST && s.isMoving() &&
                        s.registeredMap() == shedExit(f);
             });
         },
         [](FieldWorld& w, const SavedField& saved) {
             EXPECT_EQ(liveTokens(w.save()).size(), liveTokens(saved).size() + 1)
                 << "its exit makes its ball once";
         }},
        {"a sheep stepping off the shed's exit",
         [](FieldManager& f) {
             return findSheep(f, [&f](const Sheep& s) {
                 return s.locationNo == Codes::NONE_LOCATION && s.isMoving() && s.map == shedExit(f);
             });
         },
         [](FieldWorld& w, const SavedField& saved) {
             EXPECT_EQ(liveTokens(w.save()).size(), liveTokens(saved).size()) << "no second ball";
         }},
        {"raw wool in the wool factory",
         [](FieldManager& f) {
             return findToken(f, [](const Wool& t) { return t.factoryNo == Codes::WOOL_FACTORY_FIRST; });
         },
         [](FieldWorld& w, const SavedField&) {
             EXPECT_NE(
                 findToken(*w.field, [](const Wool& t) { return t.factoryNo == Codes::WOOL_FACTORY_FIRST; }),
                 nullptr);
         }},
        {"a ball on the conveyor",
         [](FieldManager& f) {
             return findToken(f, [](const Wool& t) {
                 return t.productType == Codes::PRODUCT_BALL && t.isMoving() && t.factoryNo == 0;
             });
         },
         {}},
        {"a product in a workshop",
         [](FieldManager& f) {
             return findToken(f, [](const Wool& t) { return t.factoryNo == Codes::SOCKS_FACTORY; });
         },
         [](FieldWorld& w, const SavedField&) {
             EXPECT_EQ(findToken(*w.field, [](const Wool& t) { return t.factoryNo >= Codes::SOCKS_FACTORY; }),
                       nullptr)
                 << "sold at restore, not rebuilt";
         }},
        {"a product stepping onto a cash tile",
         [](FieldManager& f) {
             return findToken(f, [](const Wool& t) {
                 return t.isMoving() && t.registeredMap() &&
                        isCashTile(t.registeredMap()->position.v, t.registeredMap()->position.h);
             });
         },
         {}},
        {"a product stepping off a cash tile",
         [](FieldManager& f) {
             return findToken(f, [](const Wool& t) {
                 return t.isMoving() && t.map && t.map != t.registeredMap() &&
                        isCashTile(t.map->position.v, t.map->position.h);
             });
         },
         {}},
        {"a ball on the trampoline",
         [](FieldManager& f) {
             return tokenInAction(f, FieldMapData::MINING_AREA_MAPS.vehicleSlots.at(0).at(0), true)
                 .isJumping();
         },
         {}},
        {"a sheep aboard a train", riderOf({Codes::TRAIN_1, Codes::TRAIN_2}), checkRiders},
        {"a sheep boarding a train", riderOf({Codes::TRAIN_1, Codes::TRAIN_2}, true), {}},
        {"a sheep in an elevator",
         riderOf({Codes::ELEVATOR_1, Codes::ELEVATOR_2, Codes::ELEVATOR_3, Codes::ELEVATOR_4}), checkRiders},
        {"a sheep in the ferris wheel", riderOf({Codes::FERRIS_WHEEL}), checkRiders},
        {"a token aboard the electric train",
         [](FieldManager& f) {
             openVehiclePastures(f);
             return !static_cast<TrainArea&>(*f.trainArea).eTrain->isEmptyWool();
         },
         [](FieldWorld& w, const SavedField&) {
             EXPECT_TRUE(static_cast<TrainArea&>(*w.field->trainArea).eTrain->isEmptyWool())
                 << "sold at restore; the electric train starts empty";
         }},
        {"a ball on the bridge",
         [](FieldManager& f) {
             return tokenInAction(f, FieldMapData::BOAT_AREA_MAPS.vehicleSlots.at(3).at(0), false)
                 .isCrossingBridge();
         },
         {}},
        {"a sheep seated in a boat",
         [](FieldManager& f) {
             Sheep& rider = sheepOfPasture(f, Codes::BOAT_AREA);
             Boat& boat = f.boatArea->boat(2);
             boat.entry(rider);
             boat.entered(rider);
             return true;
         },
         [](FieldWorld& w, const SavedField&) {
             expectAboard(w, Codes::BOAT_2);
             EXPECT_EQ(w.field->boatArea->boat(2).entryTimeout(), -1) << "a restored passenger rides home";
         }},
        {"a sheep aboard an airship",
         [](FieldManager& f) {
             Sheep& rider = sheepOfPasture(f, Codes::AIRSHIP_AREA);
             Map& boarding = *f.airshipArea->shipEntryPoints[0];
             rider.moveMap(boarding);
             boarding.arrived(&rider);
             return true;
         },
         [](FieldWorld& w, const SavedField&) { expectAboard(w, Codes::AIRSHIP_1); }},
        {"a ball aboard the wool airship",
         [](FieldManager& f) {
             sheepOfPasture(f, Codes::AIRSHIP_AREA);
             Map& boarding = *f.airshipArea->woolShipEntryPoint;
             Wool& ball = tokenAt(f, {boarding.position.v, boarding.position.h});
             boarding.arrived(&ball);
             return f.airshipArea->airshipForWool->woolCount() == 1;
         },
         [](FieldWorld& w, const SavedField&) {
             // Restored on the boarding cell, it arrives there with its first step.
             w.field->playLoop();
             EXPECT_EQ(w.field->airshipArea->airshipForWool->woolCount(), 1u) << "it boards again";
         }},
    };
    return rows;
}

// What a restore must sell at once: products in workshops and tokens at the electric train.
uint32_t salesDueAtRestore(const SavedField& saved) {
    uint32_t due = 0;
    for (const WoolData& t : liveTokens(saved)) {
        const bool inWorkshop = t.factoryNo >= Codes::SOCKS_FACTORY && t.productType != Codes::PRODUCT_WOOL;
        due += inWorkshop || isPickupTile(t.posV, t.posH);
    }
    return due;
}

uint32_t salesDueAtFirstFrame(const SavedField& saved) {
    uint32_t due = 0;
    for (const WoolData& t : liveTokens(saved)) due += isCashTile(t.posV, t.posH);
    return due;
}

TEST(RestoreTest, SaveRestoreSaveSettlesOnAFixedPointOverEveryMidJourneyState) {
    for (const JourneyRow& row : journeyRows()) {
        SCOPED_TRACE(row.name);
        FieldWorld world(11);
        FieldManager& field = startFarm(world);
        ASSERT_TRUE(playUntil(field, row.reach)) << "the state never came";
        const SavedField first = world.save();

        uint32_t sold = world.pro->records().total(Total::FactoryProcessed);
        world.restore(first);
        EXPECT_EQ(world.pro->records().total(Total::FactoryProcessed) - sold, salesDueAtRestore(first));
        if (row.check) row.check(world, first);
        const SavedField second = world.save();
        EXPECT_EQ(kindsByPasture(second), kindsByPasture(first)) << "every sheep in its pasture";

        // Restored tokens on a cash tile pay with their first step, never at the restore itself.
        sold = world.pro->records().total(Total::FactoryProcessed);
        const double money = world.pro->money();
        world.restore(second);
        EXPECT_EQ(world.pro->records().total(Total::FactoryProcessed) - sold, salesDueAtRestore(second));
        const SavedField third = world.save();
        world.restore(third);
        EXPECT_EQ(world.save(), third) << "save and restore reached a fixed point";
        sold = world.pro->records().total(Total::FactoryProcessed);
        world.field->playLoop();
        EXPECT_EQ(world.pro->records().total(Total::FactoryProcessed) - sold, salesDueAtFirstFrame(third));
        EXPECT_GE(world.pro->money(), money);
    }
}

TEST(RestoreTest, AProductKeepsItsWorkshopAcrossTheSaveAndOldRecordsReadUnprocessed) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    field.unlockFacility(Codes::SOCKS_FACTORY, 1);
    Wool& socks = field.getReusableWool();
    socks.initialize(10, Codes::PRODUCT_SOCKS, true);
    socks.processed(Codes::SOCKS_FACTORY, 5, 3);
    socks.moveMap(*field.getMapFrom(13, 108));
    socks.direction = DIRECTION::RIGHT;
    const SavedField saved = world.save();
    ASSERT_EQ(saved.wool.front().getIf<system::SaveList>()->size(), 14u);

    const double processedPrice = world.pro->calcWoolSales(10, Codes::SOCKS_FACTORY, 5, 3);
    const double rawPrice = world.pro->calcWoolSales(10, -1, -1, -1);
    ASSERT_NE(processedPrice, rawPrice);
    const auto priceAtCash = [&world](const SavedField& rows) {
        world.restore(rows);
        const double before = world.pro->money();
        for (int frame = 0; frame < 60 && world.pro->money() == before; ++frame) world.field->playLoop();
        return world.pro->money() - before;
    };
    EXPECT_DOUBLE_EQ(priceAtCash(saved), processedPrice) << "paid at the workshop's price";

    SavedField old = saved;
    old.wool.front().getIf<system::SaveList>()->resize(11);
    EXPECT_DOUBLE_EQ(priceAtCash(old), rawPrice) << "a record of an older save reads unprocessed";
}

TEST(RestoreTest, ATokenIsPaidAtItsCashTileExactlyOnceHoweverOftenTheFieldIsSavedAndRestored) {
    struct Case {
        const char* name;
        int32_t fromH, toH;  // the step in row 13; the cash tile is (13, 110)
        uint32_t payments;
    };
    for (const Case& c :
         {Case{"stepping onto the cash tile", 109, 110, 1}, Case{"stepping off it", 110, 111, 0}}) {
        SCOPED_TRACE(c.name);
        FieldWorld world;
        FieldManager& field = world.startNewGame(false);
        field.unlockFacility(Codes::SOCKS_FACTORY, 1);
        Wool& token = tokenAt(field, {13, c.fromH});
        token.direction = DIRECTION::RIGHT;
        token.setNextPosition(*field.getMapFrom(13, c.toH));
        token.moveToNextPosition();
        const uint32_t sold = world.pro->records().total(Total::FactoryProcessed);
        world.restore(world.save());
        world.restore(world.save());
        for (int frame = 0; frame < 300; ++frame) world.field->playLoop();
        EXPECT_EQ(world.pro->records().total(Total::FactoryProcessed) - sold, c.payments);
        EXPECT_TRUE(world.field->allWools.front()->isReusable) << "parked at the lane's end";
    }
}

// Damaged rows as they could come from another device; each row is alone in its save beside two sound
// sheep, which must survive it.
struct DamagedRow {
    const char* name;
    system::SaveList row;
    bool isSheep;
    // How many sheep or tokens the restored field holds of the row itself.
    size_t kept;
    const char* logged;
};

TEST(RestoreTest, DamagedRecordsAreDroppedOrReplacedWithALogLineAndTheSoundOnesSurvive) {
    using system::SaveList;
    const std::vector<DamagedRow> rows = {
        {"a sheep row too short", {3, true}, true, 1, "no open pasture"},
        {"a kind that is no number",
         {"abc", true, "stay", "left", 9, 85, -1, -1, 1, 0},
         true,
         0,
         "no known kind"},
        {"a kind above 130", {131, true, "stay", "left", 9, 85, -1, -1, 1, 0}, true, 0, "no known kind"},
        {"the bonus coin sheep", {0, true, "stay", "left", 9, 85, -1, -1, 1, 0}, true, 0, "no known kind"},
        {"a tile outside the grid",
         {4, false, "stay", "left", 500, 85, -1, -1, 1, 0},
         true,
         1,
         "no open cell"},
        {"a tile on a wall", {4, false, "stay", "left", 0, 0, -1, -1, 1, 0}, true, 1, "no open cell"},
        {"a target outside the grid",
         {4, false, "walk", "up", 9, 85, 900, 900, 1, 0},
         true,
         1,
         "outside the grid"},
        {"a pasture not yet open",
         {4, false, "stay", "left", 9, 40, -1, -1, 2, 0},
         true,
         1,
         "no open pasture"},
        {"a pasture that does not exist",
         {4, false, "stay", "left", 9, 85, -1, -1, 9, 0},
         true,
         1,
         "no open pasture"},
        {"a vehicle that does not exist",
         {4, false, "stop", "left", 9, 85, -1, -1, 1, 207},
         true,
         1,
         "no vehicle"},
        {"another pasture's shed", {4, false, "stay", "left", 9, 85, -1, -1, 1, 13}, true, 1, "no shed"},
        {"a sheep saved alike", {1, true, "stay", "left", 7, 84, -1, -1, 1, 0}, true, 1, "shares its cell"},
        {"another sheep's cell", {6, true, "stay", "left", 7, 84, -1, -1, 1, 0}, true, 1, "shares its cell"},
        {"a token row too short", {false, 3, "ball"}, false, 0, "no open cell"},
        {"a token of no kind",
         {false, "x", "ball", true, "walk", "right", 13, 108, -1, -1, 0},
         false,
         0,
         "no known kind"},
        {"an unknown product",
         {false, 3, "scarf", true, "walk", "right", 13, 108, -1, -1, 0},
         false,
         0,
         "no known kind or product"},
        {"a token outside the grid",
         {false, 3, "ball", true, "walk", "right", 300, 100, -1, -1, 0},
         false,
         0,
         "no open cell"},
        {"an unknown facility",
         {false, 3, "ball", true, "walk", "right", 13, 108, -1, -1, 77},
         false,
         1,
         "names no open facility"},
        {"an unknown processing workshop",
         {false, 3, "socks", true, "walk", "right", 13, 108, -1, -1, 0, 95, 1, 1},
         false,
         1,
         "read as unprocessed"},
    };
    for (const DamagedRow& c : rows) {
        SCOPED_TRACE(c.name);
        FieldWorld world;
        world.startNewGame(false);
        SavedField saved;
        saved.sheep.emplace_back(SaveList{1, true, "stay", "left", 7, 84, -1, -1, 1, 0});
        saved.sheep.emplace_back(SaveList{2, false, "stay", "left", 8, 86, -1, -1, 1, 0});
        (c.isSheep ? saved.sheep : saved.wool).emplace_back(c.row);
        platform::Log::clearHistory();
        FieldManager& field = world.restore(saved);
        EXPECT_TRUE(platform::Log::contains(c.logged)) << "the damage is logged";
        size_t tokens = 0;
        for (const auto& token : field.allWools) tokens += !token->isReusable;
        EXPECT_EQ(field.allSheep.size(), 2 + (c.isSheep ? c.kept : 0));
        EXPECT_EQ(tokens, c.isSheep ? 0 : c.kept);
        for (const auto& sheep : field.allSheep) {
            ASSERT_NE(sheep->map, nullptr);
            EXPECT_FALSE(sheep->map->contains(FieldObject::WALL));
            EXPECT_EQ(sheep->area, field.firstArea.get());
            EXPECT_EQ(sheep->locationNo, Codes::NONE_LOCATION);
        }
        // The next save keeps the sound sheep where they were.
        const SavedField next = world.save();
        std::vector<std::pair<uint32_t, uint32_t>> kept;
        for (const auto& row : next.sheep) {
            const SheepData r = SheepData::fromArray(*row.getIf<system::SaveList>());
            if (r.no <= 2) kept.emplace_back(r.posV, r.posH);
        }
        EXPECT_NE(std::find(kept.begin(), kept.end(), std::make_pair(7u, 84u)), kept.end());
        EXPECT_NE(std::find(kept.begin(), kept.end(), std::make_pair(8u, 86u)), kept.end());
    }
}

TEST(RestoreTest, ASheepIsNeverLostWhenEveryPastureIsFull) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    while (field.addSheep(1, false)) {
    }
    ASSERT_EQ(field.allSheep.size(), 20u);
    SavedField saved = world.save();
    // Two more sheep, one of them with a cell that is no good: the full farm sends both to the
    // returning queue, over the capacity, where the farm scene lets the player cage the surplus.
    saved.sheep.emplace_back(system::SaveList{5, false, "stay", "left", 0, 0, -1, -1, 1, 0});
    saved.sheep.emplace_back(system::SaveList{6, true, "stay", "left", 9, 85, -1, -1, 1, 0});
    world.restore(saved);
    EXPECT_EQ(world.field->allSheep.size(), 20u);
    ASSERT_EQ(world.pro->sheepLists().size(SheepLists::Place::Waiting), 2u);
    EXPECT_EQ(world.pro->sheepLists().records(SheepLists::Place::Waiting)[0], SheepData(5, false));
    EXPECT_EQ(world.pro->sheepLists().records(SheepLists::Place::Waiting)[1], SheepData(6, true));
}

// Sheep of one kind can be saved alike: copies of one row are each a sheep of their own.
struct AlikeRows {
    const char* name;
    std::function<system::SaveList()> row;
    size_t copies;
    size_t onField;
    size_t waiting;
};

TEST(RestoreTest, EverySheepSavedAlikeComesBackUpToTheFarmsCapacityOnACellOfItsOwn) {
    const auto grazing = [] { return system::SaveList{4, false, "stay", "left", 9, 85, -1, -1, 1, 0}; };
    // A sheep waiting in the first pasture's shed, as a running farm saves it.
    const auto inShed = [] {
        FieldWorld farm(5);
        FieldManager& field = startFarm(farm);
        const auto waitingInShed = [](FieldManager& f) {
            return sheepIn(f, f.firstArea->shearingShedsNo) != nullptr;
        };
        EXPECT_TRUE(playUntil(field, waitingInShed));
        return sheepIn(field, field.firstArea->shearingShedsNo)->toSheepDataArray();
    };
    const std::vector<AlikeRows> cases = {
        {"ten copies of a grazing sheep", grazing, 10, 10, 0},
        {"two sheep waiting in one shed", inShed, 2, 2, 0},
        {"more copies than the first pasture takes", grazing, 26, 20, 6},
    };
    for (const AlikeRows& c : cases) {
        SCOPED_TRACE(c.name);
        FieldWorld world;
        world.startNewGame(false);
        SavedField saved;
        const system::SaveList row = c.row();
        for (size_t i = 0; i < c.copies; ++i) saved.sheep.emplace_back(row);
        world.pro->sheepLists().clear(SheepLists::Place::Waiting);
        platform::Log::clearHistory();
        FieldManager& field = world.restore(saved);
        EXPECT_EQ(field.allSheep.size(), c.onField);
        EXPECT_EQ(world.pro->sheepLists().size(SheepLists::Place::Waiting), c.waiting);
        EXPECT_EQ(field.allSheep.size() + world.pro->sheepLists().size(SheepLists::Place::Waiting), c.copies)
            << "none lost";
        std::set<const Map*> cells;
        for (const auto& sheep : field.allSheep) {
            EXPECT_EQ(sheep->no, SheepData::fromArray(row).no);
            ASSERT_NE(sheep->map, nullptr);
            EXPECT_TRUE(cells.insert(sheep->map).second) << "two sheep on one cell";
        }
        EXPECT_TRUE(platform::Log::contains("shares its cell"));
        if (c.waiting > 0) {
            EXPECT_TRUE(platform::Log::contains(std::to_string(c.waiting) + " saved sheep found no place"));
        }
    }
}

TEST(RestoreTest, ASaveBeyondWhatAFarmHoldsIsCutToTheLimitsWithOneLogLine) {
    FieldWorld world;
    world.startNewGame(false);
    SavedField saved;
    const system::SaveList sheep{4, false, "stay", "left", 9, 85, -1, -1, 1, 0};
    const system::SaveList token{false, 3, "ball", true, "walk", "right", 13, 108, -1, -1, 0};
    for (size_t i = 0; i < FieldSaveLimits::MAX_SHEEP_RECORDS + 7; ++i) saved.sheep.emplace_back(sheep);
    for (size_t i = 0; i < FieldSaveLimits::MAX_WOOL_RECORDS + 9; ++i) saved.wool.emplace_back(token);
    world.pro->sheepLists().clear(SheepLists::Place::Waiting);
    platform::Log::clearHistory();
    FieldManager& field = world.restore(saved);
    EXPECT_EQ(field.allSheep.size() + world.pro->sheepLists().size(SheepLists::Place::Waiting),
              FieldSaveLimits::MAX_SHEEP_RECORDS);
    EXPECT_EQ(field.allWools.size(), FieldSaveLimits::MAX_WOOL_RECORDS);
    const auto& lines = platform::Log::history();
    const auto linesWith = [&lines](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(linesWith("more than any farm"), 2);
    EXPECT_EQ(linesWith("the 7 after the first " + std::to_string(FieldSaveLimits::MAX_SHEEP_RECORDS)), 1);
    EXPECT_EQ(linesWith("the 9 after the first " + std::to_string(FieldSaveLimits::MAX_WOOL_RECORDS)), 1);
    // Far above a farm: every pasture at its top level, and a token on every cell of the grid.
    size_t topCapacity = 0;
    for (uint32_t area = Codes::FIRST_AREA; area <= Codes::AIRSHIP_AREA; ++area) {
        for (int32_t level = 1; level <= 4; ++level)
            topCapacity += static_cast<size_t>(world.master.facility->additionalCapacity(area, level));
    }
    EXPECT_GE(FieldSaveLimits::MAX_SHEEP_RECORDS, 10 * topCapacity);
    EXPECT_GT(FieldSaveLimits::MAX_WOOL_RECORDS, field.mapRows() * field.mapColumns());
}

TEST(RestoreTest, ARecordThatMustBeReplacedStaysInItsOwnOpenPasture) {
    FieldWorld world;
    world.startNewGame(false);
    world.pro->updateAreaLevel(Codes::TRAIN_AREA, 1);
    SavedField saved;
    saved.sheep.emplace_back(system::SaveList{8, false, "stay", "left", 0, 0, -1, -1, 2, 0});
    FieldManager& field = world.restore(saved);
    ASSERT_EQ(field.allSheep.size(), 1u);
    EXPECT_EQ(field.allSheep.front()->area, field.trainArea.get()) << "not the first pasture with room";
    EXPECT_TRUE(field.trainArea->feedingZoneRange->isInRange(field.allSheep.front()->map->position));
}

TEST(RestoreTest, ASheepOfATrainPlatformStartsAfreshOnTheField) {
    FieldWorld world;
    world.startNewGame(false);
    const auto& platform = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(0).at(0);
    SavedField saved;
    saved.sheep.emplace_back(system::SaveList{9, true, "stop", "left", uint32_t(platform[0][0]),
                                              uint32_t(platform[0][1]), -1, -1, 2, 201});
    FieldManager& field = world.restore(saved);
    ASSERT_EQ(field.allSheep.size(), 1u);
    const Sheep& sheep = *field.allSheep.front();
    EXPECT_EQ(sheep.area, field.firstArea.get())
        << "the train pasture is closed: the first pasture with room";
    EXPECT_EQ(sheep.locationNo, 0u);
    EXPECT_NE(sheep.targetMap, nullptr) << "grown, so it heads for an exit";
}

TEST(RestoreTest, ASheepTakenOffATrainPlatformWritesTheBalanceLogsFreeLine) {
    FieldWorld world;
    world.startNewGame(false);
    DebugManager debug(*world.pro, &world.master);
    world.pro->setDebugManager(&debug);
    const auto& platform = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(0).at(1);
    SavedField saved;
    saved.sheep.emplace_back(system::SaveList{9, true, "stop", "left", uint32_t(platform[1][0]),
                                              uint32_t(platform[1][1]), -1, -1, 2, 201});
    world.restore(saved);
    EXPECT_TRUE(world.pro->developer().logData().empty()) << "nothing while the log is off";
    debug.debugEnable = true;
    world.restore(saved);
    ASSERT_EQ(world.pro->developer().logData().size(), 1u);
    EXPECT_EQ(world.pro->developer().logData()[0], "0\t0\tひつじリセット\tareaNo:2=>1\t");
    world.pro->setDebugManager(nullptr);
}

TEST(RestoreTest, ParkedTokensAreNotRebuiltAndTheRestoreDrawsTheSameWithViews) {
    const auto run = [](bool withViews) -> SavedField {
        FieldWorld world(5);
        FieldManager& field = startFarm(world);
        playUntil(field, [](FieldManager& f) { return f.allWools.size() > 6; });
        for (int frame = 0; frame < 500; ++frame) field.playLoop();
        const SavedField saved = world.save();
        world.restore(saved);
        testing::FakeFieldView view;
        if (withViews) world.field->setClips(view, &view, view);
        for (int frame = 0; frame < 2000; ++frame) world.field->playLoop();
        if (withViews) world.field->removeClips();
        return world.save();
    };
    EXPECT_EQ(run(true), run(false)) << "views change nothing of the restore or the play after it";
    FieldWorld world(5);
    FieldManager& field = startFarm(world);
    playUntil(field, [](FieldManager& f) {
        return std::any_of(f.allWools.begin(), f.allWools.end(), [](const auto& t) { return t->isReusable; });
    });
    const SavedField saved = world.save();
    world.restore(saved);
    for (const auto& token : world.field->allWools)
        EXPECT_FALSE(token->isReusable) << "the pool starts empty";
    EXPECT_EQ(world.field->allWools.size(), liveTokens(saved).size() - salesDueAtRestore(saved));
}

TEST(RestoreTest, PassengersOfAnUnknownIdleOrFullVehicleAreRePlacedOnTheirPasture) {
    FieldWorld world;
    world.startNewGame(false);
    world.pro->updateAreaLevel(Codes::BOAT_AREA, 1);
    world.pro->updateAreaLevel(Codes::AIRSHIP_AREA, 1);
    struct Case {
        const char* name;
        uint32_t areaNo;
        uint32_t locationNo;
        uint32_t count;
        uint32_t aboard;
    };
    const std::vector<Case> cases = {
        {"a boat in service", Codes::BOAT_AREA, Codes::BOAT_1, 1, 1},
        {"an unknown boat", Codes::BOAT_AREA, 409, 1, 0},
        {"a boat not yet in service", Codes::BOAT_AREA, Codes::BOAT_6, 1, 0},
        {"a full boat", Codes::BOAT_AREA, Codes::BOAT_1, 6, 5},
        {"an airship not yet in service", Codes::AIRSHIP_AREA, Codes::AIRSHIP_3, 1, 0},
        {"a full airship", Codes::AIRSHIP_AREA, Codes::AIRSHIP_1, 11, 10},
        {"a vehicle of another pasture", Codes::AIRSHIP_AREA, Codes::BOAT_1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clearHistory();
        SavedField saved;
        const FieldMapData::Point cell = c.areaNo == Codes::BOAT_AREA
                                             ? FieldMapData::BOAT_AREA_MAPS.vehicleSlots[0][0][0]
                                             : FieldMapData::AIRSHIP_AREA_MAPS.vehicleSlots[2][0][0];
        for (uint32_t i = 0; i < c.count; ++i) {
            const SheepData record(7, true, "stop", "left", uint32_t(cell[0]), uint32_t(cell[1]), -1, -1, c.areaNo,
                                   c.locationNo);
            saved.sheep.emplace_back(record.toArray());
        }
        FieldManager& field = world.restore(saved);
        ASSERT_EQ(field.allSheep.size(), c.count) << "no passenger is lost";
        uint32_t aboard = 0;
        for (const auto& sheep : field.allSheep) {
            EXPECT_EQ(sheep->area->areaNo, c.areaNo);
            if (sheep->locationNo != Codes::NONE_LOCATION) {
                ++aboard;
                continue;
            }
            EXPECT_TRUE(sheep->isVisible());
            EXPECT_EQ(sheep->registeredMap()->getObject(FieldObject::SHEEP), sheep.get()) << "on the grid";
        }
        EXPECT_EQ(aboard, c.aboard);
        EXPECT_EQ(platform::Log::contains("names no vehicle of its pasture") ||
                      platform::Log::contains("finds its vehicle full"),
                  c.aboard < c.count);
    }
}

TEST(RestoreTest, RidersOfAnUnknownOrFullVehicleArePlacedOnTheirPastureNeverLostNorSeatedTwice) {
    FieldWorld world;
    world.startNewGame(false);
    for (uint32_t area : {Codes::TRAIN_AREA, Codes::MINING_AREA}) world.pro->updateAreaLevel(area, 4);
    struct Riders {
        uint32_t vehicleNo, areaNo, count, posV, posH;
    };
    // 17 for a train of 16 seats, 6 for an elevator of 5 places, one for a vehicle that does not exist.
    const std::vector<Riders> saved = {{Codes::TRAIN_1, Codes::TRAIN_AREA, 17, 8, 62},
                                       {Codes::ELEVATOR_1, Codes::MINING_AREA, 6, 55, 86},
                                       {Codes::ELEVATOR_1 + 98, Codes::MINING_AREA, 1, 55, 86}};
    FieldWorld::SavedField rows;
    for (const Riders& r : saved) {
        for (uint32_t i = 0; i < r.count; ++i)
            rows.sheep.emplace_back(
                SheepData(1 + i % 10, true, "walk", "left", r.posV, r.posH, -1, -1, r.areaNo, r.vehicleNo).toArray());
    }
    FieldManager& field = world.restore(rows);
    ASSERT_EQ(field.allSheep.size(), 24u) << "no rider is lost";
    EXPECT_EQ(field.getGimmickFromNo(Codes::TRAIN_1)->sheepCount(), 16u);
    EXPECT_EQ(field.getGimmickFromNo(Codes::ELEVATOR_1)->sheepCount(), 5u);
    std::map<uint32_t, uint32_t> placed;
    for (const auto& sheep : field.allSheep) {
        if (sheep->locationNo != 0) continue;
        ++placed[sheep->area->areaNo];
        EXPECT_TRUE(listedOn(sheep->registeredMap(), sheep.get())) << "on a cell of the field";
        EXPECT_TRUE(sheep->isVisible());
    }
    EXPECT_EQ(placed, (std::map<uint32_t, uint32_t>{{Codes::TRAIN_AREA, 1}, {Codes::MINING_AREA, 2}}));
    const auto logged = [](const std::string& text) {
        const auto& lines = platform::Log::history();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(logged("finds its vehicle full"), 2);
    EXPECT_EQ(logged("names no vehicle of its pasture"), 1);
}

}  // namespace
}  // namespace tovinka::data
