/*
 * Checks what starts, redirects or prevents a meal when sheep and a grown tuft meet, and how
 * restored records find a place. Tests put sheep on the field with restore and ripen the tuft with
 * growTuft, and the order of these two calls matters. Growing second tests the tuft's search for
 * sheep already there, while growing first tests the arrival hook that restoring runs on the cell.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Pro.h"
#include "data/Area.h"
#include "data/EatPoint.h"
#include "data/FieldManager.h"
#include "data/FirstArea.h"
#include "data/Grass.h"
#include "data/Map.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "platform/core/Log.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using testing::FieldWorld;

// The first pasture without sheep, its tuft on (6, 83) grown.
class ArrivalTest : public ::testing::Test {
protected:
    void SetUp() override {
        field = &world.startNewGame(false);
        for (auto& g : field->firstArea->grassList) {
            // The tuft is found by its cell because its index in the list is not fixed.
            if (g->map == field->getMapFrom(6, 83)) grass = g.get();
        }
        ASSERT_NE(grass, nullptr);
    }
    void growTuft() {
        grass->grow();
        // Only the tuft is advanced, not the field, so sheep placed beforehand stay where they are
        // while it ripens.
        for (int n = 0; n < 10; ++n) grass->playLoop();
        ASSERT_TRUE(grass->isGrown);
    }
    Sheep& restore(const SheepData& record) {
        Sheep* sheep = field->restoreFromSheepData(record);
        EXPECT_NE(sheep, nullptr);
        return *sheep;
    }

    FieldWorld world;
    FieldManager* field = nullptr;
    Grass* grass = nullptr;
};

TEST_F(ArrivalTest, ASheepStandingOnASpotWhenTheTuftGrowsStartsEatingAtOnce) {
    // The record gives kind, grown state, pose, direction, cell, target cell and pasture number; a
    // target of -1, -1 means none.
    Sheep& sheep = restore(SheepData(1, false, "stay", "left", 7, 83, -1, -1, 1, 0));
    Sheep& elsewhere = restore(SheepData(1, false, "stay", "left", 9, 86, -1, -1, 1, 0));
    growTuft();
    EXPECT_EQ(sheep.pose, Sheep::POSE_EAT);
    EXPECT_EQ(sheep.direction, DIRECTION::UP) << "faces the tuft";
    // A full tuft holds three meals, and one is deducted as soon as a sheep starts eating: 3
    // becomes 2.
    EXPECT_EQ(grass->eatCount, 2) << "one bite taken";
    EXPECT_EQ(elsewhere.targetMap, field->getMapFrom(6, 83)) << "a hungry sheep without target heads for it";
}

TEST_F(ArrivalTest, AStepOntoASpotStartsAMealAndThreeMealsEatTheTuftUp) {
    growTuft();
    // Sheep saved standing on three of the tuft's spots: their restore runs the cell's arrival hook.
    Sheep& first = restore(SheepData(1, false, "stay", "left", 7, 83, -1, -1, 1, 0));
    Sheep& second = restore(SheepData(1, false, "stay", "left", 6, 84, -1, -1, 1, 0));
    EXPECT_EQ(first.pose, Sheep::POSE_EAT);
    EXPECT_EQ(second.pose, Sheep::POSE_EAT);
    EXPECT_EQ(grass->eatCount, 1);
    Sheep& hungry = restore(SheepData(1, false, "stay", "left", 9, 86, -1, -1, 1, 0));
    // The tuft offers itself to hungry sheep at the moment it becomes grown. This one came later
    // and missed that, unlike the sheep on the same cell in the test above.
    EXPECT_EQ(hungry.targetMap, nullptr) << "restored without target, nothing set it yet";
    restore(SheepData(1, false, "stay", "left", 6, 82, -1, -1, 1, 0));
    EXPECT_EQ(grass->phase, Grass::PHASE_HIDE);
    // Both the EAT bit and the callback have to go, or a sheep stepping here would start a meal at
    // a tuft with nothing left.
    for (const auto& spot : grass->eatPoints) {
        EXPECT_FALSE(spot->map->contains(FieldObject::EAT)) << "the eaten-up tuft feeds no one";
        EXPECT_EQ(spot->map->arrivedCallback, nullptr);
    }
    EXPECT_EQ(grass->eatCount, 0);
}

TEST_F(ArrivalTest, AGrownSheepIsSentToTheNearestExitAndIgnoresSpots) {
    growTuft();
    Sheep& sheep = restore(SheepData(1, true, "stay", "right", 7, 83, 9, 88, 1, 0));
    EXPECT_EQ(sheep.targetMap, field->getMapFrom(7, 78)) << "the saved target is replaced by the exit";
    EXPECT_EQ(sheep.direction, DIRECTION::LEFT);
    EXPECT_EQ(sheep.pose, Sheep::POSE_STAY);
    // An ungrown sheep on this same cell would have brought the count down to 2.
    EXPECT_EQ(grass->eatCount, 3);
}

TEST_F(ArrivalTest, RecordsOutsideTheGridOrInAClosedPastureAreReplacedInTheFirstPasture) {
    // The log history is shared between tests, so it is emptied first to keep an earlier message
    // from satisfying the checks below.
    platform::Log::clearHistory();
    // Row 500 lies far beyond the 119 rows of the grid, and so does target column 900 beyond its
    // 125 columns.
    Sheep& outside = restore(SheepData(2, false, "walk", "up", 500, 3, -1, 900, 1, 0));
    EXPECT_TRUE(platform::Log::contains("is outside the grid"));
    ASSERT_NE(outside.map, nullptr);
    EXPECT_TRUE(field->firstArea->feedingZoneRange->isInRange(outside.map->position));
    EXPECT_EQ(outside.map->getObject(FieldObject::SHEEP), &outside);
    Sheep& closed = restore(SheepData(3, false, "stay", "left", 8, 86, -1, -1, 4, 0));
    EXPECT_EQ(closed.area, field->firstArea.get());
    EXPECT_TRUE(platform::Log::contains("names no open pasture"));
    EXPECT_EQ(field->firstArea->sheepCount(), 2u);
    // The cell is noted before the removal because the sheep must not be read afterwards.
    Map* cellOfOutside = outside.map;
    field->removeSheep(outside);
    EXPECT_EQ(field->firstArea->sheepCount(), 1u);
    EXPECT_FALSE(cellOfOutside->contains(FieldObject::SHEEP)) << "the removed sheep left the grid";
    EXPECT_EQ(field->sheepSaveRows().size(), 1u);
}

}  // namespace
}  // namespace tovinka::data
