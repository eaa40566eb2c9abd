/*
 * Exercises the pastures and the field grid through a real FieldManager, with no drawing behind
 * it. A test builds its own FieldWorld, takes a field from startNewGame or a small hand-drawn one
 * from useGrid, and then moves time on by calling playLoop, so frame numbers in the expectations
 * are exact. Pasture state is read straight from the Area members. Where views matter, one
 * FakeFieldView is attached with setClips and detached with removeClips before the test ends,
 * because the view is declared after the world and is therefore destroyed first.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include <memory>
#include <string>
#include <vector>

#include "Pro.h"
#include "data/AirshipArea.h"
#include "data/Area.h"
#include "data/BoatArea.h"
#include "data/FactoryArea.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/FirstArea.h"
#include "data/Grass.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FakeFieldView;
using testing::FakeGrassView;
using testing::FieldWorld;

// Runs field frames until pred holds; the number of frames run, or -1.
template <typename Pred>
int framesUntil(FieldManager& field, Pred pred, int limit = 2000) {
    // A frame is played before pred is asked, so a condition that already holds still costs one
    // frame and yields 1. The limit turns a condition that never comes true into -1 instead of an
    // endless loop.
    for (int n = 1; n <= limit; ++n) {
        field.playLoop();
        if (pred()) return n;
    }
    return -1;
}

TEST(AreaTest, TheFirstPastureOpensAtLevelOneWithTwoTuftsAndTheOthersStayClosed) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    EXPECT_EQ(field.firstArea->level, 1);
    EXPECT_EQ(field.firstArea->capacity, 20u);
    EXPECT_EQ(field.firstArea->grassList.size(), 2u);
    EXPECT_EQ(field.firstArea->feedingZoneExitPoints.size(), 1u);
    ASSERT_TRUE(field.firstArea->feedingZoneRange);
    EXPECT_TRUE(field.firstArea->feedingZoneRange->topLeft.equal(Position(6, 82)));
    // Naming Area* as the element type converts the pointers to their common base, so pastures of
    // different classes can share one loop.
    for (Area* area : std::initializer_list<Area*>{field.trainArea.get(), field.miningArea.get(),
                                                   field.boatArea.get(), field.airshipArea.get()}) {
        // Level -1 means closed, which differs from level 0, where a pasture is offered for
        // unlocking but still has no room and no tufts.
        EXPECT_EQ(area->level, -1) << area->areaNo;
        EXPECT_EQ(area->capacity, 0u);
        EXPECT_TRUE(area->grassList.empty());
        EXPECT_FALSE(area->feedingZoneRange);
    }
    // Pasture numbers run from 1 to 5, so 0 and 6 are the nearest numbers on either side that must
    // give null.
    EXPECT_EQ(field.getAreaFromNo(0), nullptr);
    EXPECT_EQ(field.getAreaFromNo(6), nullptr);
    EXPECT_EQ(field.getAreaFromNo(3), field.miningArea.get());
    EXPECT_EQ(field.mapRows(), 119u);
    EXPECT_EQ(field.mapColumns(), 125u);
    // Cells are counted from zero: with 119 rows and 125 columns, (118, 124) is the last cell of
    // the grid.
    EXPECT_TRUE(field.getMapFrom(118, 124)->contains(FieldObject::WALL));
}

TEST(AreaTest, RegrowthIsPacedAtSixtyFramesWhileFewTuftsAreGrownAndAtOneHundredTwentyAfter) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    std::vector<int> growStarts;
    // Tufts are remembered by address, not by index, because a tuft changes its place in the list
    // when it starts to grow. This also counts a tuft once although it stays in PHASE_GROW for
    // several frames.
    std::vector<Grass*> seen;
    for (int frame = 1; frame <= 400; ++frame) {
        field.playLoop();
        for (const auto& grass : field.firstArea->grassList) {
            if (grass->phase == Grass::PHASE_GROW &&
                std::find(seen.begin(), seen.end(), grass.get()) == seen.end()) {
                seen.push_back(grass.get());
                growStarts.push_back(frame);
            }
        }
    }
    // The first tuft grows as soon as one is ready; once it is grown (one of two) the interval is 120.
    EXPECT_EQ(growStarts, (std::vector<int>{40, 160}));
    // No sheep is on the field to eat, so both tufts are still grown at frame 400 and no third
    // start can appear in the list above.
    EXPECT_EQ(field.firstArea->grassCount, 2u);
    EXPECT_EQ(field.firstArea->grassList.back().get(), seen.back()) << "a tuft that starts moves to the tail";
}

TEST(AreaTest, TheNearestGrownTuftWinsAndTiesGoToListOrder) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    Area& area = *field.firstArea;
    // The level-1 tufts stand on (9, 88) and (6, 83); (10, 84) lies at the same distance from both.
    Sheep sheep(field, field.getMapFrom(10, 84));
    EXPECT_EQ(area.getNearestGrass(sheep), nullptr) << "no tuft grown yet";
    for (auto& grass : area.grassList) grass->grow();
    // The return value is not needed here, since the next assertion stops the test if the limit
    // was reached first.
    framesUntil(field, [&] { return area.grassCount == 2; });
    ASSERT_EQ(area.grassCount, 2u);
    // Both squared distances are 17: 1*1 + 4*4 to (9, 88) and 4*4 + 1*1 to (6, 83). The list
    // position has to decide, so swapping the two entries must also swap the answer.
    EXPECT_EQ(area.getNearestGrass(sheep), area.grassList[0]->map);
    std::swap(area.grassList[0], area.grassList[1]);
    EXPECT_EQ(area.getNearestGrass(sheep), area.grassList[0]->map);
    Sheep near(field, field.getMapFrom(8, 88));
    // From (8, 88) the squared distances are 1 and 2*2 + 5*5 = 29, so the list order has no say.
    EXPECT_EQ(area.getNearestGrass(near), field.getMapFrom(9, 88));
}

TEST(AreaTest, AttachingViewsKeepsTheTuftsAndTheSimulation) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    Area& area = *field.firstArea;
    // Stopping at exactly one grown tuft leaves one of each state, so the check of the shown clips
    // below meets both "grown" and "hide".
    ASSERT_GT(framesUntil(field, [&] { return area.grassCount == 1; }), 0);
    // Addresses serve as identity here: equal pointers in the same order prove that attaching
    // views created no new tufts.
    std::vector<const Grass*> before;
    for (const auto& grass : area.grassList) before.push_back(grass.get());
    const uint32_t phaseOfFirst = area.grassList[0]->phase;

    FakeFieldView view;
    // The one fake plays all three view roles that setClips takes.
    field.setClips(view, &view, view);
    ASSERT_EQ(area.grassList.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(area.grassList[i].get(), before[i]) << "not rebuilt";
    EXPECT_EQ(area.grassList[0]->phase, phaseOfFirst);
    EXPECT_EQ(area.grassCount, 1u);
    EXPECT_EQ(view.grassLayer.size(), 2u);
    EXPECT_EQ(view.fronts[0].level, 1);
    EXPECT_EQ(view.backs[1].level, -1) << "a closed pasture's clips show its level too";
    EXPECT_EQ(view.factoryFront.level, 0u);
    for (const auto& grass : area.grassList) {
        // The cast holds because the attached fake field view supplied these grass views.
        EXPECT_EQ(static_cast<FakeGrassView&>(*grass->mcObj).shown, grass->isGrown ? "grown" : "hide");
    }

    field.removeClips();
    EXPECT_TRUE(view.grassLayer.empty());
    for (const auto& grass : area.grassList) EXPECT_EQ(grass->mcObj, nullptr);

    // After this call the addresses kept in before are stale and are not used again. The new tufts
    // start over at PHASE_INTERVAL, which is why the grown count falls from 1 to 0.
    area.update(2);
    EXPECT_EQ(area.grassList.size(), 3u) << "a real level change rebuilds the tufts";
    EXPECT_EQ(area.grassCount, 0u);
    EXPECT_EQ(area.capacity, 30u);
    EXPECT_EQ(area.feedingZoneExitPoints.size(), 2u);
    for (const auto& grass : area.grassList) EXPECT_EQ(grass->phase, Grass::PHASE_INTERVAL);
}

TEST(AreaTest, TheGridUnlockedLevelByLevelEqualsTheGridBuiltAtThatLevel) {
    // A facility number with the first and last level that has a change to the grid; the factory
    // district already has one at level 0, the pastures from level 1.
    struct Facility {
        uint32_t no;
        int32_t from, to;
    };
    for (const Facility f : {Facility{1, 1, 4}, Facility{2, 1, 4}, Facility{3, 1, 4}, Facility{4, 1, 4},
                             Facility{5, 1, 4}, Facility{Codes::FACTORY_AREA, 0, 9}}) {
        for (int32_t level = f.from; level <= f.to; ++level) {
            SCOPED_TRACE(std::to_string(f.no) + " at " + std::to_string(level));
            // Two worlds are compared. For pasture 2 at level 3, the first applies levels 1, 2 and
            // 3 in turn, while the second applies level 3 alone. Equality means a saved game can
            // be rebuilt from its current level without replaying the earlier ones.
            FieldWorld stepwise;
            FieldManager& a = stepwise.useGrid({"."});
            a.loadMapTable(FieldMapData::createCells());
            for (int32_t l = f.from; l <= level; ++l) EXPECT_TRUE(a.overwriteMapTable(f.no, l));
            FieldWorld direct;
            FieldManager& b = direct.useGrid({"."});
            b.loadMapTable(FieldMapData::createCells());
            EXPECT_TRUE(b.overwriteMapTable(f.no, level));
            // Differences are summed, each unequal cell adding 1, so a mismatch gives one number
            // per level rather than thousands of failures.
            int differing = 0;
            // Both constants are last indices, not sizes, hence the inclusive comparison.
            for (int32_t v = 0; v <= FieldManager::MAP_VERTICAL; ++v) {
                for (int32_t h = 0; h <= FieldManager::MAP_HORIZONTAL; ++h) {
                    differing += a.getMapFrom(v, h)->attributes != b.getMapFrom(v, h)->attributes;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
    FieldWorld world;
    FieldManager& field = world.useGrid({"."});
    field.loadMapTable(FieldMapData::createCells());
    EXPECT_FALSE(field.overwriteMapTable(2, 0)) << "an offered pasture has no change";
    EXPECT_FALSE(field.overwriteMapTable(7, 1));
}

TEST(AreaTest, LevelUpdatesKeepOrReplaceTheLevelAsAsked) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    Area& train = *field.trainArea;
    train.update();
    EXPECT_EQ(train.level, -1) << "no level keeps it";
    train.update(0);
    EXPECT_EQ(train.level, 0) << "offered for unlocking";
    EXPECT_EQ(train.capacity, 0u);
    EXPECT_TRUE(train.grassList.empty());
    train.update(3);
    EXPECT_EQ(train.capacity, 40u);
    EXPECT_EQ(train.feedingZoneExitPoints.size(), 3u);
    EXPECT_EQ(train.grassList.size(), 4u);
    // Zero means different things to the two classes: a pasture takes it as a real level, as
    // above, but the district treats it as a request to refresh at the present level.
    FactoryArea& district = *field.factoryArea;
    district.update(4);
    district.update(0);
    EXPECT_EQ(district.level, 4u) << "the district's 0 keeps the level";
}

TEST(AreaTest, ARandomFreeCellAvoidsTheExcludedBitsAndGivesUpAfterFiftyDraws) {
    FieldWorld world;
    FieldManager& field = world.useGrid({"#####", "#~.~#", "#####"});
    // Only column 2 of the row is neither wall nor water. The draws are random, so the check is
    // repeated to show that an excluded cell never comes back.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(
            field.getRandomPositionIn(PositionRange({1, 0}, {1, 4}), FieldObject::WALL | FieldObject::WATER),
            &world.at(1, 2));
    }
    // Row 0 is solid wall, so no draw can succeed and the draw limit is what ends the search;
    // callers have to expect null.
    EXPECT_EQ(field.getRandomPositionIn(PositionRange({0, 0}, {0, 4}), FieldObject::WALL), nullptr);
}

TEST(AreaTest, QueuedFieldCommandsAllRunInOrderAtTheStartOfTheNextFrame) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    std::vector<int> ran;
    field.interruptProcess([&] { ran.push_back(1); });
    // The inner lambda refers to the test's own locals and not to the outer closure, so it can
    // still run a frame later, when the command that queued it is done.
    field.interruptProcess([&] {
        ran.push_back(2);
        field.interruptProcess([&] { ran.push_back(3); });
    });
    EXPECT_TRUE(ran.empty());
    field.playLoop();
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "a command queued by a command waits for the next frame";
    field.playLoop();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // A further frame adds nothing, which shows that a command leaves the queue once it has run.
    field.playLoop();
    EXPECT_EQ(ran.size(), 3u);
}

TEST(AreaTest, WhileTheCameraZoomsSheepStandStillAndGrassGoesOn) {
    FieldWorld world;
    FieldManager& field = world.startNewGame();
    FakeFieldView view;
    field.setClips(view, &view, view);
    ASSERT_EQ(view.sheepLayer.size(), 10u);
    view.zooming = true;
    // The decision counters stand in for movement: if a sheep's turn were played during the zoom,
    // its counter would differ from the copy taken here.
    std::vector<int32_t> counters;
    for (const auto& sheep : field.allSheep) counters.push_back(sheep->decisionCounter());
    for (int n = 0; n < 100; ++n) field.playLoop();
    for (size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(field.allSheep[i]->decisionCounter(), counters[i]);
    EXPECT_EQ(view.frames, 0);
    EXPECT_TRUE(field.firstArea->grassList[0]->phase >= Grass::PHASE_READY) << "the pasture's frame went on";
    view.zooming = false;
    field.playLoop();
    EXPECT_EQ(view.frames, 1);
    field.removeClips();
    EXPECT_TRUE(view.sheepLayer.empty());
    for (const auto& sheep : field.allSheep) EXPECT_EQ(sheep->mcObj, nullptr);
}

}  // namespace
}  // namespace tovinka::data
