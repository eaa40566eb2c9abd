/*
 * Steps single objects over small character grids and checks where they stand, which cell holds
 * them and when they arrive. The movement tests lay a grid, place an object, arm a step with
 * setNextPosition and then call moveToNextPosition once per frame. Three records must agree: the
 * object's own map, the kind bits of the cell and the object the cell returns for a kind. The bit
 * changes cell when a step is armed but the object's map only when it ends, so several tests look
 * at the time between. Others cover the choice of a direction and lookups that find no cell.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DIRECTION.h"
#include "data/FieldObject.h"
#include "data/Map.h"
#include "data/MovingFieldObject.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using testing::FieldWorld;

TEST(MovementTest, ASheepStepTakesTwentyAdvancesAndArrivesOnTheLast) {
    FieldWorld world;
    world.useGrid({"####", "#..#", "####"});
    auto sheep = world.placeSheep(1, 1, "right");
    int arrivals = 0;
    world.at(1, 2).arrivedCallback = [&](FieldObject* object, Map* tile) {
        EXPECT_EQ(object, sheep.get());
        EXPECT_EQ(tile, &world.at(1, 2));
        ++arrivals;
    };
    sheep->setNextPosition(world.at(1, 2));
    EXPECT_TRUE(world.at(1, 2).contains(FieldObject::SHEEP)) << "the destination is held at once";
    EXPECT_FALSE(world.at(1, 1).contains(FieldObject::SHEEP));
    EXPECT_FALSE(sheep->isMoving()) << "armed, not yet advanced";
    // Cells are 50 wide with the centre at column * 50 + 25, so this step runs from x 75 to 125 in
    // twenty parts of 2.5. The loop makes the first nineteen advances and stops at 122.5. The
    // twentieth stands alone below because it returns false, fires the callback and switches the
    // map.
    for (int frame = 1; frame < 20; ++frame) {
        EXPECT_TRUE(sheep->moveToNextPosition()) << frame;
        EXPECT_DOUBLE_EQ(sheep->x, 75 + 2.5 * frame) << frame;
        EXPECT_EQ(sheep->map, &world.at(1, 1)) << "the map names the cell being left";
        EXPECT_EQ(arrivals, 0) << frame;
    }
    EXPECT_FALSE(sheep->moveToNextPosition());
    EXPECT_EQ(arrivals, 1);
    EXPECT_DOUBLE_EQ(sheep->x, 125);
    EXPECT_EQ(sheep->map, &world.at(1, 2));
    // False has two meanings for a caller: the step has just ended, or none was armed. The
    // callback is what marks a real arrival.
    EXPECT_FALSE(sheep->moveToNextPosition()) << "no step armed";
}

TEST(MovementTest, RemovingAMoverInMidStepClearsTheCellItStepsOnto) {
    FieldWorld world;
    world.useGrid({"####", "#..#", "####"});
    auto sheep = world.placeSheep(1, 1, "right");
    sheep->setNextPosition(world.at(1, 2));
    sheep->moveToNextPosition();
    // In mid-step the sheep's map still names (1, 1) while its bit already sits on (1, 2). Removal
    // must therefore clear the destination, or that cell would stay blocked by a sheep that is
    // gone.
    sheep->removeFromMap();
    EXPECT_FALSE(world.at(1, 2).contains(FieldObject::SHEEP));
    EXPECT_EQ(world.at(1, 2).getObject(FieldObject::SHEEP), nullptr);
}

TEST(MovementTest, OneWayMarksAreReadUpDownLeftRight) {
    struct Case {
        uint32_t bits;
        std::string_view expected;
    };
    // With several marks set, the first in the order up, down, left, right wins, so left with
    // right gives LEFT. FORCE and GROWN_ONLY name no direction and yield NONE on their own.
    const std::vector<Case> cases = {
        {FieldObject::UP_ONLY | FieldObject::LEFT_ONLY, DIRECTION::UP},
        {FieldObject::DOWN_ONLY | FieldObject::RIGHT_ONLY, DIRECTION::DOWN},
        {FieldObject::LEFT_ONLY | FieldObject::RIGHT_ONLY | FieldObject::FORCE, DIRECTION::LEFT},
        {FieldObject::RIGHT_ONLY, DIRECTION::RIGHT},
        {FieldObject::FORCE | FieldObject::GROWN_ONLY, DIRECTION::NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MovingFieldObject::getMappedDirection(Map(0, 0, 25, 25, c.bits)), c.expected) << c.bits;
    }
}

TEST(MovementTest, FacingAPositionComparesRowsBeforeColumns) {
    struct Case {
        Position to;
        std::string_view expected;
    };
    // The sheep stands on (2, 3). A target in another row turns it up or down however far off the
    // column is; columns count only within the same row, as for (2, 1).
    const std::vector<Case> cases = {
        {{1, 0}, DIRECTION::UP},  // one row up, three columns left
        {{3, 6}, DIRECTION::DOWN},  {{2, 1}, DIRECTION::LEFT},
        {{2, 4}, DIRECTION::RIGHT}, {{2, 3}, DIRECTION::RIGHT},  // its own cell: the facing stays
    };
    FieldWorld world;
    world.useGrid({"#######", "#.....#", "#.....#", "#.....#", "#######"});
    for (const Case& c : cases) {
        auto sheep = world.placeSheep(2, 3, "right");
        sheep->turnTo(c.to);
        EXPECT_EQ(sheep->direction, c.expected) << c.to.v << "," << c.to.h;
        // Each case places a new sheep on the same cell, so the old one has to leave the grid
        // before it is destroyed.
        sheep->removeFromMap();
    }
}

TEST(MovementTest, FindingAFreeDirectionSkipsLeftOutDirectionsAndRoadsLeadingBack) {
    struct Case {
        std::string name;
        std::vector<std::string> rows;  // the mover stands on (1, 2)
        std::vector<std::string_view> leaveOut;
        int32_t v, h;  // the answer; -1 for none
    };
    // Up is tried first, then down before the sides: with the up cell marked d, which leads back
    // to the mover, the answer is (2, 2) although left and right are open too. In the second case
    // the only cell not left out is marked l and points back at (1, 2), so nothing is found.
    const std::vector<Case> cases = {
        {"left out left, right open", {"#####", "#...#", "#####"}, {DIRECTION::LEFT}, 1, 3},
        {"the right cell leads back", {"#####", "#..l#", "#####"}, {DIRECTION::LEFT}, -1, -1},
        {"up comes first", {"##.##", "#...#", "#####"}, {}, 0, 2},
        {"up leads back down", {"##d##", "#...#", "##.##"}, {}, 2, 2},
        {"a sheep blocks left", {"#####", "#S..#", "#####"}, {DIRECTION::RIGHT}, -1, -1},
        {"walls all round", {"#####", "##.##", "#####"}, {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldWorld world;
        std::vector<std::string> rows = c.rows;
        std::unique_ptr<Sheep> blocker;
        // The letter S belongs to this test alone. It is turned into open floor before the grid is
        // laid, and a real sheep is placed there afterwards, since placing needs the finished
        // grid.
        for (size_t v = 0; v < rows.size(); ++v) {
            if (const size_t h = rows[v].find('S'); h != std::string::npos) rows[v][h] = '.';
        }
        world.useGrid(rows);
        for (size_t v = 0; v < c.rows.size(); ++v) {
            if (const size_t h = c.rows[v].find('S'); h != std::string::npos) {
                blocker = world.placeSheep(static_cast<int32_t>(v), static_cast<int32_t>(h));
            }
        }
        auto sheep = world.placeSheep(1, 2);
        Map* found = sheep->findMovableDirectionMap(c.leaveOut);
        if (c.v < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_EQ(found, &world.at(c.v, c.h));
        }
    }
}

TEST(MovementTest, TwoObjectsOfAKindShareACellsBitUntilTheLastLeaves) {
    FieldWorld world;
    world.useGrid({"#####", "#...#", "#####"});
    MovingFieldObject first(*world.field, FieldObject::WOOL, &world.at(1, 2));
    MovingFieldObject second(*world.field, FieldObject::WOOL, &world.at(1, 2));
    first.addToMap();
    second.addToMap();
    // The kind bit is one flag for the whole cell, so leaving may clear it only when no other
    // object of that kind remains. Here the first departure keeps it and the second clears it.
    first.setNextPosition(world.at(1, 3));
    EXPECT_TRUE(world.at(1, 2).contains(FieldObject::WOOL)) << "the second token still stands there";
    second.setNextPosition(world.at(1, 1));
    EXPECT_FALSE(world.at(1, 2).contains(FieldObject::WOOL));
}

TEST(MovementTest, MovingAnObjectThatIsNotListedLeavesTheHoldersBit) {
    FieldWorld world;
    world.useGrid({"#####", "#...#", "#####"});
    auto holder = world.placeSheep(1, 2);
    // A sheep taken off the grid (as by a vehicle) still names the cell as its own.
    auto offGrid = std::make_unique<Sheep>(*world.field, &world.at(1, 2));
    offGrid->initialize(1, false, Sheep::POSE_STAY, "left");
    // This sheep was never added to the grid, so leaving (1, 2) must not take away the bit that
    // the holder owns. On the new cell it is entered as usual, and its x jumps to 3 * 50 + 25
    // without a step.
    offGrid->moveMap(world.at(1, 3));
    EXPECT_TRUE(world.at(1, 2).contains(FieldObject::SHEEP));
    EXPECT_EQ(world.at(1, 2).getObject(FieldObject::SHEEP), holder.get());
    EXPECT_TRUE(world.at(1, 3).contains(FieldObject::SHEEP));
    EXPECT_DOUBLE_EQ(offGrid->x, 175);
}

TEST(MovementTest, ATargetOnTheOwnCellKeepsTheFacingAndIsClearedOnlyByAStepEndingOnIt) {
    FieldWorld world;
    world.useGrid({"#####", "#...#", "#####"});
    auto sheep = world.placeSheep(1, 2, "up");
    sheep->setTargetMap(&world.at(1, 2));
    EXPECT_EQ(sheep->direction, DIRECTION::UP);
    sheep->setNextPosition(world.at(1, 3));
    // Runs the armed step to its end. It finishes on (1, 3), not on the target, so the target must
    // outlast it; the step back to (1, 2) then clears it.
    while (sheep->moveToNextPosition()) {
    }
    EXPECT_EQ(sheep->targetMap, &world.at(1, 2)) << "the step ended elsewhere";
    sheep->setNextPosition(world.at(1, 2));
    while (sheep->moveToNextPosition()) {
    }
    EXPECT_EQ(sheep->targetMap, nullptr);
}

TEST(MovementTest, PlacingWithAnImmediateArrivalFiresTheHookOnceOnTheNextAdvance) {
    FieldWorld world;
    world.useGrid({"#####", "#...#", "#####"});
    auto sheep = world.placeSheep(1, 1);
    int arrivals = 0;
    world.at(1, 3).arrivedCallback = [&](FieldObject*, Map*) { ++arrivals; };
    // The cells change hands at once but the callback waits for the next advance. That advance
    // uses up the pending arrival, so a second one must not fire the hook again.
    sheep->moveMapAndMoveFinished(world.at(1, 3));
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(world.at(1, 3).contains(FieldObject::SHEEP));
    EXPECT_FALSE(world.at(1, 1).contains(FieldObject::SHEEP));
    EXPECT_FALSE(sheep->moveToNextPosition());
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(sheep->moveToNextPosition());
    EXPECT_EQ(arrivals, 1);
}

TEST(MovementTest, CellsOutsideTheGridAreALoggedNothing) {
    FieldWorld world;
    world.useGrid({"###", "#.#", "###"});
    // These are the nearest misses on each side of a 3 by 3 grid. The history is cleared per
    // position so that each one has to write its own log line.
    for (auto [v, h] : std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {0, -1}, {3, 0}, {0, 3}}) {
        platform::Log::clearHistory();
        EXPECT_EQ(world.field->getMapFrom(v, h), nullptr);
        EXPECT_TRUE(platform::Log::contains("is outside the grid"));
    }
    auto sheep = world.placeSheep(1, 1);
    // A facing that is none of the four directions gives no cell ahead, only null and a log line.
    sheep->direction = "sideways";
    platform::Log::clearHistory();
    EXPECT_EQ(sheep->aheadMap(), nullptr);
    EXPECT_TRUE(platform::Log::contains("no direction"));
}

}  // namespace
}  // namespace tovinka::data
