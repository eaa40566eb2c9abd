/*
 * Checks the train pasture from three sides: the rule by which two trains hold and release each
 * other at the waiting points, the order of points a train passes, and the electric train that
 * carries wool from the pickup cell to the drop. The timing tests build on one another: ETrain is
 * first stepped alone to fix the frame of each phase change, then the whole field is played with
 * tokens placed by tokensOnPickup, and the same 40, 123 and 13 frame intervals must appear again.
 * Worlds are built anew for each test and each waiting case, so no train state carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/ETrain.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Train.h"
#include "data/TrainArea.h"
#include "data/Trains.h"
#include "data/Wool.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FieldWorld;

// The cast is unchecked, so the field's train area must really be a TrainArea; the tests need its
// trains and cells, which the base type does not offer here.
TrainArea& trainAreaOf(FieldManager& field) {
    return static_cast<TrainArea&>(*field.trainArea);
}

TEST(TrainPastureTest, AtAWaitingPointOneTrainIsHeldOrReleasedByWhereTheOtherLastPassed) {
    struct Case {
        int waitingPoint;
        std::string_view otherLast;
        bool otherHeld;
        bool arrivingStops;
    };
    // At point 1 the arriving train stops if the other last passed platform 4, platform 2, home or
    // tunnel 1; at point 2 it stops after tunnel 2, platform 1 or platform 3. The last two rows
    // repeat positions that would stop it, home at point 1 and platform 1 at point 2, but with the
    // other train already held: then the arriving train runs on and the other is released.
    const std::vector<Case> cases = {
        {1, TrainArea::PLATFORM_4, false, true},  {1, TrainArea::PLATFORM_2, false, true},
        {1, TrainArea::HOME, false, true},        {1, TrainArea::TUNNEL_1, false, true},
        {1, TrainArea::TUNNEL_2, false, false},   {1, TrainArea::PLATFORM_1, false, false},
        {1, TrainArea::PLATFORM_3, false, false}, {2, TrainArea::TUNNEL_2, false, true},
        {2, TrainArea::PLATFORM_1, false, true},  {2, TrainArea::PLATFORM_3, false, true},
        {2, TrainArea::HOME, false, false},       {2, TrainArea::PLATFORM_4, false, false},
        {2, TrainArea::TUNNEL_1, false, false},   {1, TrainArea::HOME, true, false},
        {2, TrainArea::PLATFORM_1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.waitingPoint) + " after " + std::string(c.otherLast) +
                     (c.otherHeld ? ", the other held" : ""));
        FieldWorld world;
        TrainArea& area = trainAreaOf(world.startNewGame());
        Trains& arriving = *area.trains1;
        Trains& other = area.getOtherTrains(arriving);
        ASSERT_EQ(&other, area.trains2.get());
        other.lastPassingPoint = c.otherLast;
        // A held train is both stopped and marked as waiting, so the case sets the two together.
        if (c.otherHeld) {
            other.stopMove();
            other.isWaitingOtherTrains = true;
        }
        // The hook is called directly instead of driving the train to the point, so the outcome
        // depends on the other train's state alone.
        auto& hook = c.waitingPoint == 1 ? arriving.arrivedTrainsAtWaiting1Callback
                                         : arriving.arrivedTrainsAtWaiting2Callback;
        hook(arriving);
        EXPECT_EQ(arriving.isMovingTrains(), !c.arrivingStops);
        EXPECT_EQ(arriving.isWaitingOtherTrains, c.arrivingStops);
        EXPECT_TRUE(other.isMovingTrains()) << "a held train is released";
        EXPECT_FALSE(other.isWaitingOtherTrains);
    }
}

TEST(TrainPastureTest, ALockedPastureRunsItsTrainsPastEmptyPlatformsAndTheElectricTrainWaitsOpen) {
    FieldWorld world;
    FieldManager& field = world.startNewGame();
    TrainArea& area = trainAreaOf(field);
    ASSERT_EQ(area.level, -1);
    std::map<const Trains*, std::vector<std::string>> passed;
    for (int frame = 0; frame < 3000; ++frame) {
        field.playLoop();
        for (const Trains* trains : {area.trains1.get(), area.trains2.get()}) {
            auto& seen = passed[trains];
            // A point is recorded when it differs from the last one recorded, so standing at or
            // running after a point for many frames gives one entry. Home can still appear again
            // on a later pass.
            if (seen.empty() || seen.back() != trains->lastPassingPoint) seen.push_back(trains->lastPassingPoint);
            EXPECT_FALSE(trains->isBoarding());
            // A held train is released when the other arrives at a waiting point. With both held,
            // neither would be left to arrive.
            EXPECT_FALSE(trains->isWaitingOtherTrains && area.getOtherTrains(*trains).isWaitingOtherTrains)
                << "never both held";
        }
    }
    // In running order from its start, train 1 passes tunnel 1's entrance before platform 4.
    const std::vector<std::string> order = {"home", "platform1", "platform3", "tunnel1", "platform4",
                                            "platform2", "home", "tunnel2"};
    // The length is checked first because the comparison below takes the first eight entries;
    // whatever follows them on later laps is ignored.
    ASSERT_GE(passed[area.trains1.get()].size(), order.size());
    EXPECT_EQ(std::vector<std::string>(passed[area.trains1.get()].begin(),
                                       passed[area.trains1.get()].begin() + static_cast<long>(order.size())),
              order);
    EXPECT_GT(passed[area.trains2.get()].size(), 4u);
    // With no token on the cell the electric train has nothing that would end its loading, so
    // after 3000 frames it is still in the pickup phase it enters at frame 40.
    EXPECT_EQ(area.eTrain->phase, ETrain::PHASE_PICKUP);
    EXPECT_TRUE(area.isETrainPickingWool);
    EXPECT_DOUBLE_EQ(area.eTrain->x(), ETrain::PICKUP_X);
    const std::vector<Map*> cleanUp = area.sheepCleanUpMaps();
    ASSERT_EQ(cleanUp.size(), 8u);
    const auto& platforms = FieldMapData::TRAIN_AREA_MAPS.vehicleSlots.at(0);
    // Two cells per platform, hide before entry: index 5 is platforms[2][1], the entry cell of the
    // third platform. The last index picks row or column, and the pointers must be the very same
    // cells.
    for (size_t i = 0; i < cleanUp.size(); ++i) {
        EXPECT_EQ(cleanUp[i], &world.at(platforms[i / 2][i % 2][0], platforms[i / 2][i % 2][1]))
            << "hide then entry cell of each platform";
    }
}

TEST(TrainPastureTest, TheElectricTrainsCycleTakes246FramesBesidesLoadingAndFacesItsPoint) {
    ETrain train;
    // Phase changes, in frames after the call that ends loading (and then unloading).
    struct Step {
        uint32_t phase;
        int frame;
        std::string_view direction;
    };
    // Each way lasts 123 frames: 40 to close the doors, 43 to travel and 40 to open them. The
    // travel splits into 12 + 31 on the way to the drop and 30 + 13 on the way back. The train
    // turns when it starts to move, not when the doors close.
    const std::vector<Step> toDrop = {{ETrain::PHASE_CLOSE_P, 0, "right"},
                                      {ETrain::PHASE_MOVE_P_TO_T, 40, "left"},
                                      {ETrain::PHASE_MOVE_T_TO_D, 52, "left"},
                                      {ETrain::PHASE_OPEN_D, 83, "left"},
                                      {ETrain::PHASE_DROP, 123, "left"}};
    const std::vector<Step> toPickup = {{ETrain::PHASE_CLOSE_D, 0, "left"},
                                        {ETrain::PHASE_MOVE_D_TO_T, 40, "right"},
                                        {ETrain::PHASE_MOVE_T_TO_P, 70, "right"},
                                        {ETrain::PHASE_OPEN_P, 83, "right"},
                                        {ETrain::PHASE_PICKUP, 123, "right"}};
    int frame = 0;
    for (; frame < 100 && train.phase != ETrain::PHASE_PICKUP; ++frame) train.playLoop();
    EXPECT_EQ(frame, 40) << "it opens its doors at once on creation";
    EXPECT_EQ(train.direction(), "right");
    for (const auto* leg : {&toDrop, &toPickup}) {
        // ETrain on its own does not decide when loading or unloading is done, so the test ends
        // each by calling nextPhase, which counts as frame 0 of the leg.
        train.nextPhase();
        std::vector<Step> seen = {{train.phase, 0, train.direction()}};
        for (int t = 1; t <= 200 && train.phase != leg->back().phase; ++t) {
            const uint32_t before = train.phase;
            train.playLoop();
            // At most one entry is added per frame, so a phase begun and left within one call
            // would be missing here and the size check would fail.
            if (train.phase != before) seen.push_back({train.phase, t, train.direction()});
            EXPECT_TRUE(train.visible()) << "never hidden across a frame";
        }
        ASSERT_EQ(seen.size(), leg->size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].phase, (*leg)[i].phase);
            EXPECT_EQ(seen[i].frame, (*leg)[i].frame) << "phase " << seen[i].phase;
            EXPECT_EQ(seen[i].direction, (*leg)[i].direction) << "phase " << seen[i].phase;
        }
    }
    EXPECT_DOUBLE_EQ(train.x(), ETrain::PICKUP_X);
}

// Tokens standing on the pickup cell of a new farm, in slot order; the first may still be arriving.
std::vector<Wool*> tokensOnPickup(FieldManager& field, const std::vector<uint32_t>& kinds) {
    TrainArea& area = trainAreaOf(field);
    std::vector<Wool*> tokens;
    for (uint32_t kind : kinds) {
        Wool& token = field.getReusableWool();
        token.initialize(kind, Codes::PRODUCT_BALL, true);
        token.moveMap(*area.woolPickingMap);
        // Set after the move, so the token counts as standing whatever the move did to its pose.
        token.pose = Wool::POSE_STAY;
        tokens.push_back(&token);
    }
    return tokens;
}

TEST(TrainPastureTest, PickupsAreThirteenFramesApartInSlotOrderAndDropsComeOffLastInFirstOut) {
    FieldWorld world;
    FieldManager& field = world.startNewGame();
    TrainArea& area = trainAreaOf(field);
    const std::vector<Wool*> tokens = tokensOnPickup(field, {1, 2, 3});
    // The first token is still arriving until frame 70: it holds the pickup although the others stand.
    std::vector<std::pair<int, const Wool*>> picked;
    int pickupBegan = -1, closing = -1, dropBegan = -1, closingAtDrop = -1;
    for (int frame = 1; frame <= 600; ++frame) {
        // The pose is forced again before each frame up to 69 and left alone from frame 70 on,
        // which is when the first pickup is expected.
        if (frame < 70) tokens[0]->pose = Wool::POSE_WALK;
        const uint32_t phase = area.eTrain->phase;
        field.playLoop();
        for (const Wool* token : tokens) {
            const bool aboard = std::find(area.eTrain->pickUppedWoolList.begin(), area.eTrain->pickUppedWoolList.end(),
                                          token) != area.eTrain->pickUppedWoolList.end();
            // Just the first frame in which a token is found aboard is kept, since it stays in the
            // list while it rides.
            const bool seen = std::any_of(picked.begin(), picked.end(), [&](const auto& p) { return p.second == token; });
            if (aboard && !seen) picked.emplace_back(frame, token);
        }
        if (area.eTrain->phase == phase) continue;
        // The guard keeps the first visit. The doors close at the drop in frame 271, so the train
        // is back at 271 + 123 = 394, still within the 600 frames.
        if (area.eTrain->phase == ETrain::PHASE_PICKUP && pickupBegan < 0) pickupBegan = frame;
        if (area.eTrain->phase == ETrain::PHASE_CLOSE_P) closing = frame;
        if (area.eTrain->phase == ETrain::PHASE_DROP) dropBegan = frame;
        if (area.eTrain->phase == ETrain::PHASE_CLOSE_D) closingAtDrop = frame;
    }
    EXPECT_EQ(pickupBegan, 40);
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0].second, tokens[0]) << "the arriving token is taken first, once it stands";
    EXPECT_EQ(picked[0].first, 70);
    EXPECT_EQ(picked[1].first, 83);
    EXPECT_EQ(picked[2].first, 96);
    EXPECT_EQ(closing, 109) << "the doors close on the first look at an empty cell";
    for (const Wool* token : tokens) {
        // A token may keep its map pointer while it rides; it counts as gone once the cell no
        // longer hands it out.
        EXPECT_FALSE(token->map == area.woolPickingMap && token->map->getObject(FieldObject::WOOL) == token);
    }
    ASSERT_GT(dropBegan, 0);
    EXPECT_EQ(dropBegan, closing + 123);
    // Pickups at 70, 83 and 96 are followed by an empty look at 109. Dropping begins at 109 + 123
    // = 232 with the first token, so the others follow at 245 and 258 and the doors close at 271.
    EXPECT_EQ(closingAtDrop, dropBegan + 3 * 13) << "the doors close 13 frames after the last drop";
}

TEST(TrainPastureTest, TheFiftiethTokenEndsLoadingAtOnceAndTheRestWaitForTheNextVisit) {
    FieldWorld world;
    FieldManager& field = world.startNewGame();
    TrainArea& area = trainAreaOf(field);
    // Parentheses give 52 entries of kind 1; braces would give two entries, 52 and 1.
    std::vector<uint32_t> kinds(52, 1);
    const std::vector<Wool*> tokens = tokensOnPickup(field, kinds);
    std::vector<Wool*> dropOrder;
    // Fifty pickups 13 frames apart span 49 * 13 = 637 frames after the 40 for the doors, well
    // inside the limit.
    for (int frame = 1; frame <= 1200 && area.eTrain->phase != ETrain::PHASE_CLOSE_P; ++frame) field.playLoop();
    EXPECT_EQ(area.eTrain->woolCount(), 50u);
    EXPECT_EQ(area.eTrain->pickUppedWoolList.front(), tokens[0]);
    EXPECT_EQ(area.eTrain->pickUppedWoolList.back(), tokens[49]);
    EXPECT_EQ(area.woolPickingMap->getObject(FieldObject::WOOL), tokens[50]) << "two wait on the cell";
    for (int frame = 1; frame <= 1200 && area.eTrain->phase != ETrain::PHASE_OPEN_D; ++frame) field.playLoop();
    while (area.eTrain->phase != ETrain::PHASE_CLOSE_D) {
        const uint32_t before = area.eTrain->woolCount();
        // The last token is noted before the frame is played, because a drop removes it from the
        // list and it could not be named afterwards.
        Wool* next = area.eTrain->pickUppedWoolList.empty() ? nullptr : area.eTrain->pickUppedWoolList.back();
        field.playLoop();
        if (area.eTrain->woolCount() < before) dropOrder.push_back(next);
    }
    ASSERT_EQ(dropOrder.size(), 50u);
    EXPECT_EQ(dropOrder.front(), tokens[49]) << "last in, first out";
    EXPECT_EQ(dropOrder.back(), tokens[0]);
}

}  // namespace
}  // namespace tovinka::data
