/*
 * Plays a farm into mid-journey states, saves and restores it there, and checks that sheep, tokens
 * and payments come through neither lost nor doubled. journeyRows() is the table behind the first
 * test: a row's reach is polled by playUntil or sets the state up itself, and its check reads the
 * field straight after the first restore. That test then restores a second and a third save in the
 * same world until saving gives back the rows it was fed. The other two tests place a single token
 * by hand and follow its payment. After a restore the code goes through world.field, not through
 * the reference taken before it.
 */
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
#include "RestoreHelpers.h"

namespace tovinka::data {
namespace {

using namespace restore;

// The cells in WOOL_CASH_MAPS are signed pairs of row and column, so the unsigned arguments are
// cast before comparing. Row 13, column 110 is one such cell.
bool isCashTile(uint32_t v, uint32_t h) {
    return std::any_of(
        FieldMapData::WOOL_CASH_MAPS.begin(), FieldMapData::WOOL_CASH_MAPS.end(),
        [&](const FieldMapData::Point& p) { return p[0] == int32_t(v) && p[1] == int32_t(h); });
}

// Kinds per pasture, the identity that a restore keeps.
std::map<uint32_t, std::vector<uint32_t>> kindsByPasture(const SavedField& saved) {
    std::map<uint32_t, std::vector<uint32_t>> kinds;
    for (const auto& row : saved.sheep) {
        const SheepData record = SheepData::fromArray(*row.getIf<system::SaveList>());
        kinds[record.areaNo].push_back(record.no);
    }
    // Sorting makes the comparison independent of the order of the saved rows, while duplicates
    // stay: a pasture with kinds 5, 2, 5 gives 2, 5, 5, so losing one of two equal sheep still
    // shows.
    for (auto& [area, list] : kinds) std::sort(list.begin(), list.end());
    return kinds;
}

// Parked tokens stay in allWools with isReusable set and may hold old values, so they are skipped
// before the test sees them. The field keeps ownership of the result; null means that no live
// token matched.
Wool* findToken(FieldManager& field, const std::function<bool(const Wool&)>& test) {
    for (const auto& token : field.allWools) {
        if (!token->isReusable && test(*token)) return token.get();
    }
    return nullptr;
}

// A grown sheep of the vehicle pasture, which opens at level 1; the pastures before it fill up first.
Sheep& sheepOfPasture(FieldManager& field, uint32_t areaNo) {
    if (field.getAreaFromNo(areaNo)->level < 1) field.unlockFacility(areaNo, 1);
    // addSheep chooses the pasture itself, so sheep are added until one lands in areaNo; a null
    // result just leads to the next try. Nothing else ends the loop, so the pasture asked for
    // needs room for one more.
    for (;;) {
        Sheep* sheep = field.addSheep(5, true);
        if (sheep && sheep->area->areaNo == areaNo) return *sheep;
    }
}

// A restored passenger is hidden, off the grid and aboard the vehicle it was saved in.
void expectAboard(FieldWorld& w, uint32_t vehicleNo) {
    Sheep* rider = sheepIn(*w.field, vehicleNo);
    // A failed ASSERT leaves this helper only, which keeps the null rider from being dereferenced
    // below; the calling test goes on.
    ASSERT_NE(rider, nullptr);
    EXPECT_FALSE(rider->isVisible());
    EXPECT_EQ(rider->registeredMap()->getObject(FieldObject::SHEEP), nullptr);
    // The count is exact, so a state checked here may seat just one sheep in the vehicle.
    EXPECT_EQ(w.field->getGimmickFromNo(vehicleNo)->sheepCount(), 1u);
}

// Opens the train and mining pastures with grown sheep in each (the first pasture fills first), once.
void openVehiclePastures(FieldManager& field) {
    // riderOf calls this at every poll, so the level of the train pasture serves as the mark that
    // the work is done.
    if (field.trainArea->level >= 1) return;
    for (uint32_t area : {Codes::TRAIN_AREA, Codes::MINING_AREA}) {
        field.pro().updateAreaLevel(area, 1);
        field.updateArea(area);
    }
    // The field decides where a sheep goes, hence the loop watches both pastures instead of
    // counting calls. Kinds run 1 to 10 and start over: i = 9 gives 10, i = 10 gives 1.
    for (uint32_t i = 0; field.trainArea->sheepCount() < 10 || field.miningArea->sheepCount() < 10; ++i)
        field.addSheep(1 + i % 10, true);
}

// A riding sheep of one of the vehicles, hidden aboard (or, with boarding, still on its way in).
std::function<bool(FieldManager&)> riderOf(std::vector<uint32_t> vehicles, bool boarding = false) {
    // The list is captured by value because the returned function lives on in the static table,
    // long after the argument is gone. The first poll opens the pastures; the farm then plays on
    // until a sheep boards by itself.
    return [vehicles, boarding](FieldManager& f) {
        openVehiclePastures(f);
        return findSheep(f, [&](const Sheep& s) {
                   return std::find(vehicles.begin(), vehicles.end(), s.locationNo) != vehicles.end() &&
                          s.isVisible() == boarding;
               }) != nullptr;
    };
}

// Every vehicle counts exactly the sheep that name it (a rider saved on its way in boards again with
// its arrival); riders aboard are hidden and off the grid, riders still walking in are on it.
void checkRiders(FieldWorld& w, const SavedField&) {
    std::map<uint32_t, uint32_t> riders;
    for (const auto& sheep : w.field->allSheep) {
        if (sheep->locationNo < Codes::TRAIN_1) continue;
        ++riders[sheep->locationNo];
        // Both sides must agree: a hidden rider still listed on its tile would block that cell,
        // and a visible one missing from it could be walked into.
        EXPECT_EQ(listedOn(sheep->registeredMap(), sheep.get()), sheep->isVisible());
    }
    // Without a rider the loop below would have nothing to compare and the check would pass on a
    // field that lost its passengers.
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
    // Called before each frame until it returns true. A row that builds its state by hand has to
    // succeed on the first call, or the next poll would build a second one.
    std::function<bool(FieldManager&)> reach;
    // The restored field, the saved rows and what the restore sold; may be empty.
    std::function<void(FieldWorld&, const SavedField&)> check;
};

Map* shedExit(FieldManager& field) {
    return field.firstArea->shearingShedsExitPoint;
}

// Takes a token from the field's pool, makes it a ball of kind 3 and then puts it on the cell,
// given as row and column. The field still owns it, and it stands there without a step under way
// until the caller starts one.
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
    // Only the token is updated, not the field, so the rest of the farm stands still and the move
    // is caught before its end. The rows using this confirm that with isJumping() or
    // isCrossingBridge().
    for (int i = 0; i < 10; ++i) token.update();
    return token;
}

const std::vector<JourneyRow>& journeyRows() {
    // Built once and shared by all rows' worlds: the functions hold no reference to a field and
    // receive the current one as an argument.
    static const std::vector<JourneyRow> rows = {
        {"a sheep stepping",
         [](FieldManager& f) { return findSheep(f, [](const Sheep& s) { return s.isMoving(); }); },
         {}},
        {"a sheep eating",
         [](FieldManager& f) {
             return findSheep(f, [](const Sheep& s) { return s.pose == Sheep::POSE_EAT; });
         },
         [](FieldWorld& w, const SavedField&) {
             // The pose is not resumed: a saved "eat" is read back as "stay", so directly after
             // the restore nobody may be eating.
             EXPECT_EQ(findSheep(*w.field, [](const Sheep& s) { return s.pose == Sheep::POSE_EAT; }), nullptr)
                 << "a sheep saved eating comes back grown";
         }},
        {"a grown sheep walking to an exit",
         [](FieldManager& f) {
             return findSheep(f, [&f](const Sheep& s) {
                 // The target can lie several cells ahead of the step now being made, so the row
                 // looks for the exit in targetMap and not in the next cell.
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
             // Other sheep may be in the shed at the same moment, so the count has a lower bound
             // only.
             EXPECT_GE(w.field->firstArea->shearingSheds.sheepCount(), 1u);
         }},
        {"a sheep stepping out of the shed",
         [](FieldManager& f) {
             // During a step registeredMap() is the cell ahead and map the cell being left. This
             // sheep still carries the shed's number with the exit ahead of it, so the arrival
             // that makes its ball has yet to happen.
             return findSheep(f, [&f](const Sheep& s) {
                 return s.locationNo == Codes::SHEARING_SHEDS_FIRST && s.isMoving() &&
                        s.registeredMap() == shedExit(f);
             });
         },
         [](FieldWorld& w, const SavedField& saved) {
             // No frame has been played since the restore, so the restore itself completes the
             // exit: with no token saved, the next save already holds one. Equality also requires
             // that no saved token was sold meanwhile.
             EXPECT_EQ(liveTokens(w.save()).size(), liveTokens(saved).size() + 1)
                 << "its exit makes its ball once";
         }},
        {"a sheep stepping off the shed's exit",
         [](FieldManager& f) {
             // One step later than the row before: the exit is now the cell left behind and the
             // shed's number is gone, so the ball was made before the save and is among its rows.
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
             // Unlike a finished product in a workshop, raw wool is not sold by the restore and
             // keeps its factory number.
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
             // The search covers every number from SOCKS_FACTORY up, so a product left in another
             // workshop fails it too. salesDueAtRestore counts the sales that stand for these
             // tokens.
             EXPECT_EQ(findToken(*w.field, [](const Wool& t) { return t.factoryNo >= Codes::SOCKS_FACTORY; }),
                       nullptr)
                 << "sold at restore, not rebuilt";
         }},
        {"a product stepping onto a cash tile",
         [](FieldManager& f) {
             return findToken(f, [](const Wool& t) {
                 // The cash tile is the cell ahead, so this token is still unpaid when it is
                 // saved. In the next row the tile is the cell behind and the payment is already
                 // made.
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
             // The matching sale is checked by the calling test: salesDueAtRestore counts the
             // saved tokens whose cell is the pickup tile.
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
             // Seats the sheep without playing the walk: entry announces it and entered completes
             // the boarding, in that order.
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
             // Reports the arrival by hand, as the end of a step would, so the boarding runs at
             // once. The sheep has to be on the cell first.
             boarding.arrived(&rider);
             return true;
         },
         [](FieldWorld& w, const SavedField&) { expectAboard(w, Codes::AIRSHIP_1); }},
        {"a ball aboard the wool airship",
         [](FieldManager& f) {
             // Called for its side effect of opening the airship pasture; the sheep it returns is
             // not needed.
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

// A record holds the cell being stepped onto, so a saved token on a cash tile is one whose payment
// is still to come. One that was leaving the tile is saved on the next cell and not counted.
uint32_t salesDueAtFirstFrame(const SavedField& saved) {
    uint32_t due = 0;
    for (const WoolData& t : liveTokens(saved)) due += isCashTile(t.posV, t.posH);
    return due;
}

TEST(RestoreTest, SaveRestoreSaveSettlesOnAFixedPointOverEveryMidJourneyState) {
    for (const JourneyRow& row : journeyRows()) {
        SCOPED_TRACE(row.name);
        // A new world for each row keeps the rows independent, and the fixed seed makes every run
        // play the same farm.
        FieldWorld world(11);
        FieldManager& field = startFarm(world);
        // A failure here ends the whole test, so the rows after it are not run.
        ASSERT_TRUE(playUntil(field, row.reach)) << "the state never came";
        const SavedField first = world.save();

        // The total runs on across restores, so it is read before and after and only the
        // difference is compared.
        uint32_t sold = world.pro->records().total(Total::FactoryProcessed);
        world.restore(first);
        EXPECT_EQ(world.pro->records().total(Total::FactoryProcessed) - sold, salesDueAtRestore(first));
        if (row.check) row.check(world, first);
        // A check may have played a frame or the restore may have sold tokens, so this save need
        // not equal the first. Only the kinds per pasture have to match.
        const SavedField second = world.save();
        EXPECT_EQ(kindsByPasture(second), kindsByPasture(first)) << "every sheep in its pasture";

        // Restored tokens on a cash tile pay with their first step, never at the restore itself.
        sold = world.pro->records().total(Total::FactoryProcessed);
        const double money = world.pro->money();
        world.restore(second);
        EXPECT_EQ(world.pro->records().total(Total::FactoryProcessed) - sold, salesDueAtRestore(second));
        const SavedField third = world.save();
        world.restore(third);
        // Saved again with no frame in between, since a single playLoop would move sheep and
        // tokens and change the rows.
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
    // The workshop number and the values 5 and 3 are the same ones passed to calcWoolSales below,
    // which ties the expected price to this token.
    socks.processed(Codes::SOCKS_FACTORY, 5, 3);
    // Two columns before the cash tile at (13, 110), facing it, so a few steps bring the payment.
    socks.moveMap(*field.getMapFrom(13, 108));
    socks.direction = DIRECTION::RIGHT;
    const SavedField saved = world.save();
    ASSERT_EQ(saved.wool.front().getIf<system::SaveList>()->size(), 14u);

    const double processedPrice = world.pro->calcWoolSales(10, Codes::SOCKS_FACTORY, 5, 3);
    const double rawPrice = world.pro->calcWoolSales(10, -1, -1, -1);
    // If both prices were equal, the two comparisons below could not tell a kept workshop from a
    // lost one.
    ASSERT_NE(processedPrice, rawPrice);
    const auto priceAtCash = [&world](const SavedField& rows) {
        world.restore(rows);
        // Read after the restore, so a sale made by the restore itself would not count. The loop
        // stops at the first change of money, or after 60 frames with a result of 0.
        const double before = world.pro->money();
        for (int frame = 0; frame < 60 && world.pro->money() == before; ++frame) world.field->playLoop();
        return world.pro->money() - before;
    };
    EXPECT_DOUBLE_EQ(priceAtCash(saved), processedPrice) << "paid at the workshop's price";

    SavedField old = saved;
    // Cuts the last three of the 14 values, leaving the shorter record; the token must then be
    // priced as with -1 for all three arguments.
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
        // From here the token is registered on toH while it still leaves fromH, and the save keeps
        // toH. The step 109 to 110 is saved on the cash tile and pays once; 110 to 111 is saved
        // past it and pays nothing.
        token.moveToNextPosition();
        const uint32_t sold = world.pro->records().total(Total::FactoryProcessed);
        world.restore(world.save());
        // Restoring twice without a frame in between would show a payment made by the restore
        // itself as an extra sale.
        world.restore(world.save());
        for (int frame = 0; frame < 300; ++frame) world.field->playLoop();
        EXPECT_EQ(world.pro->records().total(Total::FactoryProcessed) - sold, c.payments);
        EXPECT_TRUE(world.field->allWools.front()->isReusable) << "parked at the lane's end";
    }
}

}  // namespace
}  // namespace tovinka::data
