/*
 * Follows one tuft of grass through its cycle: an empty pause, ready, growing, grown, hiding after
 * the third bite, and the pause again. The fixture puts it in the middle of a small walled grid,
 * ticks only the tuft itself and counts its callbacks. Beside the timing, the tests check when the
 * tuft marks its cells on the grid, where its eating spots lie and what a newly attached view
 * shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/EatPoint.h"
#include "data/FieldObject.h"
#include "data/Grass.h"
#include "data/Map.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using testing::FieldWorld;

class GrassTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The open area is three by three, so the tuft at row 2, column 2 has four free neighbours
        // and gets four spots.
        world.useGrid({"#####", "#...#", "#...#", "#...#", "#####"});
        grass = std::make_unique<Grass>(*world.field, world.at(2, 2));
        // The arrival hook records the cell and ignores the object, which lets a test fire an
        // arrival with nullptr.
        grass->initialize(1, [this](FieldObject*, Map* tile) { arrivals.push_back(tile); });
        grass->grownCallback = [this](Grass&) { ++grownCalls; };
        grass->eatenCallback = [this](Grass&) { ++eatenCalls; };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) grass->playLoop();
    }
    // Whether the tuft's cell and all its spots' cells carry their bits and hooks.
    bool onGrid() {
        bool all = world.at(2, 2).contains(FieldObject::FOOD);
        for (const auto& spot : grass->eatPoints) {
            all = all && spot->map->contains(FieldObject::EAT) && spot->map->arrivedCallback != nullptr;
        }
        return all;
    }
    // Not simply the opposite of onGrid: both ask for complete agreement. A tuft with FOOD set but
    // a spot's hook missing fails both, so a half-finished change is noticed.
    bool offGrid() {
        bool none = !world.at(2, 2).contains(FieldObject::FOOD);
        for (const auto& spot : grass->eatPoints) {
            none = none && !spot->map->contains(FieldObject::EAT) && spot->map->arrivedCallback == nullptr;
        }
        return none;
    }

    // Declared before the tuft, which refers to the field and to a cell of this world, so that it
    // is destroyed after it.
    FieldWorld world;
    std::unique_ptr<Grass> grass;
    std::vector<Map*> arrivals;
    int grownCalls = 0;
    int eatenCalls = 0;
};

TEST_F(GrassTest, TheTimelineFromTheEmptyPauseToGrownAndBackAfterTheThirdBite) {
    EXPECT_EQ(grass->phase, Grass::PHASE_INTERVAL);
    frames(39);
    EXPECT_FALSE(grass->isReady);
    frames(1);
    EXPECT_TRUE(grass->isReady) << "ready on the 40th frame";
    // Being ready does not lead to growing by itself. The tuft stays in this phase until grow is
    // called.
    frames(100);
    EXPECT_EQ(grass->phase, Grass::PHASE_READY) << "waits for its pasture";

    grass->grow();
    EXPECT_FALSE(grass->isReady);
    EXPECT_FALSE(grass->isGrown);
    // The cells stay unmarked throughout the growth, and the bits, the hooks and the callback come
    // together on the tenth frame.
    frames(9);
    EXPECT_EQ(grass->phase, Grass::PHASE_GROW);
    EXPECT_TRUE(offGrid());
    frames(1);
    EXPECT_TRUE(grass->isGrown) << "grown 10 frames after grow";
    EXPECT_EQ(grownCalls, 1);
    EXPECT_TRUE(onGrid());

    // Two bites change nothing visible; the third starts the hiding and calls eatenCallback once.
    grass->eat();
    grass->eat();
    EXPECT_TRUE(grass->isGrown);
    EXPECT_EQ(eatenCalls, 0);
    grass->eat();
    EXPECT_EQ(grass->phase, Grass::PHASE_HIDE);
    EXPECT_EQ(eatenCalls, 1);
    EXPECT_TRUE(offGrid()) << "an eaten-up tuft feeds no one while it hides";

    grass->eat();
    EXPECT_EQ(eatenCalls, 1) << "a bite during the hide pause is refused";
    // The count is already back at 0 for the next growth, and the refused bite must not raise it.
    EXPECT_EQ(grass->eatCount, 0);
    frames(34);
    EXPECT_EQ(grass->phase, Grass::PHASE_HIDE);
    frames(1);
    EXPECT_EQ(grass->phase, Grass::PHASE_INTERVAL) << "35 frames of hiding, then the pause again";
    frames(40);
    EXPECT_TRUE(grass->isReady);
}

TEST_F(GrassTest, ASpotOfAGrownTuftFiresItsArrivalHook) {
    frames(40);
    grass->grow();
    frames(10);
    ASSERT_EQ(grass->eatPoints.size(), 4u);
    // The cell above the tuft is one of its spots, so an arrival there has to reach the recorder
    // with that very cell.
    world.at(1, 2).arrived(nullptr);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0], &world.at(1, 2));
}

TEST(GrassSpotsTest, SpotsAreLaidOnNeighboursWithoutAWallWaterIncluded) {
    FieldWorld world;
    // The cell above the tuft is a wall and gets no spot. The cell to its right is water and does
    // get one, leaving three: below, left and right, in that order.
    world.useGrid({"#####", "#.#.#", "#..~#", "#...#", "#####"});
    Grass grass(*world.field, world.at(2, 2));
    grass.initialize(1, [](FieldObject*, Map*) {});
    ASSERT_EQ(grass.eatPoints.size(), 3u);
    EXPECT_EQ(grass.eatPoints[0]->map, &world.at(3, 2));
    EXPECT_EQ(grass.eatPoints[1]->map, &world.at(2, 1));
    EXPECT_EQ(grass.eatPoints[2]->map, &world.at(2, 3));
    grass.dispose();
}

TEST_F(GrassTest, ANewViewIsBroughtUpToDateWithThePhase) {
    struct Step {
        int frames;
        bool grow;
        int bites;
        std::string shown;
    };
    const std::vector<Step> steps = {
        {0, false, 0, "hide"},   // the empty pause
        {40, false, 0, "hide"},  // ready
        {0, true, 0, "grow"},   {10, false, 0, "grown"},
        {0, false, 3, "grown"},  // hiding shows the full tuft
    };
    // The steps build on one another with a single tuft: 40 frames to ready, grow, 10 frames to
    // grown, then three bites to hiding.
    for (const Step& step : steps) {
        frames(step.frames);
        if (step.grow) grass->grow();
        for (int i = 0; i < step.bites; ++i) grass->eat();
        // Each step attaches a fresh view that has seen none of the earlier changes, so refreshObj
        // has to work out the picture from the phase alone.
        grass->mcObj = std::make_unique<testing::FakeGrassView>();
        grass->refreshObj();
        EXPECT_EQ(static_cast<testing::FakeGrassView&>(*grass->mcObj).shown, step.shown) << grass->phase;
    }
}

TEST_F(GrassTest, DisposingLeavesTheGridWhateverThePhase) {
    frames(40);
    grass->grow();
    frames(10);
    ASSERT_TRUE(onGrid());
    // The cells are named by position, so the check after dispose does not depend on what is left
    // in eatPoints.
    const std::vector<Map*> spotCells = {&world.at(1, 2), &world.at(3, 2), &world.at(2, 1), &world.at(2, 3)};
    grass->dispose();
    EXPECT_FALSE(world.at(2, 2).contains(FieldObject::FOOD));
    for (Map* cell : spotCells) {
        EXPECT_FALSE(cell->contains(FieldObject::EAT));
        EXPECT_EQ(cell->arrivedCallback, nullptr);
    }
    // Disposing twice has to be harmless.
    grass->dispose();
}

}  // namespace
}  // namespace tovinka::data
