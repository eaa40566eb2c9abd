/*
 * Drives the airships of the airship pasture through boarding, flight, landing and return, mostly
 * by calling playLoop once per frame and noting when something changes. Sheep and wool get aboard
 * by moving onto a boarding cell and then arriving there; the ship's own phases do the rest. Sheep
 * airships share one landing and queue for it, which is tested by setting phases directly. The
 * expected frame numbers depend on one another, so a changed duration shifts the later ones too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "data/Airship.h"
#include "data/AirshipArea.h"
#include "data/AirshipForWool.h"
#include "data/FieldManager.h"
#include "data/FirstArea.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FieldWorld;

// A new farm whose airship pasture is open at the given level, without sheep.
struct AirshipWorld {
    // Level 0 leaves the pasture closed, for tests that open it themselves. A higher level is
    // unlocked in one call.
    explicit AirshipWorld(int32_t level = 1) : field(world.startNewGame(false)), area(*field.airshipArea) {
        if (level >= 1) field.unlockFacility(Codes::AIRSHIP_AREA, static_cast<uint32_t>(level));
    }

    // A grown sheep of the airship pasture (the first pasture is filled first).
    Sheep& airshipSheep() {
        while (field.firstArea->sheepCount() < field.firstArea->capacity) field.addSheep(1, false);
        // With the first pasture full, the new sheep has to go to the airship pasture; the check
        // below guards that assumption.
        Sheep* sheep = field.addSheep(4, true);
        EXPECT_EQ(sheep->area, &area);
        return *sheep;
    }
    // The sheep steps onto airship n's boarding cell, whose arrival takes it aboard.
    void board(Sheep& sheep, uint32_t n) {
        // Airships are numbered from 1, the entry points from 0.
        Map& cell = *area.shipEntryPoints[n - 1];
        // Both calls are needed: the move puts the sheep on the cell, and the arrival is what
        // makes it board.
        sheep.moveMap(cell);
        cell.arrived(&sheep);
    }
    // A ball on the wool airship's boarding cell, arrived there.
    Wool& boardBall() {
        // Taken from the field's pool, so initialize has to set kind and product before the token
        // is moved.
        Wool& token = field.getReusableWool();
        token.initialize(5, Codes::PRODUCT_BALL, true);
        token.moveMap(*area.woolShipEntryPoint);
        area.woolShipEntryPoint->arrived(&token);
        return token;
    }

    // The order of these members matters: field is a reference into the game that world creates,
    // and area a reference into field, and members are initialized in order of declaration.
    FieldWorld world;
    FieldManager& field;
    AirshipArea& area;
};

// Offset after k of duration frames on a half cosine: 0 at k = 0, half the change midway, all of
// it at k = duration. With a change of -100 over 40 frames, k = 20 gives -50.
double ease(double k, double change, double duration) {
    return -change / 2 * (std::cos(std::numbers::pi * k / duration) - 1);
}

TEST(AirshipTest, OneTripRunsTheNinePhasesOnTheirFrames) {
    AirshipWorld w;
    Airship& ship = w.area.airship(1);
    Sheep& rider = w.airshipSheep();
    w.board(rider, 1);
    EXPECT_EQ(rider.locationNo, Codes::AIRSHIP_1) << "the field knows where the passenger is";
    EXPECT_FALSE(rider.isVisible());

    // Phase → the frame on which the airship enters it, counted from the boarding.
    const std::map<uint32_t, int> entered = {
        {Airship::PHASE_WAIT_FINISH_ENTRY, 61}, {Airship::PHASE_WAIT_MOVE_TO_OUTSIDE, 62},
        {Airship::PHASE_MOVE_TO_OUTSIDE, 82},   {Airship::PHASE_MOVE_TO_EXIT, 176},
        {Airship::PHASE_EXIT, 276},             {Airship::PHASE_WAIT_FINISH_EXIT, 303},
        {Airship::PHASE_MOVE_TO_ENTRY, 363},    {Airship::PHASE_ENTRY, 557}};
    // Eight phases are listed though the trip has nine: with the landing free,
    // PHASE_WAIT_MOVE_TO_EXIT is left within the call that enters it and is never seen at the end
    // of a frame.
    std::map<uint32_t, int> seen;
    Map& boarding = *w.area.shipEntryPoints[0];
    // Runs past the last expected change at 557, so a phase entered by mistake afterwards would
    // turn up in the comparison.
    for (int frame = 1; frame <= 600; ++frame) {
        const uint32_t before = ship.phase();
        w.field.playLoop();
        // Only the first entry into a phase is kept. Comparing whole maps then catches missing and
        // extra phases as well as wrong frames.
        if (ship.phase() != before && !seen.count(ship.phase())) seen[ship.phase()] = frame;
        if (frame == 61) {
            EXPECT_TRUE(boarding.contains(FieldObject::WALL)) << "closed to walkers";
        }
        // The ship starts putting out at 276 and needs 27 steps for its one passenger: 276 + 27 =
        // 303. The passenger appears in the same frame in which the phase ends.
        if (frame == 303) {
            EXPECT_EQ(rider.map, w.area.shipLandingPoint);
            EXPECT_TRUE(rider.isVisible());
            EXPECT_EQ(rider.locationNo, Codes::NONE_LOCATION);
        }
    }
    EXPECT_EQ(seen, entered);
    EXPECT_FALSE(boarding.contains(FieldObject::WALL)) << "open again when back";
    EXPECT_FALSE(ship.isOutputting);
}

TEST(AirshipTest, LegsEaseSinusoidallyAndEndOneEasedStepShortWhereTheNextLegStarts) {
    AirshipWorld w;
    Airship& ship = w.area.airship(1);
    w.board(w.airshipSheep(), 1);
    // Stops one frame before the take-off at 82, to catch the ship still in its parked position.
    for (int frame = 1; frame <= 81; ++frame) w.field.playLoop();
    EXPECT_DOUBLE_EQ(ship.flight.y, 610) << "parked at the end of its last leg";
    w.field.playLoop();
    EXPECT_EQ(ship.movePhase(), Airship::GOING_TAKE_OFF_ENTRY);
    EXPECT_DOUBLE_EQ(ship.flight.y, 610) << "a leg's first frame repeats its start";
    // k runs to 39, not 40. At k = 39 the offset is about -99.85, so the leg ends near 510.15
    // rather than at 510.
    for (int k = 1; k < 40; ++k) {
        w.field.playLoop();
        EXPECT_DOUBLE_EQ(ship.flight.y, 610 + ease(k, -100, 40)) << k;
    }
    // Saved because the next leg is computed from where the ship really stopped; using the nominal
    // 510 would be slightly off in the checks below.
    const double endX = ship.flight.x, endY = ship.flight.y;
    EXPECT_NE(endY, 510) << "one eased step short";
    EXPECT_EQ(ship.movePhase(), Airship::GOING_TO_OUTSIDE);
    // Step 0 of the new leg, with no movement yet; step 1 follows in the next frame.
    w.field.playLoop();
    EXPECT_DOUBLE_EQ(ship.flight.x, endX) << "the next leg starts where the last one stopped";
    w.field.playLoop();
    // The change is the distance from the real starting point to the goal, spread over 50 frames.
    EXPECT_DOUBLE_EQ(ship.flight.x, endX + ease(1, -4500 - endX, 50));
    EXPECT_DOUBLE_EQ(ship.flight.y, endY + ease(1, 1110 - endY, 50));
    EXPECT_DOUBLE_EQ(ship.flight.mcFront->x(), ship.flight.x);
    EXPECT_DOUBLE_EQ(ship.flight.mcBack->scaleX(), -1);
}

TEST(AirshipTest, TheLandingQueueSendsOneAirshipAtATimeInOrderOfArrival) {
    AirshipWorld w(4);
    Airship& a = w.area.airship(1);
    Airship& b = w.area.airship(2);
    Airship& c = w.area.airship(3);
    Airship& d = w.area.airship(4);
    // Phases are set by hand, so no frames run and the order of arrivals is fully under the test's
    // control.
    const auto outside = [](Airship& ship) { ship.goNextPhase(Airship::PHASE_WAIT_MOVE_TO_EXIT); };
    // Leaving takes two calls: the first ends the putting out, the second completes the first leg
    // upwards. Between them the landing is free while the ship is still close by.
    const auto climbAway = [](Airship& ship) {
        ship.goNextPhase(Airship::PHASE_MOVE_TO_ENTRY);
        ship.goNextMovePhase(Airship::COMING_LANDING_ENTRY);
    };

    // D lands; A, B and C come out while it puts out, and land in their order.
    outside(d);
    EXPECT_EQ(d.phase(), Airship::PHASE_MOVE_TO_EXIT);
    EXPECT_TRUE(d.isOutputting);
    // D was sent in at once and does not count as waiting, so the queue holds three.
    for (Airship* ship : {&a, &b, &c}) outside(*ship);
    EXPECT_EQ(w.area.airshipLandingQueue.count(), 3u);
    climbAway(d);
    EXPECT_EQ(a.phase(), Airship::PHASE_MOVE_TO_EXIT);
    EXPECT_EQ(b.phase(), Airship::PHASE_WAIT_MOVE_TO_EXIT);
    climbAway(a);
    EXPECT_EQ(b.phase(), Airship::PHASE_MOVE_TO_EXIT);
    EXPECT_EQ(c.phase(), Airship::PHASE_WAIT_MOVE_TO_EXIT);
    climbAway(b);
    EXPECT_EQ(c.phase(), Airship::PHASE_MOVE_TO_EXIT);
    climbAway(c);
    EXPECT_EQ(w.area.airshipLandingQueue.count(), 0u);

    // One climbs away while a second comes out (sent in at once) and a third waits: the third stays out
    // until the second has put out and climbed away too.
    outside(a);
    // Only the first half of climbing away, so that B can arrive in the gap.
    a.goNextPhase(Airship::PHASE_MOVE_TO_ENTRY);
    EXPECT_FALSE(a.isOutputting);
    outside(b);
    EXPECT_EQ(b.phase(), Airship::PHASE_MOVE_TO_EXIT) << "nobody is landing: in at once";
    outside(c);
    EXPECT_EQ(c.phase(), Airship::PHASE_WAIT_MOVE_TO_EXIT);
    // A's second half must not call in C, because B took the landing in the meantime. Asking for
    // COMING_LANDING_ENTRY leaves A on the leg after it, COMING_TO_OUTSIDE.
    a.goNextMovePhase(Airship::COMING_LANDING_ENTRY);
    EXPECT_EQ(a.movePhase(), Airship::COMING_TO_OUTSIDE);
    EXPECT_EQ(c.phase(), Airship::PHASE_WAIT_MOVE_TO_EXIT) << "B is still landing";
    climbAway(b);
    EXPECT_EQ(c.phase(), Airship::PHASE_MOVE_TO_EXIT);
    EXPECT_TRUE(c.isOutputting);
    EXPECT_FALSE(b.isOutputting);
}

TEST(AirshipTest, PassengersArePutOutEveryTwentySevenFrameStepsWhileTheLandingIsFree) {
    // First with a free landing, then with a sheep standing on it for longer than one interval.
    for (int blockFor : {0, 50}) {
        SCOPED_TRACE("landing blocked for " + std::to_string(blockFor));
        AirshipWorld w;
        Airship& ship = w.area.airship(1);
        std::vector<Sheep*> riders;
        // Ten passengers fill the ship, which closes boarding without the idle wait seen with a
        // single rider.
        for (int i = 0; i < 10; ++i) {
            riders.push_back(&w.airshipSheep());
            w.board(*riders.back(), 1);
        }
        EXPECT_EQ(ship.phase(), Airship::PHASE_WAIT_FINISH_ENTRY) << "the tenth boarding closes at once";
        EXPECT_TRUE(ship.isFull());
        int frame = 0;
        // The limit keeps a ship that gets stuck from hanging the test.
        while (ship.phase() != Airship::PHASE_EXIT && frame < 1000) {
            w.field.playLoop();
            ++frame;
        }
        Map& landing = *w.area.shipLandingPoint;
        std::unique_ptr<Sheep> blocker;
        // Placed only once the ship has begun putting out, so the landing itself is not disturbed.
        if (blockFor > 0) blocker = w.world.placeSheep(landing.position.v, landing.position.h);
        std::vector<int> putOut;
        for (int step = 1; step <= 400 && ship.phase() == Airship::PHASE_EXIT; ++step) {
            // Steps start at 1, so the unblocked run, with 0, never touches the null blocker. The
            // landing is cleared before the frame runs, which lets the first passenger out on step
            // 50 itself.
            if (step == blockFor) blocker->removeFromMap();
            w.field.playLoop();
            // A reference to the pointer, so that setting it to null below changes the list. The
            // empty entries are erased after the loop, since erasing during it would invalidate
            // the iteration.
            for (Sheep*& rider : riders) {
                if (rider && rider->map == &landing && rider->isVisible()) {
                    putOut.push_back(step);
                    // Taken off the field at once, so that the landing is free for the next.
                    w.field.removeSheep(*rider);
                    rider = nullptr;
                }
            }
            std::erase(riders, nullptr);
        }
        ASSERT_EQ(putOut.size(), 10u);
        // The interval has already run out when the blocker leaves, so the first exit follows at
        // once and the next a full 27 steps later: 50, 77 and so on to 293, against 27, 54 up to
        // 270 when free.
        EXPECT_EQ(putOut.front(), blockFor > 0 ? blockFor : 27);
        for (size_t i = 1; i < putOut.size(); ++i) EXPECT_EQ(putOut[i] - putOut[i - 1], 27) << i;
        EXPECT_EQ(ship.phase(), Airship::PHASE_WAIT_FINISH_EXIT);
    }
}

TEST(AirshipTest, APassengerTakenOffTheFieldLeavesItsAirshipAtOnce) {
    AirshipWorld w;
    Airship& ship = w.area.airship(1);
    Sheep& stays = w.airshipSheep();
    Sheep& leaves = w.airshipSheep();
    w.board(stays, 1);
    w.board(leaves, 1);
    ASSERT_EQ(ship.sheepCount(), 2u);
    // No frame runs between the removal and the count, so the ship must be told during the call
    // itself.
    w.field.removeSheep(leaves);
    EXPECT_EQ(ship.sheepCount(), 1u);
    EXPECT_EQ(w.field.getGimmickFromNo(Codes::AIRSHIP_1), &ship);
    // The lookup answers null for an airship not in service, although the area still has an object
    // for it.
    EXPECT_EQ(w.field.getGimmickFromNo(Codes::AIRSHIP_2), nullptr) << "not in service at level 1";
}

TEST(AirshipTest, TheWoolAirshipLeavesWithTwentyOrAfterItsIdleWaitAndUnloadsOneEveryTwelveSteps) {
    struct Case {
        int tokens;
        int leavesOnStep;
    };
    // leavesOnStep 0 means the ship closes during boarding, before any frame. With 25 tokens it
    // closes at the twentieth, yet the last five still get aboard and are carried.
    for (const Case& c : {Case{1, 61}, Case{20, 0}, Case{25, 0}}) {
        SCOPED_TRACE(std::to_string(c.tokens) + " tokens");
        AirshipWorld w;
        AirshipForWool& ship = *w.area.airshipForWool;
        std::vector<Wool*> load;
        for (int i = 0; i < c.tokens; ++i) load.push_back(&w.boardBall());
        // A token aboard keeps its registered cell, but that cell no longer lists it, leaving room
        // for the next.
        EXPECT_EQ(load.front()->registeredMap()->getObject(FieldObject::WOOL), nullptr) << "off the grid";
        // Only the boarding phase answers the twentieth token: a bigger pile leaves once.
        EXPECT_EQ(ship.phase(), c.leavesOnStep == 0 ? AirshipForWool::PHASE_WAIT_FINISH_ENTRY
                                                    : AirshipForWool::PHASE_ENTRY);
        EXPECT_EQ(ship.woolCount(), uint32_t(c.tokens));
        int step = 0;
        while (ship.phase() == AirshipForWool::PHASE_ENTRY && step < 100) {
            w.field.playLoop();
            ++step;
        }
        if (c.leavesOnStep > 0) {
            EXPECT_EQ(step, c.leavesOnStep);
        }
        while (ship.phase() != AirshipForWool::PHASE_EXIT && step < 1000) {
            w.field.playLoop();
            ++step;
        }
        std::vector<int> unloaded;
        // 25 tokens need 25 × 12 = 300 steps, which fits in the limit of 400.
        for (int s = 1; s <= 400 && ship.phase() == AirshipForWool::PHASE_EXIT; ++s) {
            const uint32_t before = ship.woolCount();
            w.field.playLoop();
            // Notes one step per drop in the count, so two tokens unloaded in one frame would make
            // the size check fail.
            if (ship.woolCount() < before) unloaded.push_back(s);
        }
        ASSERT_EQ(unloaded.size(), size_t(c.tokens));
        EXPECT_EQ(unloaded.front(), 12);
        EXPECT_EQ(unloaded.back(), 12 * c.tokens);
        EXPECT_EQ(load.back()->map, w.area.woolShipExitPoint);
        EXPECT_EQ(load.back()->direction, "left");
    }
}

TEST(AirshipTest, AirshipsEnterServiceByLevelAndTheirClipsFollowTheGates) {
    AirshipWorld w(0);
    for (uint32_t n = 1; n <= 4; ++n) EXPECT_FALSE(w.area.airship(n).isAvailable);
    EXPECT_FALSE(w.area.airshipForWool->isAvailable);
    // Jumps from closed to level 2, so the first two airships must enter service together, along
    // with the wool airship.
    w.field.unlockFacility(Codes::AIRSHIP_AREA, 2);
    EXPECT_TRUE(w.area.airship(1).isAvailable);
    EXPECT_TRUE(w.area.airship(2).isAvailable);
    EXPECT_FALSE(w.area.airship(3).isAvailable);
    EXPECT_TRUE(w.area.airshipForWool->isAvailable);

    testing::FakeFieldView view;
    w.field.setClips(view, nullptr, view);
    // The views keep a layer per pasture, indexed from 0.
    platform::DisplayObjectContainer& front = *view.fronts[Codes::AIRSHIP_AREA - 1].layer;
    platform::DisplayObjectContainer& back = *view.backs[Codes::AIRSHIP_AREA - 1].layer;
    Airship& ship = w.area.airship(1);
    EXPECT_TRUE(back.contains(ship.flight.mcBack));
    EXPECT_TRUE(back.contains(ship.flight.mcFront)) << "boarding: the front clip lies in the back clip";
    EXPECT_FALSE(back.contains(w.area.airship(3).flight.mcBack));
    EXPECT_TRUE(front.contains(w.area.airshipForWool->flight.mcFront));
    w.board(w.airshipSheep(), 1);
    // 62 frames after a single boarding the ship has closed and waits to take off, the moment its
    // front clip changes layers.
    for (int frame = 0; frame < 62; ++frame) w.field.playLoop();
    EXPECT_EQ(ship.phase(), Airship::PHASE_WAIT_MOVE_TO_OUTSIDE);
    // Later children are drawn over earlier ones, so the last index is the top.
    EXPECT_EQ(front.getChildAt(front.numChildren() - 1), ship.flight.mcFront) << "flying: on top of the front";
    EXPECT_FALSE(back.contains(ship.flight.mcFront));
    // The front clip has changed parents by now; removal must clear both layers wherever the clips
    // ended up.
    w.field.removeClips();
    EXPECT_EQ(front.numChildren(), 0);
    EXPECT_EQ(back.numChildren(), 0);
}

}  // namespace
}  // namespace tovinka::data
