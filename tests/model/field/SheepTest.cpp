/*
 * Puts a sheep on a small drawn grid, updates it by itself and checks on which update it takes a
 * cell, turns, eats or stops. Time is measured by the grid: a cell gains the sheep when the step
 * towards it is armed, not when the sheep arrives, and updatesUntilStep counts up to that moment.
 * Decisions come 21 updates apart, governed by decisionCounter(), and most expected numbers follow
 * from that. Other sheep on a grid get no updates, so they serve as fixed obstacles. The last two
 * tests cover the save record instead of movement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/DIRECTION.h"
#include "data/FieldObject.h"
#include "data/Map.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "platform/random/Random.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using testing::FieldWorld;

// Updates until the sheep arms a step (the cell ahead gains its bit); the number of updates, or -1.
int updatesUntilStep(Sheep& sheep, Map& destination, int limit = 100) {
    // Counting starts at 1, so a step armed by the very first update returns 1. The -1 for no step
    // fails the callers' comparison with 0.
    for (int n = 1; n <= limit; ++n) {
        sheep.playLoop();
        if (destination.getObject(FieldObject::SHEEP) == &sheep) return n;
    }
    return -1;
}

TEST(SheepTest, TheFirstDecisionComesElevenToTwentyOneUpdatesAfterTheStart) {
    std::set<int32_t> counters;
    // The start counter is drawn at random, so many seeds are tried for the range from 0 to 10 to
    // show both its ends.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        FieldWorld world(seed);
        world.useGrid({"#######", "#.....#", "#######"});
        auto sheep = world.placeSheep(1, 1, "right");
        sheep->setTargetMap(&world.at(1, 5));
        // Has to be read before the updates below move it. A counter of 0 leaves 21 updates to the
        // first decision, one of 10 leaves 11.
        const int32_t counter = sheep->decisionCounter();
        counters.insert(counter);
        EXPECT_EQ(updatesUntilStep(*sheep, world.at(1, 2)), 21 - counter) << "counter " << counter;
    }
    EXPECT_TRUE(counters.count(0) && counters.count(10)) << "both ends of the start counter drawn";
}

TEST(SheepTest, WalkingStraightTakesTwentyOneUpdatesPerCell) {
    FieldWorld world;
    world.useGrid({"########", "#......#", "########"});
    auto sheep = world.placeSheep(1, 1, "right");
    sheep->setTargetMap(&world.at(1, 6));
    // The wait for the first step depends on the drawn counter, so it is only required to come;
    // each later count starts where the previous one stopped.
    ASSERT_GT(updatesUntilStep(*sheep, world.at(1, 2)), 0);
    for (int32_t h = 3; h <= 6; ++h) {
        EXPECT_EQ(updatesUntilStep(*sheep, world.at(1, h)), 21) << "into column " << h;
        EXPECT_EQ(sheep->pose, Sheep::POSE_WALK);
    }
}

TEST(SheepTest, ABlockedSheepWaitsFacingAForcedMarkAndTurnsAwayFromAPlainOne) {
    struct Case {
        char mark;
        bool keepsFacing;
    };
    for (const Case c : {Case{'v', true}, Case{'d', false}}) {
        SCOPED_TRACE(std::string(1, c.mark));
        FieldWorld world;
        // The mark lies under the sheep at (1, 2) and the blocker stands below it at (2, 2). The
        // cells to the left and right are free, yet the sheep may not use them.
        world.useGrid({"#####", std::string("#.") + c.mark + ".#", "#...#", "#####"});
        auto blocker = world.placeSheep(2, 2);
        auto sheep = world.placeSheep(1, 2, "left");
        std::set<std::string_view> facings;
        // Room for eight decisions at one per 21 updates.
        for (int n = 0; n < 21 * 8; ++n) {
            sheep->playLoop();
            facings.insert(sheep->direction);
            EXPECT_EQ(sheep->map, &world.at(1, 2));
            EXPECT_FALSE(world.at(1, 1).contains(FieldObject::SHEEP));
            EXPECT_FALSE(world.at(1, 3).contains(FieldObject::SHEEP));
        }
        EXPECT_EQ(sheep->pose, Sheep::POSE_STAY);
        if (c.keepsFacing) {
            EXPECT_EQ(sheep->direction, DIRECTION::DOWN);
        } else {
            // The starting direction and that of the mark account for two facings, so a third can
            // only come from a random turn.
            EXPECT_GT(facings.size(), 2u) << "turns at random after each blocked decision";
        }
    }
}

TEST(SheepTest, AOneWayMarkOutweighsTheTarget) {
    FieldWorld world;
    world.useGrid({"#####", "#.r.#", "#####"});
    auto sheep = world.placeSheep(1, 2, "left");
    // The target is one cell to the left while the mark leads right, so the first decision has to
    // rank one above the other. The target is kept all the same.
    sheep->setTargetMap(&world.at(1, 1));
    EXPECT_GT(updatesUntilStep(*sheep, world.at(1, 3)), 0) << "the mark leads right, away from the target";
    EXPECT_EQ(sheep->direction, DIRECTION::RIGHT);
    EXPECT_EQ(sheep->targetMap, &world.at(1, 1));
}

TEST(SheepTest, EnterableCellsDependOnTheWool) {
    struct Case {
        uint32_t bits;
        bool shorn, grown;
    };
    // Only GROWN_ONLY and FOOD depend on the wool. The last row shows that a forced direction does
    // not keep a sheep from entering the cell.
    const std::vector<Case> cases = {
        {FieldObject::EMPTY, true, true},
        {FieldObject::WALL, false, false},
        {FieldObject::WATER, false, false},
        {FieldObject::SHEEP, false, false},
        {FieldObject::GROWN_ONLY, false, true},
        {FieldObject::FOOD, false, true},
        {FieldObject::WOOL, true, true},
        {FieldObject::EAT, true, true},
        {FieldObject::RIGHT_ONLY | FieldObject::FORCE, true, true},
    };
    FieldWorld world;
    world.useGrid({"..."});
    Sheep sheep(*world.field, &world.at(0, 1));
    for (const Case& c : cases) {
        // A tile made apart from the grid, so each case tests its own bits and nothing left from
        // the case before.
        const Map tile(0, 2, 125, 25, c.bits);
        sheep.isGrown = false;
        EXPECT_EQ(sheep.isMovablePosition(tile), c.shorn) << c.bits;
        sheep.isGrown = true;
        EXPECT_EQ(sheep.isMovablePosition(tile), c.grown) << c.bits;
    }
}

TEST(SheepTest, AMealTakesThirtyFiveFramesAndTheWoolFifteenMoreCountedInTheSamePass) {
    FieldWorld world;
    world.useGrid({"#######", "#.....#", "#..#..#", "#######"});
    auto sheep = world.placeSheep(1, 1, "right");
    int frame = -1;  // the arrival frame on the eating cell is frame 0
    int grownAt = -1;
    // Runs inside playLoop on arrival, so the meal starts in that same frame, which becomes frame
    // 0.
    world.at(1, 2).arrivedCallback = [&](FieldObject*, Map*) {
        frame = 0;
        sheep->eating(world.at(2, 2));
    };
    sheep->growUpFinishedCallback = [&](Sheep& s) {
        // frame is shared with the loop below, so this records the frame in which the wool is
        // finished. The target set here is the one the next decision heads for.
        grownAt = frame;
        s.setTargetMap(&world.at(1, 5));
    };
    sheep->setTargetMap(&world.at(1, 2));
    while (frame < 0) sheep->playLoop();
    EXPECT_EQ(sheep->direction, DIRECTION::DOWN) << "faces the tuft";
    EXPECT_EQ(sheep->targetMap, nullptr) << "the meal drops the target";
    int decidedAt = -1;
    for (frame = 1; frame <= 60 && decidedAt < 0; ++frame) {
        sheep->playLoop();
        SCOPED_TRACE(frame);
        // Frame 35 ends the meal and already counts for the wool: frames 35 to 49 are its fifteen.
        // The decision counter starts over at the same point, and 21 frames from 35 on end at 55.
        if (frame <= 34) {
            EXPECT_EQ(sheep->pose, Sheep::POSE_EAT);
        } else if (frame <= 54) {
            EXPECT_EQ(sheep->pose, Sheep::POSE_STAY);
        }
        EXPECT_EQ(sheep->isGrown, frame >= 49);
        if (world.at(1, 3).getObject(FieldObject::SHEEP) == sheep.get()) decidedAt = frame;
    }
    EXPECT_EQ(grownAt, 49);
    EXPECT_EQ(decidedAt, 55) << "the first decision after the meal, already grown, heads for the target";
}

TEST(SheepTest, HeadingForATargetNeverTakesTheWayBackAndKeepsTheFacingWhenNothingFits) {
    // A target straight above behind a wall: no rule holds, the facing stays and the sheep walks on.
    {
        FieldWorld world;
        world.useGrid({"#####", "#...#", "#.#.#", "#...#", "#####"});
        auto sheep = world.placeSheep(3, 2, "left");
        sheep->targetMap = &world.at(1, 2);
        EXPECT_GT(updatesUntilStep(*sheep, world.at(3, 1)), 0);
    }
    // Up and to the left, just come from the left: up is walled, left is the way back.
    {
        FieldWorld world;
        world.useGrid({"######", "#....#", "#.##.#", "#....#", "######"});
        auto sheep = world.placeSheep(3, 1, "right");
        sheep->setTargetMap(&world.at(3, 2));
        // Walking in from (3, 1) is what makes left the way back; a sheep placed on (3, 2) would
        // have no such history.
        ASSERT_GT(updatesUntilStep(*sheep, world.at(3, 2)), 0);
        while (sheep->map != &world.at(3, 2)) sheep->playLoop();
        sheep->targetMap = &world.at(1, 1);
        // The first of these updates decides and the next decision would come on the 22nd, so
        // exactly one choice is judged.
        for (int n = 0; n < 21; ++n) sheep->playLoop();
        EXPECT_FALSE(world.at(3, 1).contains(FieldObject::SHEEP)) << "the way back is never chosen";
        EXPECT_EQ(sheep->direction, DIRECTION::RIGHT) << "nothing fits: the facing stays";
        EXPECT_TRUE(world.at(3, 3).contains(FieldObject::SHEEP)) << "and the step ahead is taken";
    }
}

TEST(SheepTest, AStoppedSheepKeepsItsCounterAndDecidesOnItsFirstUpdateAfterWalk) {
    FieldWorld world;
    world.useGrid({"########", "#......#", "#......#", "########"});
    auto sheep = world.placeSheep(1, 1, "right");
    sheep->setTargetMap(&world.at(1, 6));
    // Boarding at the end of a step, as a vehicle's hiding cell does it.
    world.at(1, 2).arrivedCallback = [&](FieldObject*, Map*) {
        sheep->stop();
        sheep->hide();
        sheep->removeFromMap();
    };
    while (sheep->map != &world.at(1, 2)) sheep->playLoop();
    for (int n = 0; n < 100; ++n) sheep->playLoop();
    EXPECT_EQ(sheep->pose, Sheep::POSE_STOP);
    // The arrival falls one update short of the next decision, so the counter stands at 20 and the
    // first update after walk() completes the 21.
    EXPECT_EQ(sheep->decisionCounter(), 20) << "the counter stood still while stopped";
    EXPECT_FALSE(world.at(1, 2).contains(FieldObject::SHEEP));
    // Put out again: moveMap, walk, show.
    sheep->moveMap(world.at(1, 3));
    sheep->walk();
    sheep->show();
    // The limit of 1 leaves no time for a fresh count, and the step to the right shows that the
    // target outlived the stop.
    EXPECT_EQ(updatesUntilStep(*sheep, world.at(1, 4), 1), 1)
        << "decides on the first update, towards the target";
    EXPECT_TRUE(sheep->isVisible());
}

TEST(SheepTest, ASheepPushedFromBehindTakesTheFirstFreeNeighbour) {
    FieldWorld world;
    world.useGrid({"##.##", "#...#", "#####"});
    auto behind = world.placeSheep(1, 1, "right");
    auto sheep = world.placeSheep(1, 2, "right");
    // The cell ahead at (1, 3) is free as well, so this step shows that up is tried before going
    // straight on.
    EXPECT_GT(updatesUntilStep(*sheep, world.at(0, 2)), 0);
    EXPECT_EQ(sheep->direction, DIRECTION::UP);
}

TEST(SheepTest, EverySavedPoseWordComesBackInTheRecordAndAnUnknownOneReadsAsNone) {
    FieldWorld world;
    world.useGrid({"###", "#.#", "###"});
    struct Case {
        const char* saved;
        const char* recorded;
    };
    // "eat" is the one known word that changes, since a meal is not resumed. Words are matched
    // with their case, so "Walk" is as unknown as "hide".
    for (const Case c : {Case{"none", "none"}, Case{"stay", "stay"}, Case{"walk", "walk"}, Case{"run", "run"},
                         Case{"eat", "stay"}, Case{"stop", "stop"}, Case{"sleep", "sleep"},
                         Case{"hide", "none"}, Case{"Walk", "none"}}) {
        Sheep sheep(*world.field);
        sheep.initFromSheepData(SheepData(3, false, c.saved, "down", 1, 1, -1, -1, 1, 0));
        EXPECT_EQ(sheep.toSheepData().pose, c.recorded) << c.saved;
    }
}

TEST(SheepTest, TheSaveRecordHoldsTheCellSteppedOntoAndNoTargetAsMinusOne) {
    FieldWorld world;
    world.useGrid({"#####", "#...#", "#####"});
    auto sheep = world.placeSheep(1, 1, "right", true);
    sheep->setNextPosition(world.at(1, 2));
    // Arms the step without an update, so the sheep is caught between (1, 1) and (1, 2).
    sheep->moveToNextPosition();
    const SheepData record = sheep->toSheepData();
    // The cell stepped onto is the one whose arrival is still to come.
    EXPECT_EQ(record, SheepData(1, true, "stay", "right", 1, 2, -1, -1, 0, 0));
    EXPECT_EQ(sheep->toSheepDataArray().size(), 10u);

    Sheep restored(*world.field);
    // The values 1, 3 are the cell and the following 1, 1 the target. The sheep gets both as
    // pointers into the grid, but the cell does not list it yet.
    restored.initFromSheepData(SheepData(4, false, "eat", "up", 1, 3, 1, 1, 1, 0));
    EXPECT_TRUE(restored.isGrown) << "a sheep saved while eating comes back grown";
    EXPECT_EQ(restored.pose, Sheep::POSE_STAY);
    EXPECT_EQ(restored.map, &world.at(1, 3));
    EXPECT_EQ(restored.targetMap, &world.at(1, 1));
    EXPECT_FALSE(world.at(1, 3).contains(FieldObject::SHEEP)) << "not registered by the rebuild";
}

}  // namespace
}  // namespace tovinka::data
