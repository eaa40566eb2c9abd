/*
 * Restores fields from saved rows that are damaged, duplicated, too many or tied to vehicles that
 * cannot take them, and checks what survives. A test starts a new game, opens pastures if it needs
 * them, fills a SavedField with rows and passes it to restore, then reads the field, the waiting
 * queue and the log. Pasture levels must be set before the restore, because they decide which
 * pastures and vehicles a row may use. The rule behind the tests is that a sheep of a known kind
 * is kept, if need be on another cell or in the queue, while a token without a valid kind, product
 * or cell is dropped.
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

// Damaged rows as they could come from another device; each row is alone in its save beside two sound
// sheep, which must survive it.
struct DamagedRow {
    const char* name;
    system::SaveList row;
    // Chooses the list the row is added to, and with it which of the two counts below it may
    // raise.
    bool isSheep;
    // How many sheep or tokens the restored field holds of the row itself.
    size_t kept;
    // Part of the log line the damage must cause; matching a fragment leaves the rest of the
    // wording free.
    const char* logged;
};

TEST(RestoreTest, DamagedRecordsAreDroppedOrReplacedWithALogLineAndTheSoundOnesSurvive) {
    using system::SaveList;
    // A sheep row holds kind, a flag, pose, facing, row and column, target row and column (-1 for
    // none), pasture, and vehicle or shed. The kind alone decides whether the sheep is kept: the
    // two-value row {3, true} still yields a sheep, while "abc", 131 and 0 yield none. A token
    // needs kind, product and an open cell; a bad facility or workshop number only costs it that
    // link.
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
        // Starting the game may have logged lines of its own, so the history is emptied just
        // before the restore under test.
        platform::Log::clearHistory();
        FieldManager& field = world.restore(saved);
        EXPECT_TRUE(platform::Log::contains(c.logged)) << "the damage is logged";
        size_t tokens = 0;
        // allWools can also hold parked tokens waiting for reuse, which are no tokens of the save
        // and must not be counted.
        for (const auto& token : field.allWools) tokens += !token->isReusable;
        EXPECT_EQ(field.allSheep.size(), 2 + (c.isSheep ? c.kept : 0));
        EXPECT_EQ(tokens, c.isSheep ? 0 : c.kept);
        for (const auto& sheep : field.allSheep) {
            ASSERT_NE(sheep->map, nullptr);
            EXPECT_FALSE(sheep->map->contains(FieldObject::WALL));
            // Only the first pasture is open here, so rows naming pasture 2 or 9 must end in it as
            // well. Vehicle 207 and shed 13 must likewise be gone from the sheep that named them.
            EXPECT_EQ(sheep->area, field.firstArea.get());
            EXPECT_EQ(sheep->locationNo, Codes::NONE_LOCATION);
        }
        // The next save keeps the sound sheep where they were.
        const SavedField next = world.save();
        std::vector<std::pair<uint32_t, uint32_t>> kept;
        for (const auto& row : next.sheep) {
            const SheepData r = SheepData::fromArray(*row.getIf<system::SaveList>());
            // Kinds 1 and 2 pick out the sound sheep. The row saved alike is of kind 1 too, so
            // this list can hold three entries; the checks below therefore look for the two old
            // cells instead of comparing the whole list.
            if (r.no <= 2) kept.emplace_back(r.posV, r.posH);
        }
        EXPECT_NE(std::find(kept.begin(), kept.end(), std::make_pair(7u, 84u)), kept.end());
        EXPECT_NE(std::find(kept.begin(), kept.end(), std::make_pair(8u, 86u)), kept.end());
    }
}

TEST(RestoreTest, ASheepIsNeverLostWhenEveryPastureIsFull) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    // addSheep returns false once there is no room, which fills the farm to its 20 places.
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
    // The queue keeps the order of the save. The 20 sheep saved earlier take the places, and the
    // surplus follows as kind 5, then kind 6, whether or not its cell was good.
    EXPECT_EQ(world.pro->sheepLists().records(SheepLists::Place::Waiting)[0], SheepData(5, false));
    EXPECT_EQ(world.pro->sheepLists().records(SheepLists::Place::Waiting)[1], SheepData(6, true));
}

// Sheep of one kind can be saved alike: copies of one row are each a sheep of their own.
struct AlikeRows {
    const char* name;
    // A function rather than a finished row, because one case has to play a farm to get its row;
    // it then runs only when its case does.
    std::function<system::SaveList()> row;
    size_t copies;
    size_t onField;
    size_t waiting;
};

TEST(RestoreTest, EverySheepSavedAlikeComesBackUpToTheFarmsCapacityOnACellOfItsOwn) {
    const auto grazing = [] { return system::SaveList{4, false, "stay", "left", 9, 85, -1, -1, 1, 0}; };
    // A sheep waiting in the first pasture's shed, as a running farm saves it.
    const auto inShed = [] {
        // This farm exists only to produce the row. It is gone when the lambda returns, so the
        // sheep is handed back as a saved row and not as a pointer.
        FieldWorld farm(5);
        FieldManager& field = startFarm(farm);
        const auto waitingInShed = [](FieldManager& f) {
            return sheepIn(f, f.firstArea->shearingShedsNo) != nullptr;
        };
        EXPECT_TRUE(playUntil(field, waitingInShed));
        return sheepIn(field, field.firstArea->shearingShedsNo)->toSheepDataArray();
    };
    // The first pasture takes 20 sheep, so 26 copies split into 20 on the field and 6 waiting. The
    // smaller cases must fit entirely, each copy moved to a cell of its own.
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
        // Emptied first so that the queue's size counts nothing but the surplus of this restore.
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
            // insert reports false for a cell already in the set, which would mean that two sheep
            // were put on the same one.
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
    // The overshoot differs, 7 sheep and 9 tokens, so that the two log lines can be told apart by
    // their numbers.
    for (size_t i = 0; i < FieldSaveLimits::MAX_SHEEP_RECORDS + 7; ++i) saved.sheep.emplace_back(sheep);
    for (size_t i = 0; i < FieldSaveLimits::MAX_WOOL_RECORDS + 9; ++i) saved.wool.emplace_back(token);
    world.pro->sheepLists().clear(SheepLists::Place::Waiting);
    platform::Log::clearHistory();
    FieldManager& field = world.restore(saved);
    // The cut comes before placing: exactly the limit of sheep remains, split between field and
    // queue. Tokens have no queue, and they may share a cell, so all that are within the limit
    // stand on the field although every row names (13, 108).
    EXPECT_EQ(field.allSheep.size() + world.pro->sheepLists().size(SheepLists::Place::Waiting),
              FieldSaveLimits::MAX_SHEEP_RECORDS);
    EXPECT_EQ(field.allWools.size(), FieldSaveLimits::MAX_WOOL_RECORDS);
    const auto& lines = platform::Log::history();
    // Counts matching lines, since contains could not show that a cut list logs once and not once
    // per dropped row.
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
    // Adds up what every level of every pasture contributes. The sheep limit must be at least ten
    // times that sum, so that no real farm is ever cut.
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
    // Without this level the pasture would be closed and the sheep would go to the first one, as
    // in the damaged rows above. Once it is open, only the bad cell (0, 0) is replaced and the
    // pasture stays.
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
    // A slot cell is a pair of row and column. The row names that platform cell together with
    // location 201 in pasture 2, which has not been opened.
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
    // Declared after the world and so destroyed before it, which is why the pointer handed to pro
    // is taken back at the end.
    DebugManager debug(*world.pro, &world.master);
    world.pro->setDebugManager(&debug);
    const auto& platform = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(0).at(1);
    SavedField saved;
    saved.sheep.emplace_back(system::SaveList{9, true, "stop", "left", uint32_t(platform[1][0]),
                                              uint32_t(platform[1][1]), -1, -1, 2, 201});
    world.restore(saved);
    EXPECT_TRUE(world.pro->developer().logData().empty()) << "nothing while the log is off";
    debug.debugEnable = true;
    // The same save is restored again with only the flag changed, so the line that now appears
    // depends on the flag alone.
    world.restore(saved);
    ASSERT_EQ(world.pro->developer().logData().size(), 1u);
    // The fields are separated by tabs, with one more at the end. 2=>1 records the move from the
    // closed train pasture to the first one.
    EXPECT_EQ(world.pro->developer().logData()[0], "0\t0\tひつじリセット\tareaNo:2=>1\t");
    world.pro->setDebugManager(nullptr);
}

TEST(RestoreTest, ParkedTokensAreNotRebuiltAndTheRestoreDrawsTheSameWithViews) {
    // Both runs start from the same farm and play the same frames; the views attached after the
    // restore are the only difference. If a view consumed a random draw or changed any state, the
    // 2000 frames that follow would let the final saves drift apart.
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
        // The view is destroyed before the world, so the field has to let go of it first.
        if (withViews) world.field->removeClips();
        return world.save();
    };
    EXPECT_EQ(run(true), run(false)) << "views change nothing of the restore or the play after it";
    FieldWorld world(5);
    FieldManager& field = startFarm(world);
    // Playing on until a parked token exists makes sure there is one in the farm at the moment of
    // saving; otherwise the check for an empty pool would prove nothing.
    playUntil(field, [](FieldManager& f) {
        return std::any_of(f.allWools.begin(), f.allWools.end(), [](const auto& t) { return t->isReusable; });
    });
    const SavedField saved = world.save();
    world.restore(saved);
    for (const auto& token : world.field->allWools)
        EXPECT_FALSE(token->isReusable) << "the pool starts empty";
    // Parked tokens are left out of the expected number, and so are those that salesDueAtRestore
    // counts, as they are no longer on the field after the restore.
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
    // At level 1, boat 1 takes five passengers and airship 1 takes ten, so 6 and 11 leave one over
    // each time. Boat 6 and airship 3 exist but do not run yet, and a vehicle of another pasture
    // counts as unknown. All of these sheep must stay in the pasture they name.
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
        // One world serves all the cases, so the lines of the previous case have to go before the
        // log is judged.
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
                // Passengers are only counted; the grid checks below apply to those who were
                // turned away.
                continue;
            }
            EXPECT_TRUE(sheep->isVisible());
            // The cell must return this very sheep, so the turned-away ones cannot share a cell
            // even though all rows of a case name the same one.
            EXPECT_EQ(sheep->registeredMap()->getObject(FieldObject::SHEEP), sheep.get()) << "on the grid";
        }
        EXPECT_EQ(aboard, c.aboard);
        // Compares two truths: a line about a missing or full vehicle appears exactly when someone
        // was left out. One sheep for boat 1 logs neither, while six log the full boat.
        EXPECT_EQ(platform::Log::contains("names no vehicle of its pasture") ||
                      platform::Log::contains("finds its vehicle full"),
                  c.aboard < c.count);
    }
}

TEST(RestoreTest, RidersOfAnUnknownOrFullVehicleArePlacedOnTheirPastureNeverLostNorSeatedTwice) {
    FieldWorld world;
    world.startNewGame(false);
    // Both pastures must be open at the restore, or the sheep left over could not be placed in the
    // pasture they name.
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
    // 17 + 6 + 1 riders give 24. Of these, 16 sit in the train and 5 in the elevator, which leaves
    // three for the field.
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
    // The train pasture gets its one surplus rider. The mining pasture gets two: the sixth of the
    // elevator and the one whose vehicle does not exist.
    EXPECT_EQ(placed, (std::map<uint32_t, uint32_t>{{Codes::TRAIN_AREA, 1}, {Codes::MINING_AREA, 2}}));
    const auto logged = [](const std::string& text) {
        const auto& lines = platform::Log::history();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // One line for the seventeenth train rider and one for the sixth elevator rider; the unknown
    // vehicle is logged with its own wording and must not be counted as full.
    EXPECT_EQ(logged("finds its vehicle full"), 2);
    EXPECT_EQ(logged("names no vehicle of its pasture"), 1);
}

}  // namespace
}  // namespace tovinka::data
