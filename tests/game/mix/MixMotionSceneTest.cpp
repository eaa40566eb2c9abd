/*
 * Plays the mix room with a finger and checks how the ball and the things on its floor answer.
 * Pointer events go to the stage, a frame is played, and the effect is read from the scene and
 * from the saved lists in pro(). A test fills the lists with enterMix, waits for untilReady, then
 * presses, moves and releases; those that loop over cases leave the room before the next one.
 * Points are stage coordinates, mostly the floor's origin plus an offset. Speed is built up by
 * swinging, since it depends on the finger's travel per frame.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "MixFixture.h"
#include "data/DIRECTION.h"
#include "scenes/Common/Sheep.h"
#include "scenes/MainGame/Field/SheepObject.h"
#include "scenes/MixRoom/MixMotion.h"
#include "scenes/MixRoom/SheepBall.h"
#include "scenes/MixRoom/SpiceObject.h"
#include "scenes/MixRoom/WoolObject.h"

namespace tovinka::testing {

using scenes::MixRoom::MixMotion;

class MixMotionSceneTest : public MixFixture {
protected:
    // Stage position of the floor's origin.
    platform::Point floor() const { return where(*scene()->part("sheepLayer")); }
    platform::Point ballOnStage() const { return where(*scene()->ball()); }
    // Press, moveTo and release each play one frame after the event, so their effect can be read
    // as soon as they return.
    void press(double x, double y) {
        stage->pointerDown(0, x, y);
        frame();
    }
    void moveTo(double x, double y) {
        stage->pointerMove(0, x, y);
        frame();
    }
    void release(double x, double y) {
        stage->pointerUp(0, x, y);
        frame();
    }
    // Swings the finger between two points of the floor, one jump a frame.
    void swing(int frameCount) {
        const auto f = floor();
        // Even steps go to (380, 220) and odd ones to (200, 120), about 206 apart, so each further
        // frame is a long travel. An even count ends on (200, 120).
        for (int i = 0; i < frameCount; ++i) moveTo(f.x + (i % 2 ? 200 : 380), f.y + (i % 2 ? 120 : 220));
    }
    // Brings the ball to top speed with the finger far from the walkers' left ends, then holds the finger
    // on the floor point (x, y) until the ball sits there.
    void fastAndHeldAt(double x, double y) {
        // Walkers are parked at x 45 so that the swing, which stays between x 200 and 380, does
        // not merge them before the case places them.
        for (const auto& walker : scene()->walkers()) {
            walker->setX(45);
            walker->turn(data::DIRECTION::RIGHT);
        }
        const auto f = floor();
        press(f.x + 290, f.y + 172);
        swing(12);
        // Twelve steps end on (200, 120); from there one jump brings the finger to the point, and
        // the extra frame without an event lets the ball settle before distances are measured from
        // it.
        moveTo(f.x + x, f.y + y);
        frame();
    }
    // Back to the title, so that the next case enters the room afresh.
    void leaveRoom() {
        // enterMix waits until the started scene is the mix room, a condition the old room would
        // meet at once, so the title must have started first.
        main->sceneController->toScene("TitleScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 600));
    }
    // Merged walkers stay in the scene's list while they fade, so its size alone can be larger
    // than the number still walking.
    size_t liveWalkers() const {
        return static_cast<size_t>(std::count_if(scene()->walkers().begin(), scene()->walkers().end(),
                                                 [](const auto& w) { return !w->isJoinedBall; }));
    }
};

TEST_F(MixMotionSceneTest, TheFirstMoveMakesTheBallFromTheWalkerNearestTheOriginAndTheBallSitsOnTheFinger) {
    enterMix({}, kinds({3, 4, 5}, true));
    untilReady();
    // Read before the press, because the first move takes this walker out of the list.
    const uint32_t seed = nearestWalkerToOrigin();
    const auto f = floor();
    press(f.x + 290, f.y + 172);
    // The press alone makes no ball; it takes a move. The seed then passes from machine to ball
    // and leaves the walkers at once, without the fade of a later merge, so 3 sheep become 1 + 2.
    EXPECT_TRUE(scene()->swiping());
    EXPECT_FALSE(scene()->hasSheepBall());
    moveTo(f.x + 300, f.y + 180);
    ASSERT_TRUE(scene()->hasSheepBall());
    EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::MixBall), 1u);
    EXPECT_EQ(pro().sheepLists().records(SheepLists::Place::MixBall)[0].no, seed);
    EXPECT_TRUE(pro().sheepLists().records(SheepLists::Place::MixBall)[0].isGrown);
    EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::MixMachine), 2u);
    EXPECT_EQ(scene()->walkers().size(), 2u);
    // From rest the speed restarts at 5 and doubles on the long way from (0, 0), the last touch of the visit.
    EXPECT_DOUBLE_EQ(scene()->ballSpeed(), 10);
    frame();
    EXPECT_NEAR(ballOnStage().x, f.x + 300, 1e-9);
    EXPECT_NEAR(ballOnStage().y, f.y + 180, 1e-9);
}

TEST_F(MixMotionSceneTest, TheFirstBallGoesToTheStrictlyNearestWalkerAndToTheEarlierOneOnATie) {
    struct Case {
        double secondY;
        size_t seedIndex;
    };
    for (const Case& c : {Case{100, 0}, Case{99.5, 1}, Case{100.5, 0}}) {
        SCOPED_TRACE(c.secondY);
        enterMix({}, kinds({5, 6}, true));
        untilReady();
        const auto& walkers = scene()->walkers();
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Both walkers stand at x 200 and face the same way, so they keep step and y alone
            // decides. 99.5 beats 100 and picks the second; 100 against 100 is a tie and stays
            // with the first.
            walkers[i]->setX(200);
            walkers[i]->setY(i == 0 ? 100 : c.secondY);
            walkers[i]->turn(data::DIRECTION::RIGHT);
        }
        const uint32_t seed = walkers[c.seedIndex]->no;
        const auto f = floor();
        press(f.x + 290, f.y + 172);
        moveTo(f.x + 300, f.y + 180);
        ASSERT_EQ(pro().sheepLists().size(SheepLists::Place::MixBall), 1u);
        EXPECT_EQ(pro().sheepLists().records(SheepLists::Place::MixBall)[0].no, seed);
        ASSERT_EQ(scene()->walkers().size(), 1u);
        EXPECT_NE(scene()->walkers()[0]->no, seed);
        release(f.x + 300, f.y + 180);
        leaveRoom();
    }
}

TEST_F(MixMotionSceneTest, AFingerMovingAlongOneAxisGetsItsTravelsFactorAndTheBallsStepGivesNineTenths) {
    // perFrame is the finger's factor times the 0.9 of the ball's step: 0.9 * 0.9 = 0.81 at rest,
    // 1.2 * 0.9 = 1.08 for a travel of 5, 1.4 * 0.9 = 1.26 for 20. Axis and sign make no
    // difference.
    struct Case {
        double dx;
        double dy;
        double perFrame;
    };
    for (const Case& c : {Case{0, 0, 0.81}, Case{5, 0, 1.08}, Case{0, 5, 1.08}, Case{20, 0, 1.26}, Case{0, 20, 1.26},
                          Case{-20, 0, 1.26}, Case{0, -20, 1.26}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        enterMix({}, {}, kinds({3, 4}, true));
        untilReady();
        const auto f = floor();
        double x = f.x + 290 - 2 * c.dx;
        double y = f.y + 172 - 2 * c.dy;
        press(x, y);
        // Off the press point, so that a finger held still still reports; held there until the speed of
        // the first long jump from the visit's origin has worn off.
        for (int i = 0; i < 8; ++i) moveTo(x + 1, y);
        std::vector<double> speeds{scene()->ballSpeed()};
        for (int i = 0; i < 5; ++i) {
            x += c.dx;
            y += c.dy;
            // The 1 is in the held position too, so the travel between frames is exactly (dx, dy),
            // and 0 for the resting case.
            moveTo(x + 1, y);
            speeds.push_back(scene()->ballSpeed());
        }
        // At the cap the ratio would no longer show the factor, so the run has to end below it.
        ASSERT_LT(speeds.back(), MixMotion::MAX_SPEED);
        for (size_t i = 1; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i] / speeds[i - 1], c.perFrame, 1e-9) << i;
        release(x + 1, y);
        leaveRoom();
    }
}

TEST_F(MixMotionSceneTest, WalkersMergeStrictlyInsideTheBallsRadiusWhichGrowsWithinOnePass) {
    // The limit is the ball's radius plus 30: 60 for one sheep, 65 for two, 90 for seven. Walkers
    // are tested in list order with the radius as it stands: 59 merges first and widens the limit
    // to 65, so 64 merges too, but 64 tested first against 60 stays out and is not tested again in
    // that frame.
    struct Case {
        size_t ballSheep;
        // Where the two walkers stand, right of the ball (positive) or left of it, as distances.
        double first;
        double second;
        bool firstMerges;
        bool secondMerges;
    };
    // A ball of one has radius 30, of two 35, of seven or more 60.
    for (const Case& c : {Case{1, 60, -200, false, false}, Case{1, 59.5, -200, true, false},
                          Case{7, 90, -200, false, false}, Case{7, 89.5, -200, true, false},
                          Case{1, 59, -64, true, true}, Case{1, -64, 59, false, true}, Case{1, 59, -65, true, false}}) {
        SCOPED_TRACE(std::to_string(c.ballSheep) + ": " + std::to_string(c.first) + " " + std::to_string(c.second));
        List ball;
        for (size_t i = 0; i < c.ballSheep; ++i) ball.emplace_back(static_cast<uint32_t>(20 + i), true);
        enterMix({}, kinds({6, 7}, true), ball);
        untilReady();
        fastAndHeldAt(290, 172);
        const auto& ballClip = *scene()->ball();
        // A copy of the list, so both walkers can still be checked when the scene drops a merged
        // one from its own.
        const std::vector<std::shared_ptr<scenes::Common::Sheep>> walkers = scene()->walkers();
        ASSERT_EQ(walkers.size(), 2u);
        const double offsets[] = {c.first, c.second};
        for (size_t i = 0; i < 2; ++i) {
            // Placed one step behind: the walker's own step brings it to the distance.
            walkers[i]->setX(ballClip.x() + offsets[i] - MixRoomScene::WALK_STEP);
            walkers[i]->setY(ballClip.y());
            walkers[i]->turn(data::DIRECTION::RIGHT);
        }
        frame();
        // Rules out a slow ball as the reason why a walker was not taken in.
        ASSERT_GT(scene()->ballSpeed(), 10);
        EXPECT_EQ(walkers[0]->isJoinedBall, c.firstMerges);
        EXPECT_EQ(walkers[1]->isJoinedBall, c.secondMerges);
        const size_t merged = (c.firstMerges ? 1 : 0) + (c.secondMerges ? 1 : 0);
        EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::MixBall), c.ballSheep + merged);
        EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::MixMachine), 2 - merged);
        for (const auto& walker : walkers) {
            if (!walker->isJoinedBall) continue;
            // It pops: the picture hidden, the sprite held while the pop effect shows.
            ASSERT_NE(walker->poppingEffect(), nullptr);
            EXPECT_EQ(walker->poppingEffect()->timeline()->symbol, "EFFECT_POPPING");
            EXPECT_TRUE(walker->isSuspend);
            EXPECT_EQ(walker->pictureAlpha(), 0);
        }
        release(290, 172);
        leaveRoom();
    }
}

TEST_F(MixMotionSceneTest, AWalkerMovingUpTheListKeepsItsYAndTurnsAtItsNewPlacesBounds) {
    enterMix({}, kinds({5, 6, 7}, true));
    untilReady();
    ASSERT_EQ(scene()->walkers().size(), 3u);
    // Holds the walker itself, since its index drops from 2 to 1 when the first one goes.
    const auto third = scene()->walkers()[2];
    ASSERT_EQ(third->y(), MixRoomScene::LANES[2].y);
    scene()->tapSheepReturnExecuteCallback({{5, 0, 1, 0, 1}});
    ASSERT_EQ(scene()->walkers().size(), 2u);
    ASSERT_EQ(scene()->walkers()[1], third);
    // Its old lane ends at 470, its new place's at 520.
    third->setX(466);
    third->turn(data::DIRECTION::RIGHT);
    double most = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        most = std::max(most, third->x());
        ASSERT_EQ(third->y(), MixRoomScene::LANES[2].y);
    }
    // With its old bound it would have turned just past 470 and never come beyond 520.
    EXPECT_GT(most, MixRoomScene::LANES[1].to);
    EXPECT_LE(most, MixRoomScene::LANES[1].to + MixRoomScene::WALK_STEP);
    EXPECT_EQ(third->direction, data::DIRECTION::LEFT);
}

TEST_F(MixMotionSceneTest, WalkersFromTheCageDropInWithTheLandingBounceAndThoseRestoredStand) {
    enterMix(kinds({3}), kinds({5}, true));
    ASSERT_EQ(scene()->walkers().size(), 1u);
    const auto restored = scene()->walkers()[0];
    ASSERT_TRUE(runUntil([this] { return scene()->walkers().size() == 2; }, 300));
    const auto arrived = scene()->walkers()[1];
    EXPECT_EQ(arrived->no, 3u);
    // The first bounce value is already set when the walker appears, so it is taken here, and the
    // loop plays one frame per list entry to collect the rest and the closing 0.
    std::vector<double> drop{arrived->holder().y()};
    bool dust = false;
    for (size_t i = 1; i < scenes::MainGame::Field::SheepObject::landOnYList.size() + 1; ++i) {
        frame();
        drop.push_back(arrived->holder().y());
        dust = dust || arrived->runningLandOnEffect() != nullptr;
        EXPECT_EQ(restored->holder().y(), 0);
    }
    std::vector<double> expected(scenes::MainGame::Field::SheepObject::landOnYList.begin(),
                                 scenes::MainGame::Field::SheepObject::landOnYList.end());
    expected.push_back(0);
    EXPECT_EQ(drop, expected);
    EXPECT_TRUE(dust);
    EXPECT_EQ(restored->landOnFrame(), -1);
    EXPECT_EQ(restored->runningLandOnEffect(), nullptr);
}

TEST_F(MixMotionSceneTest, AFingerHeldStillLosesAFifthAFrameAndAReleaseGlidesAtNineTenths) {
    enterMix({}, {}, kinds({3, 4}, true));
    untilReady();
    const auto f = floor();
    press(f.x + 250, f.y + 150);
    swing(12);
    const double fast = scene()->ballSpeed();
    EXPECT_GT(fast, 30);
    moveTo(f.x + 251, f.y + 150);
    // Read after the long jump from the swing's end to x 251, so that the next move, to the same
    // point, has no travel and shows the resting factor 0.9 * 0.9 = 0.81.
    const double before = scene()->ballSpeed();
    moveTo(f.x + 251, f.y + 150);
    EXPECT_NEAR(scene()->ballSpeed(), before * 0.81, 1e-9);
    release(f.x + 251, f.y + 150);
    EXPECT_FALSE(scene()->swiping());
    const double released = scene()->ballSpeed();
    // Without a finger only the ball's own 0.9 remains.
    frame();
    EXPECT_NEAR(scene()->ballSpeed(), released * 0.9, 1e-9);
    const auto step = scene()->lastStep();
    EXPECT_NEAR(std::hypot(step.x, step.y), scene()->ballSpeed(), 1e-6);
    // A speed of 30 cut to 0.9 each frame would still be about 0.0001 after 120 frames, so
    // reaching exactly 0 means a slow ball is stopped outright.
    ASSERT_TRUE(runUntil([this] { return scene()->ballSpeed() == 0; }, 120));
}

TEST_F(MixMotionSceneTest, FastSwingingCollectsRollsAndLightsTheMachine) {
    enterMix({}, {}, kinds({3, 4}, true));
    untilReady();
    const auto f = floor();
    press(f.x + 290, f.y + 172);
    swing(41);
    EXPECT_EQ(scene()->part("machineBack")->getChildAs<platform::MovieClip>("lightLeft")->currentLabel(), "on");
    EXPECT_EQ(scene()->part("meterWool")->currentLabel(), "run");
    EXPECT_GE(pro().captures().mixRollCount(), 3u);
    EXPECT_GT(scene()->part("windEffect")->alpha(), 0.15);
    EXPECT_EQ(text("rollCountText"), std::to_string(pro().captures().mixRollCount()));
    release(f.x + 290, f.y + 172);
    EXPECT_EQ(scene()->part("machineBack")->getChildAs<platform::MovieClip>("lightLeft")->currentLabel(), "off");
}

TEST_F(MixMotionSceneTest, AFastBallMergesTheWalkersItMeetsAndTheyFadeOut) {
    enterMix({}, kinds({6, 7}, true), kinds({3}, true));
    untilReady();
    const auto target = where(*scene()->walkers()[0]);
    const uint32_t kind = scene()->walkers()[0]->no;
    const auto f = floor();
    press(f.x + 290, f.y + 172);
    swing(12);
    ASSERT_GT(scene()->ballSpeed(), 10);
    moveTo(target.x, target.y);
    // The first move brings the jump, the second holds the finger there one more frame, so the
    // ball passes over the spot while it is still fast.
    moveTo(target.x, target.y);
    EXPECT_TRUE(std::any_of(pro().sheepLists().records(SheepLists::Place::MixBall).begin(),
                            pro().sheepLists().records(SheepLists::Place::MixBall).end(),
                            [kind](const auto& s) { return s.no == kind; }));
    EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::MixBall) +
                  pro().sheepLists().size(SheepLists::Place::MixMachine),
              3u)
        << "nothing lost or doubled";
    release(target.x, target.y);
    // The glide may merge more on its way; once it has stopped, every merged walker has popped, faded and gone.
    ASSERT_TRUE(runUntil([this] { return scene()->ballSpeed() == 0; }, 120));
    frames(11);
    EXPECT_EQ(scene()->walkers().size(), liveWalkers()) << "merged walkers have faded and gone";
    EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::MixBall) +
                  pro().sheepLists().size(SheepLists::Place::MixMachine),
              3u);
}

TEST_F(MixMotionSceneTest, AReturnSkipsAWalkerStillFadingAfterItsMerge) {
    enterMix({}, kinds({5, 5}, true), kinds({3}, true));
    untilReady();
    // The second walker waits at the far end of its lane, away from the swing.
    scene()->walkers()[1]->setX(MixRoomScene::LANES[1].from);
    const auto target = where(*scene()->walkers()[0]);
    const auto f = floor();
    press(f.x + 290, f.y + 172);
    swing(12);
    moveTo(target.x, target.y);
    moveTo(target.x, target.y);
    release(target.x, target.y);
    ASSERT_EQ(liveWalkers(), 1u) << "one of the two merged";
    ASSERT_EQ(scene()->walkers().size(), 2u) << "and fades";
    // Asks for one of kind 5 while the merged one, also kind 5, is still listed. The live walker
    // must leave; taking the fading one instead would leave a walker on the floor without an entry
    // in the machine.
    scene()->tapSheepReturnExecuteCallback({{5, 0, 1, 0, 1}});
    EXPECT_EQ(liveWalkers(), 0u);
    EXPECT_EQ(scene()->walkers().size(), 1u);
    EXPECT_TRUE(scene()->walkers()[0]->isJoinedBall);
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::MixMachine));
    EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::MixBall), 2u)
        << "the merged sheep stays in the ball";
}

TEST_F(MixMotionSceneTest, TheEdgePushesTheBallBackAndAWhollyOutsideMoveIsTakenBack) {
    enterMix({}, {}, kinds({3}, true));
    untilReady();
    const auto f = floor();
    auto area = scene()->part("sheepLayer")->getChildAs<platform::MovieClip>("sheepBallMovableArea");
    press(f.x + 290, f.y + 172);
    moveTo(f.x + 290, f.y + 172 + 170);
    frame();
    // Dragged onto the bottom edge: the push brings the ball's bottom probes back over the area.
    const auto ball = ballOnStage();
    EXPECT_LT(ball.y, f.y + 172 + 170);
    EXPECT_TRUE(area->hitTestPoint(ball.x, ball.y, true));
    // The log is cleared between this reading and the next move, so a line found later belongs to
    // that move. It may appear more than once, as the finger stays outside for two frames.
    const auto before = ballOnStage();
    platform::Log::clearHistory();
    moveTo(f.x + 290, f.y - 400);
    frame();
    EXPECT_EQ(ballOnStage().x, before.x);
    EXPECT_EQ(ballOnStage().y, before.y);
    EXPECT_GE(logCount("the ball went wholly out of its area"), 1);
    release(f.x + 290, f.y - 400);
}

TEST_F(MixMotionSceneTest, WalkersKeepToTheirLanesAndTheFloorIsDrawnByDepth) {
    enterMix({}, kinds({3, 4, 5, 6}, true));
    untilReady();
    std::vector<int32_t> poseCounters;
    for (const auto& walker : scene()->walkers()) poseCounters.push_back(walker->poseChangeCounter());
    for (int i = 0; i < 300; ++i) {
        frame();
        for (size_t k = 0; k < scene()->walkers().size(); ++k) {
            const auto& lane = MixRoomScene::LANES[k];
            const auto& clip = scene()->walkers()[k];
            ASSERT_EQ(clip->y(), lane.y);
            // The slack of one step covers the frame in which a walker passes its bound before
            // turning.
            ASSERT_GE(clip->x(), lane.from - MixRoomScene::WALK_STEP);
            ASSERT_LE(clip->x(), lane.to + MixRoomScene::WALK_STEP);
        }
    }
    // They walk all the time: no pose of their own.
    for (size_t k = 0; k < scene()->walkers().size(); ++k) {
        EXPECT_EQ(scene()->walkers()[k]->pose, "walk");
        EXPECT_TRUE(scene()->walkers()[k]->isMoving);
        EXPECT_EQ(scene()->walkers()[k]->poseChangeCounter(), poseCounters[k]);
    }
    // Children are drawn in list order, so y must not fall along the list if a sheep lower on the
    // floor is to cover one behind it. The area clip is no part of that order.
    const auto& children = scene()->part("sheepLayer")->children();
    double lastY = -1e9;
    for (const auto& child : children) {
        if (child->name() == "sheepBallMovableArea") continue;
        EXPECT_GE(child->y(), lastY);
        lastY = child->y();
    }
}

TEST_F(MixMotionSceneTest, TheEntryThrowsASpiceFromEachSpoutAndSpoutsStopAtFive) {
    enterMix({}, {}, kinds({3}, true));
    ASSERT_EQ(scene()->spices().size(), 2u);
    EXPECT_EQ(scene()->spices()[0]->x(), 420);
    EXPECT_EQ(scene()->spices()[1]->x(), 155);
    EXPECT_EQ(scene()->spices()[0]->y(), 25);
    untilReady();
    // The highest count over 600 frames is kept, because a count that went over the limit and fell
    // again would not show at the end.
    size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        frame();
        most = std::max(most, scene()->spices().size());
    }
    EXPECT_GE(scene()->spices().size(), MixRoomScene::MAX_SPICES);
    // A spout already under way may still add one.
    EXPECT_LE(most, MixRoomScene::MAX_SPICES + 1);
    for (const auto& spice : scene()->spices()) {
        const double d = std::hypot(spice->x() - MixRoomScene::MACHINE_CENTER_X, spice->y() - MixRoomScene::MACHINE_CENTER_Y);
        EXPECT_LT(d, 300) << "spices orbit the machine's centre";
    }
}

TEST_F(MixMotionSceneTest, AnEdgeHitKnocksOutOneTuftPerHundredFramesThatMergesOnlyOnceItHasRolled) {
    enterMix({}, {}, kinds({3}, true));
    untilReady();
    // The wait lets a hundred-frame interval counted from the entry run out before the first hit.
    frames(100);
    const auto f = floor();
    press(f.x + 290, f.y + 172);
    moveTo(f.x + 290, f.y + 172 + 170);
    frame();
    ASSERT_EQ(scene()->tufts().size(), 1u);
    auto tuft = scene()->tufts()[0];
    EXPECT_FALSE(tuft->canJoin());
    // A second hit within 100 frames knocks out nothing more.
    moveTo(f.x + 290, f.y + 172);
    moveTo(f.x + 290, f.y + 172 + 170);
    frame();
    EXPECT_EQ(scene()->tufts().size(), 1u);
    // With the two moves and the frame above, the tuft has had 17 frames since it was found.
    frames(14);
    EXPECT_TRUE(tuft->canJoin());
    EXPECT_FALSE(tuft->isJoined);
    // Swung fast over it, the ball takes it in; it fades out and leaves.
    const auto at = where(*tuft);
    swing(12);
    moveTo(at.x, at.y);
    moveTo(at.x, at.y);
    EXPECT_TRUE(tuft->isJoined);
    frames(12);
    EXPECT_TRUE(scene()->tufts().empty());
    release(at.x, at.y);
}

}  // namespace tovinka::testing
