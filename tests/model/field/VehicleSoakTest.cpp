/*
 * Fills the first three pastures, plays 100,000 frames and checks that no sheep or wool token gets
 * lost on the trains, elevators, Ferris wheel or electric train. The state comes from outside the
 * vehicles: each sheep's location number tells who rides what, and the vehicles' own counts must
 * match it after every frame. Comparing a sheep's location with that of the previous frame gives
 * the start and end of its ride. Tokens are followed the same way, by who stands on the pickup
 * cell from one frame to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "data/ETrain.h"
#include "data/FieldManager.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/MiningArea.h"
#include "data/MiningAreaElevator.h"
#include "data/MiningAreaFerrisWheel.h"
#include "data/Sheep.h"
#include "data/Train.h"
#include "data/TrainArea.h"
#include "data/Wool.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FieldWorld;

// One lower bound is enough as long as the vehicle numbers stay above those of the other places a
// sheep can be in.
bool isVehicleNo(uint32_t no) {
    return no >= Codes::TRAIN_1;
}

bool listedOn(const Map* tile, const FieldObject* object) {
    // A sheep without a tile counts as not listed, which is the right answer for a hidden rider.
    if (!tile) return false;
    for (const FieldObject* listed : tile->objects) {
        if (listed == object) return true;
    }
    return false;
}

// Every vehicle of pastures 2 and 3 with its number.
std::map<uint32_t, IFAreaGimmick*> vehiclesOf(FieldManager& field) {
    std::map<uint32_t, IFAreaGimmick*> vehicles;
    for (uint32_t no : {Codes::TRAIN_1, Codes::TRAIN_2, Codes::ELEVATOR_1, Codes::ELEVATOR_2, Codes::ELEVATOR_3,
                        Codes::ELEVATOR_4, Codes::FERRIS_WHEEL})
        vehicles[no] = field.getGimmickFromNo(no);
    return vehicles;
}

TEST(VehicleSoakTest, FullTrainAndMiningPasturesKeepEverySheepAndTokenForAHundredThousandFrames) {
    FieldWorld world(20261226);
    FieldManager& field = world.startNewGame();
    for (uint32_t area : {Codes::FIRST_AREA, Codes::TRAIN_AREA, Codes::MINING_AREA}) {
        world.pro->updateAreaLevel(area, 4);
        field.updateArea(area);
    }
    // Sheep are added until both pastures are full. A refused one ends the test, so the loop
    // cannot run on without filling them.
    for (uint32_t i = 0; field.trainArea->sheepCount() < field.trainArea->capacity ||
                         field.miningArea->sheepCount() < field.miningArea->capacity;
         ++i) {
        ASSERT_NE(field.addSheep(1 + i % 10, i % 2 == 0), nullptr);
    }
    auto& trainArea = static_cast<TrainArea&>(*field.trainArea);
    const std::map<uint32_t, IFAreaGimmick*> vehicles = vehiclesOf(field);
    for (const auto& [no, vehicle] : vehicles) ASSERT_NE(vehicle, nullptr) << no;
    const size_t flock = field.allSheep.size();

    // Per sheep: the frame it boarded its current ride, and how many rides ended in a shed.
    std::map<uint64_t, uint64_t> boardedAt;
    std::map<uint64_t, uint32_t> lastLocation;
    uint64_t boardings = 0, ridesToShed = 0;
    std::set<uint64_t> riding;
    std::map<uint32_t, uint64_t> ridesBy;
    // Per token standing on the pickup cell: the pickup phases begun since it arrived there.
    std::map<const Wool*, uint32_t> pickupPhasesWaited;
    uint32_t previousPhase = trainArea.eTrain->phase;
    uint32_t longestWait = 0;
    uint64_t pickedUp = 0;

    constexpr uint64_t kFrames = 100000;
    for (uint64_t frame = 1; frame <= kFrames; ++frame) {
        field.playLoop();
        ASSERT_EQ(field.allSheep.size(), flock) << "frame " << frame;

        std::map<uint32_t, uint32_t> holders;
        for (const auto& sheep : field.allSheep) {
            const uint32_t location = sheep->locationNo;
            // A sheep seen for the first time gets 0 as its last location. The reference writes
            // through to the map, so it is updated at the end, after both comparisons have used
            // the old value.
            uint32_t& last = lastLocation[sheep->serial];
            if (isVehicleNo(location)) {
                ++holders[location];
                // Changing from one vehicle to another counts as a ride for the second one but not
                // as a new boarding.
                ridesBy[location] += last != location;
                // Boarding, it still walks to the hiding cell; aboard, it is hidden and off the grid.
                ASSERT_EQ(listedOn(sheep->registeredMap(), sheep.get()), sheep->isVisible())
                    << "a rider is either on the grid or hidden aboard, frame " << frame;
                // A sheep stays in riding after it gets off, until it reaches a shed. Boarding
                // again on the way continues the same ride and keeps the first frame number.
                if (!isVehicleNo(last) && !riding.count(sheep->serial)) {
                    riding.insert(sheep->serial);
                    boardedAt[sheep->serial] = frame;
                    ++boardings;
                }
            }
            const bool inShed = location >= Codes::SHEARING_SHEDS_FIRST && location <= Codes::SHEARING_SHEDS_AIRSHIP;
            if (inShed && last != location) {
                if (riding.erase(sheep->serial)) ++ridesToShed;
            }
            last = location;
        }
        for (const auto& [no, vehicle] : vehicles) {
            // A vehicle without riders has no entry yet, and the lookup then supplies 0.
            ASSERT_EQ(vehicle->sheepCount(), holders[no])
                << "the count of " << vehicle->gimmickName() << " equals its riders, frame " << frame;
        }
        for (const auto& trains : {trainArea.trains1, trainArea.trains2}) {
            uint32_t seated = 0;
            for (const auto& car : trains->cars()) seated += car->sheepCount;
            ASSERT_EQ(seated, trains->sheepCount()) << "every seat holds a counted sheep, frame " << frame;
        }

        // Pickup phases begun while each token waits on the pickup cell.
        const uint32_t phase = trainArea.eTrain->phase;
        const bool pickupBegan = phase == ETrain::PHASE_PICKUP && previousPhase != ETrain::PHASE_PICKUP;
        previousPhase = phase;
        std::set<const Wool*> onCell;
        for (const FieldObject* object : trainArea.woolPickingMap->objects) {
            if (object && object->attribute == FieldObject::WOOL) onCell.insert(static_cast<const Wool*>(object));
        }
        // A token that was on the cell and is gone counts as picked up. erase returns the next
        // entry, so the iterator is advanced just where the entry stays.
        for (auto it = pickupPhasesWaited.begin(); it != pickupPhasesWaited.end();) {
            if (onCell.count(it->first)) {
                it->second += pickupBegan;
                longestWait = std::max(longestWait, it->second);
                ++it;
            } else {
                ++pickedUp;
                it = pickupPhasesWaited.erase(it);
            }
        }
        // New arrivals are added after the counting, so a pickup phase that begins in the frame of
        // their arrival is not charged to them. emplace leaves the count of a token already
        // waiting as it is.
        for (const Wool* token : onCell) pickupPhasesWaited.emplace(token, 0);
        ASSERT_LE(longestWait, 2u) << "a token waited more than two cycles, frame " << frame;
    }
    // Rides still under way at the end are the only ones that have not reached a shed.
    for (uint64_t serial : riding) {
        // Whoever is still on the way must have boarded after frame 95000; an earlier boarding
        // means that the sheep is stuck.
        EXPECT_GT(boardedAt[serial], kFrames - 5000) << "a sheep rode for more than 5000 frames";
    }
    for (const auto& [no, vehicle] : vehicles) EXPECT_GT(ridesBy[no], 100u) << vehicle->gimmickName() << " carried sheep";
    EXPECT_GT(boardings, 500u);
    EXPECT_GT(ridesToShed, 500u);
    EXPECT_GT(pickedUp, 200u) << "the electric train carried the pasture's wool";
}

}  // namespace
}  // namespace tovinka::data
