/*
 * Runs crowded boat and airship pastures for 100,000 frames and checks after each one that traffic
 * stays consistent and keeps moving. JourneyWatch times sheep from boarding to shed, checkBoats
 * and checkAirships test the rules that must hold at any moment, and the main loop watches each
 * vehicle for standing still. The checks need to run once per frame, after playLoop, because times
 * and phase changes are measured against the previous frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <unordered_map>

#include "data/Airship.h"
#include "data/AirshipArea.h"
#include "data/AirshipForWool.h"
#include "data/Boat.h"
#include "data/BoatArea.h"
#include "data/FieldManager.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FieldWorld;

// A boat lap is about 500 frames and an airship trip about 600: a passenger still aboard after this long,
// or a vehicle that stood still this long with work to do, has stalled.
constexpr uint64_t kStallFrames = 4000;

bool inBoat(uint32_t locationNo) {
    // The range test relies on the boat codes being consecutive, as the airship test below does on
    // its own codes.
    return locationNo >= Codes::BOAT_1 && locationNo <= Codes::BOAT_8;
}
bool inAirship(uint32_t locationNo) {
    return locationNo >= Codes::AIRSHIP_1 && locationNo <= Codes::AIRSHIP_4;
}

// Follows every sheep of the two pastures from its boarding to the shed.
class JourneyWatch {
public:
    void observe(const FieldManager& field, uint64_t frame) {
        for (const auto& sheep : field.allSheep) {
            // A serial seen for the first time gets 0, which means no journey is under way. That
            // is unambiguous because frames are counted from 1.
            uint64_t& boardedAt = boarded[sheep->serial];
            const bool aboard = inBoat(sheep->locationNo) || inAirship(sheep->locationNo);
            if (aboard && boardedAt == 0) {
                boardedAt = frame;
                ++boardings;
            }
            // A journey ends at the shed and not at the landing, so the walk in between counts
            // toward its length. Resetting to 0 lets the same sheep board again later.
            if (boardedAt != 0 && (sheep->locationNo == Codes::SHEARING_SHEDS_BOAT ||
                                   sheep->locationNo == Codes::SHEARING_SHEDS_AIRSHIP)) {
                boardedAt = 0;
                ++shorn;
            }
            // The longest time is a running maximum that never falls, and it includes journeys
            // still under way, so a stuck passenger shows up without ever arriving.
            if (boardedAt != 0 && frame - boardedAt > longest) longest = frame - boardedAt;
        }
    }
    std::unordered_map<uint64_t, uint64_t> boarded;
    uint64_t boardings = 0;
    uint64_t shorn = 0;
    uint64_t longest = 0;
};

void checkBoats(BoatArea& area, uint64_t frame) {
    for (const BoatPoint* point : area.boatPointList) {
        int holders = 0;
        for (const auto& boat : area.boats) {
            // An unavailable boat may still carry a point, so it does not count as a holder.
            if (!boat->isAvailable || boat->currentBoatPoint != point) continue;
            ++holders;
            ASSERT_EQ(point->boat, boat.get()) << point->name << " frame " << frame;
        }
        ASSERT_LE(holders, 1) << "two boats on " << point->name << " frame " << frame;
        // Together with the check above, this tests the link in both directions: a boat's point
        // must name that boat, and a point no boat claims must name none.
        if (holders == 0) {
            ASSERT_EQ(point->boat, nullptr) << point->name << " frame " << frame;
        }
    }
    for (const auto& boat : area.boats) {
        uint32_t seated = 0;
        // Occupied seats are counted one by one to catch a passenger total that has drifted from
        // the seats.
        for (uint32_t seat = 0; seat < Boat::SEAT_COUNT; ++seat) seated += boat->seatSheep(seat) != nullptr;
        ASSERT_EQ(seated, boat->sheepCount()) << boat->boatName << " frame " << frame;
    }
}

void checkAirships(AirshipArea& area, uint64_t frame) {
    int outputting = 0, landed = 0;
    for (const auto& ship : area.airshipList) {
        outputting += ship->isOutputting;
        // An airship takes up the landing in both phases, while it puts its passengers out and
        // while it waits for that to finish.
        landed += ship->phase() == Airship::PHASE_EXIT || ship->phase() == Airship::PHASE_WAIT_FINISH_EXIT;
    }
    ASSERT_LE(outputting, 1) << "frame " << frame;
    ASSERT_LE(landed, 1) << "two airships at the landing, frame " << frame;
}

TEST(BoatAirshipSoakTest, FullBoatAndAirshipPasturesCarryEverySheepToTheShedWithoutCollisionOrStall) {
    FieldWorld world(424242);
    FieldManager& field = world.startNewGame(false);
    field.unlockFacility(Codes::BOAT_AREA, 4);
    field.unlockFacility(Codes::AIRSHIP_AREA, 4);
    field.unlockFacility(Codes::SOCKS_FACTORY, 1);
    ASSERT_EQ(field.boatArea->capacity, 50u);
    ASSERT_EQ(field.airshipArea->capacity, 50u);
    // The number fills every open place: 20 in the first pasture and 50 in each of the other two.
    // Every second sheep arrives grown, so there are passengers from the start.
    for (uint32_t i = 0; i < 120; ++i) ASSERT_NE(field.addSheep(1 + i % 100, i % 2 == 0), nullptr) << i;
    ASSERT_EQ(field.boatArea->sheepCount(), 50u);
    ASSERT_EQ(field.airshipArea->sheepCount(), 50u);

    JourneyWatch watch;
    std::map<const Boat*, std::pair<double, double>> lastPlace;
    std::map<const Boat*, uint64_t> movedAt;
    std::map<const Airship*, std::pair<uint32_t, uint64_t>> phaseSince;
    uint32_t woolBoardings = 0, woolPhase = field.airshipArea->airshipForWool->phase();
    for (uint64_t frame = 1; frame <= 100000; ++frame) {
        field.playLoop();
        // The log is emptied regularly so that its history does not pile up over the long run.
        if (frame % 1000 == 0) platform::Log::clearHistory();
        watch.observe(field, frame);
        checkBoats(*field.boatArea, frame);
        checkAirships(*field.airshipArea, frame);
        // A failed ASSERT in a helper leaves just that helper, so the test has to ask for it and
        // stop here itself.
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_LT(watch.longest, kStallFrames) << "a passenger was not put out, frame " << frame;
        for (const auto& boat : field.boatArea->boats) {
            const std::pair<double, double> place{boat->x(), boat->y()};
            // Exact comparison of the coordinates is right here, since the question is whether the
            // boat moved at all.
            if (lastPlace[boat.get()] != place) movedAt[boat.get()] = frame;
            lastPlace[boat.get()] = place;
            ASSERT_LT(frame - movedAt[boat.get()], kStallFrames) << boat->boatName << " stalls, frame " << frame;
        }
        for (const auto& ship : field.airshipArea->airshipList) {
            auto& [phase, since] = phaseSince[ship.get()];
            if (phase != ship->phase()) {
                phase = ship->phase();
                since = frame;
            }
            // An empty airship may wait for passengers as long as it likes, so it is exempt from
            // the stall limit.
            const bool idle = ship->phase() == Airship::PHASE_ENTRY && ship->sheepCount() == 0;
            ASSERT_TRUE(idle || frame - since < kStallFrames) << ship->name << " stalls, frame " << frame;
        }
        const uint32_t nowPhase = field.airshipArea->airshipForWool->phase();
        // The boarding is counted on the change into the phase; otherwise each frame spent in it
        // would add one.
        woolBoardings += nowPhase != woolPhase && nowPhase == AirshipForWool::PHASE_WAIT_FINISH_ENTRY;
        woolPhase = nowPhase;
    }
    EXPECT_EQ(field.allSheep.size(), 120u);
    EXPECT_GT(watch.boardings, 200u);
    // A sheep has at most one unfinished journey, and the two pastures hold 50 each, so boardings
    // can lead arrivals at the shed by no more than 100.
    EXPECT_GE(watch.shorn + 100, watch.boardings) << "at most the passengers of the last trips are aboard";
    EXPECT_GT(woolBoardings, 20u) << "the wool airship kept flying";
}

}  // namespace
}  // namespace tovinka::data
