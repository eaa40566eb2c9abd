/*
 * Follows sheep onto the field, off it and between it and the mix room. addSheep chooses a pasture
 * and a cell, removeSheep undoes every link to the sheep, and moveSheep shifts sheep of one kind
 * among the arrival queues, the field, the cage, the machine and the ball. A pasture is raised in
 * two steps that belong together: updateAreaLevel records the level in Pro, then updateArea makes
 * the field adopt it. Sprites exist only while views are attached, and a landing delay is counted
 * in playLoop frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FirstArea.h"
#include "data/IFSheepView.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FakeFieldView;
using testing::FakeSheepView;
using testing::FieldWorld;

bool insideZone(const Area& area, const Sheep& sheep) {
    // The pasture must be open, since a closed one has no feeding zone to dereference.
    return area.feedingZoneRange->isInRange(sheep.map->position);
}

TEST(ArrivalsTest, ASheepLandsOnAFreeFeedingCellOfTheFirstPastureWithRoomAndFullFarmsTakeNone) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    world.pro->updateAreaLevel(Codes::TRAIN_AREA, 1);
    field.updateArea(Codes::TRAIN_AREA);
    const uint32_t firstCapacity = field.firstArea->capacity;
    ASSERT_EQ(firstCapacity, 20u);
    // The landing cell is random, so the placement rules are checked for each sheep until the
    // pasture is full.
    for (uint32_t i = 0; i < firstCapacity; ++i) {
        Sheep* sheep = field.addSheep(1, false);
        ASSERT_NE(sheep, nullptr) << i;
        EXPECT_EQ(sheep->area, field.firstArea.get());
        EXPECT_TRUE(insideZone(*field.firstArea, *sheep));
        EXPECT_FALSE(sheep->map->contains(FieldObject::WALL | FieldObject::FORCE));
        EXPECT_EQ(sheep->map->getObject(FieldObject::SHEEP), sheep) << "alone on its cell";
    }
    Sheep* overflow = field.addSheep(2, false);
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(overflow->area, field.trainArea.get()) << "the first pasture is full";
    EXPECT_TRUE(insideZone(*field.trainArea, *overflow));
    // The count is read anew on each pass because the overflow sheep already holds one of the
    // places.
    while (field.trainArea->sheepCount() < field.trainArea->capacity)
        ASSERT_NE(field.addSheep(2, false), nullptr);
    const size_t before = field.allSheep.size();
    // A refused sheep must leave no trace, so the list size is compared as well as the null
    // result.
    EXPECT_EQ(field.addSheep(3, true), nullptr) << "every open pasture is full";
    EXPECT_EQ(field.allSheep.size(), before);
    EXPECT_TRUE(platform::Log::contains("no room for a new sheep"));
}

TEST(ArrivalsTest, AGrownArrivalHeadsForTheNearestExitAndAnUngrownOneGrazes) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    world.pro->updateAreaLevel(Codes::FIRST_AREA, 4);
    field.updateArea(Codes::FIRST_AREA);
    ASSERT_EQ(field.firstArea->feedingZoneExitPoints.size(), 4u);
    // Landing cells vary, so twenty arrivals compare the choice of exit from many starting points.
    for (int i = 0; i < 20; ++i) {
        Sheep& grown = *field.addSheep(5, true);
        Map* nearest = nullptr;
        int64_t best = -1;
        for (Map* exit : field.firstArea->feedingZoneExitPoints) {
            const int64_t dv = exit->position.v - grown.v(), dh = exit->position.h - grown.h();
            // The strict comparison keeps the earlier exit on equal distances, the same tie rule
            // the field follows; -1 marks that no exit has been measured yet.
            if (best < 0 || dv * dv + dh * dh < best) {
                best = dv * dv + dh * dh;
                nearest = exit;
            }
        }
        EXPECT_EQ(grown.targetMap, nearest);
    }
    EXPECT_EQ(field.addSheep(5, false)->targetMap, nullptr);
}

TEST(ArrivalsTest, TwoExitsAtTheSameDistanceGoToTheOneListedFirst) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    world.pro->updateAreaLevel(Codes::FIRST_AREA, 2);
    field.updateArea(Codes::FIRST_AREA);
    // Exits (7, 78) and (11, 78): row 9 is as far from both.
    Sheep& placed = *field.addSheep(1, false);
    // From (9, 84) both squared distances are 2*2 + 6*6 = 40. The sheep is moved here by hand
    // because its landing cell was random.
    placed.moveMap(world.at(9, 84));
    placed.isGrown = true;
    // Calling the callback directly makes the field choose an exit from the new cell, without
    // waiting for the sheep to grow.
    placed.growUpFinishedCallback(placed);
    EXPECT_EQ(placed.targetMap, &world.at(7, 78));
}

TEST(ArrivalsTest, ADelayedLandingMakesTheSpriteLaterOnlyWhileTheViewsStayAndTheSheepStays) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    FakeFieldView view;
    field.setClips(view, &view, view);
    // With a delay of 0 the sprite is there when addSheep returns.
    Sheep& now = *field.addSheep(1, true, true, 0);
    ASSERT_NE(now.mcObj, nullptr);
    EXPECT_EQ(static_cast<FakeSheepView&>(*now.mcObj).landings, 1);

    Sheep& later = *field.addSheep(2, true, true, 8);
    // Seven frames pass without a sprite; the playLoop after the loop is the eighth and brings the
    // landing.
    for (int frame = 1; frame < 8; ++frame) {
        field.playLoop();
        ASSERT_EQ(later.mcObj, nullptr) << frame;
    }
    field.playLoop();
    ASSERT_NE(later.mcObj, nullptr);
    EXPECT_EQ(static_cast<FakeSheepView&>(*later.mcObj).landings, 1);

    // Views gone four frames in: nothing at the landing; the next attach gives the sprite.
    Sheep& detached = *field.addSheep(3, true, true, 8);
    for (int frame = 0; frame < 4; ++frame) field.playLoop();
    field.removeClips();
    // Together with the four frames before, this makes twelve, so the landing at frame eight falls
    // in the time without views.
    for (int frame = 0; frame < 8; ++frame) field.playLoop();
    EXPECT_EQ(detached.mcObj, nullptr);
    field.setClips(view, &view, view);
    EXPECT_NE(detached.mcObj, nullptr);

    // Removed before its landing: the landing finds no sheep and makes nothing.
    const size_t sprites = view.sheepLayer.size();
    Sheep& gone = *field.addSheep(4, true, true, 8);
    field.removeSheep(gone);
    for (int frame = 0; frame < 10; ++frame) field.playLoop();
    EXPECT_EQ(view.sheepLayer.size(), sprites);
    field.removeClips();
}

TEST(ArrivalsTest, RemovalLetsEveryHolderGoAndStalesItsHandle) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    FakeFieldView view;
    field.setClips(view, &view, view);
    Sheep& inShed = *field.addSheep(1, true);
    // The sheep is led into the shed by hand: moveMap puts it on the entry cell, then arrived runs
    // that cell's hook, which admits it and changes its locationNo.
    inShed.moveMap(*field.firstArea->shearingShedsEntryPoint);
    field.firstArea->shearingShedsEntryPoint->arrived(&inShed);
    ASSERT_EQ(inShed.locationNo, Codes::SHEARING_SHEDS_FIRST);
    ASSERT_EQ(field.firstArea->shearingSheds.sheepCount(), 1u);
    // A handle can be kept longer than a reference, because looking it up after the removal gives
    // null rather than a dead sheep.
    const SheepHandle handle = field.handleOf(inShed);
    ASSERT_EQ(field.sheepFrom(handle), &inShed);
    // The cell and the sprite count are saved now, as inShed can no longer be asked once it is
    // removed.
    Map* tile = inShed.map;
    const size_t sprites = view.sheepLayer.size();

    field.removeSheep(inShed);
    EXPECT_EQ(field.sheepFrom(handle), nullptr);
    EXPECT_EQ(field.firstArea->shearingSheds.sheepCount(), 0u);
    EXPECT_EQ(field.firstArea->sheepCount(), 0u);
    EXPECT_FALSE(tile->contains(FieldObject::SHEEP));
    EXPECT_EQ(view.sheepLayer.size(), sprites - 1);
    EXPECT_TRUE(field.allSheep.empty());
    // Removing a sheep is not a sale, so the sales total stays at 0.
    EXPECT_EQ(world.pro->sales().totalSheepSales(), 0);

    // A sheep built directly instead of through addSheep is not in allSheep, and removing it is
    // merely logged.
    Sheep stranger(field, &world.at(9, 84));
    field.removeSheep(stranger);
    EXPECT_TRUE(platform::Log::contains("is not on the field"));
    field.removeClips();
}

TEST(ArrivalsTest, AMidStepSheepLeavesTheCellItWasSteppingOnto) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    Sheep& sheep = *field.addSheep(1, false);
    sheep.moveMap(world.at(9, 85));
    // In mid-step a sheep is registered on two cells, the one it leaves and the one it enters.
    // Clearing just its current cell would leave (9, 86) occupied by a sheep that no longer
    // exists.
    sheep.setNextPosition(world.at(9, 86));
    field.removeSheep(sheep);
    EXPECT_FALSE(world.at(9, 85).contains(FieldObject::SHEEP));
    EXPECT_FALSE(world.at(9, 86).contains(FieldObject::SHEEP));
}

// The mix room's side and the waiting queues of one kind, as the move list sees them.
struct MoveCase {
    const char* name;
    // The two amounts handed to moveSheep: how many go to the waiting queue for the field, and how
    // many go to the cage.
    uint32_t toField;
    uint32_t toMix;
    std::vector<uint32_t> mixed, fresh;
    // Starting numbers of the moved kind in the waiting queue, on the field, in the cage, in the
    // machine and in the ball.
    size_t returning, onField, cage, machine, ball;
    // Expected afterwards.
    std::vector<uint32_t> mixedAfter, freshAfter;
    size_t returningAfter, onFieldAfter, cageAfter, machineAfter, ballAfter;
};

TEST(ArrivalsTest, MoveSheepTakesFromTheQueuesThenTheFieldAndGivesBackFromTheCageMachineAndBall) {
    // The cage is filled first and only then are sheep given back. In "more than there are", 2
    // mixed, 1 returning and 2 field sheep make 5 in the cage although 9 were asked for; the 9
    // wanted back then take those 5, 1 from the machine and 1 from the ball, so 7 wait. In "back
    // from cage and machine", the caged sheep goes before one of the three in the machine, leaving
    // 2 there.
    const std::vector<MoveCase> cases = {
        // One mixed, one new and five field sheep, three to the cage: mixed, new, the last-placed one.
        {"to the cage", 0, 3, {7}, {7}, 0, 5, 0, 0, 0, {}, {}, 0, 4, 3, 0, 0},
        {"back from cage and machine", 2, 0, {}, {}, 0, 0, 1, 3, 0, {}, {}, 2, 0, 0, 2, 0},
        {"more than there are", 9, 9, {7, 7}, {}, 1, 2, 0, 1, 1, {}, {}, 7, 0, 0, 0, 0},
        {"both ways give back what was caged", 1, 1, {}, {}, 0, 3, 0, 0, 0, {}, {}, 1, 2, 0, 0, 0},
        {"other kinds stay", 5, 5, {8}, {9}, 0, 0, 0, 0, 0, {8}, {9}, 0, 0, 0, 0, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        FieldWorld world;
        FieldManager& field = world.startNewGame(false);
        Pro& pro = *world.pro;
        pro.sheepLists().replace(SheepLists::Arrival::MixedKind, c.mixed);
        pro.sheepLists().replace(SheepLists::Arrival::NewKind, c.fresh);
        for (size_t i = 0; i < c.returning; ++i) pro.sheepLists().add(SheepLists::Place::Waiting, {7, false});
        for (size_t i = 0; i < c.cage; ++i) pro.sheepLists().add(SheepLists::Place::Cage, {7, true});
        for (size_t i = 0; i < c.machine; ++i)
            pro.sheepLists().add(SheepLists::Place::MixMachine, {7, i == c.machine - 1});
        for (size_t i = 0; i < c.ball; ++i) pro.sheepLists().add(SheepLists::Place::MixBall, {7, true});
        std::vector<Sheep*> placed;
        for (size_t i = 0; i < c.onField; ++i) placed.push_back(field.addSheep(7, i % 2 == 0));
        // A sheep of another kind stands by and must never be taken; the field count below
        // subtracts it.
        field.addSheep(3, false);

        field.moveSheep(7, c.toField, c.toMix);
        EXPECT_EQ(pro.sheepLists().kinds(SheepLists::Arrival::MixedKind), c.mixedAfter);
        EXPECT_EQ(pro.sheepLists().kinds(SheepLists::Arrival::NewKind), c.freshAfter);
        EXPECT_EQ(pro.sheepLists().size(SheepLists::Place::Waiting), c.returningAfter);
        EXPECT_EQ(field.allSheep.size() - 1, c.onFieldAfter);
        EXPECT_EQ(pro.sheepLists().size(SheepLists::Place::Cage), c.cageAfter);
        EXPECT_EQ(pro.sheepLists().size(SheepLists::Place::MixMachine), c.machineAfter);
        EXPECT_EQ(pro.sheepLists().size(SheepLists::Place::MixBall), c.ballAfter);
        // With five placed and four left, placed[4] is the one that must be gone. The saved
        // pointers are compared but never dereferenced, since their sheep may no longer exist.
        for (size_t i = c.onFieldAfter; i < placed.size(); ++i) {
            bool stillThere = false;
            for (const auto& sheep : field.allSheep) stillThere = stillThere || sheep.get() == placed[i];
            EXPECT_FALSE(stillThere) << "the most recently placed sheep go first";
        }
    }
}

TEST(ArrivalsTest, TheCageGetsTheQueuesInOrderWithTheirGrownState) {
    FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    Pro& pro = *world.pro;
    // Each source supplies exactly one sheep, so the position in the cage tells where a record
    // came from.
    pro.sheepLists().replace(SheepLists::Arrival::MixedKind, {7});
    pro.sheepLists().replace(SheepLists::Arrival::NewKind, {7});
    pro.sheepLists().replace(SheepLists::Place::Waiting, {SheepData(7, false)});
    field.addSheep(7, true);
    field.moveSheep(7, 0, 4);
    ASSERT_EQ(pro.sheepLists().size(SheepLists::Place::Cage), 4u);
    // These two queues store kind numbers without a grown state, and their sheep enter the cage as
    // grown.
    EXPECT_TRUE(pro.sheepLists().records(SheepLists::Place::Cage)[0].isGrown) << "mixed";
    EXPECT_TRUE(pro.sheepLists().records(SheepLists::Place::Cage)[1].isGrown) << "new";
    EXPECT_FALSE(pro.sheepLists().records(SheepLists::Place::Cage)[2].isGrown) << "returning, as it was";
    EXPECT_TRUE(pro.sheepLists().records(SheepLists::Place::Cage)[3].isGrown) << "from the field, as it was";
    EXPECT_TRUE(field.allSheep.empty());
}

}  // namespace
}  // namespace tovinka::data
