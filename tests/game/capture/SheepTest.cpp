/*
 * Drives sheep one step at a time with no scene around them and checks their poses, timers,
 * effects and icons. Random decisions are made predictable by choosing a seed whose first draw
 * falls in a wanted range, and time passes only through calls of playLoop, so frame counts are
 * exact. Pose changes are often queued for later frames; many tests therefore look just before and
 * just after the frame on which a change is due. Capture levels come from the fixture's player
 * state and sounds are read from its record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "platform/display/TextField.h"
#include "scenes/Common/Sheep.h"

namespace tovinka::testing {
namespace {

using scenes::Common::Sheep;

class StandaloneSheepTest : public CaptureFixture {
protected:
    // The sheep walks at once, and by default its own pose changes are off, so poses change only
    // through what the test calls.
    std::shared_ptr<Sheep> made(uint32_t kind = 1, bool poseChange = false) {
        auto sheep = std::make_shared<Sheep>(links());
        sheep->initialize(kind, false, poseChange);
        sheep->walk();
        return sheep;
    }
    static void step(Sheep& sheep, int n) {
        for (int i = 0; i < n; ++i) sheep.playLoop();
    }
    // An unknown name matches no branch and leaves the pose as it was.
    static void setPose(Sheep& sheep, const std::string& pose) {
        if (pose == "stay") sheep.stay();
        if (pose == "walk") sheep.walk();
        if (pose == "run") sheep.run();
        if (pose == "sleep") sheep.sleep();
    }
};

// One row of the table. For example {0, 2, "run", 320, "walk", "stay", "sleep"} reads: with a draw
// of 0 to 2 a running sheep on screen slows to a walk at once, stands 20 frames later and sleeps
// after 40.
struct BandCase {
    int32_t low, high;   // the band of the 31-value draw
    const char* from;    // the pose before
    double x;            // on screen between 0 and 640 only
    const char* now;     // the pose right after
    const char* at20;    // 20 frames later (null: not checked)
    const char* at40;    // 40 frames later (null: not checked)
};

// The 31 draws split into 3 for sleep (0-2), 3 for standing (3-5), 5 for a run (6-10) and 20 for a
// walk (11-30). The calm poses are reached in steps of 20 frames, and a sleeping sheep gets up the
// same way before it runs. The run and walk bands also work off screen, which the rows at 0, 640,
// -5 and 700 show.
TEST_F(StandaloneSheepTest, EachPoseChangeBandFromEachPoseOnAndOffScreen) {
    const std::vector<BandCase> cases = {
        {0, 2, "stay", 320, "sleep", "sleep", "sleep"},
        {0, 2, "walk", 320, "stay", "sleep", "sleep"},
        {0, 2, "run", 320, "walk", "stay", "sleep"},
        {0, 2, "sleep", 320, "walk", "stay", "sleep"},
        {3, 5, "run", 320, "walk", "stay", "stay"},
        {3, 5, "stay", 320, "stay", "stay", "walk"},
        {3, 5, "walk", 320, "stay", "stay", "walk"},
        {3, 5, "sleep", 320, "stay", "stay", "walk"},
        {6, 10, "stay", 320, "run", "run", nullptr},
        {6, 10, "walk", 320, "run", "run", nullptr},
        {6, 10, "run", 0, "run", "run", nullptr},
        {6, 10, "sleep", 320, "stay", "walk", "run"},
        {6, 10, "sleep", 640, "stay", "walk", "run"},
        {11, 30, "stay", 320, "walk", "walk", "walk"},
        {11, 30, "sleep", -5, "walk", "walk", "walk"},
        {11, 30, "run", 700, "walk", "walk", "walk"},
    };
    for (const auto& c : cases) {
        auto sheep = made();
        sheep->setX(c.x);
        setPose(*sheep, c.from);
        // Seeded directly before the call: a draw taken in between would use up the chosen value.
        seedWhoseFirstDraw(0, 30, [&](int32_t r) { return r >= c.low && r <= c.high; });
        sheep->changeRandomPose();
        const std::string what = std::string(c.from) + " band " + std::to_string(c.low) + " x " + std::to_string(c.x);
        EXPECT_EQ(sheep->pose, c.now) << what;
        step(*sheep, 20);
        // Rows leave a time unchecked where the pose is not fixed: a run lasts a random time from
        // 30 frames up, so at 40 it may already have become a walk.
        if (c.at20) {
            EXPECT_EQ(sheep->pose, c.at20) << what << " after 20";
        }
        // These 20 come on top of the first 20, which makes 40 in all.
        step(*sheep, 20);
        if (c.at40) {
            EXPECT_EQ(sheep->pose, c.at40) << what << " after 40";
        }
    }
    // The bands that need the screen do nothing at either edge or beyond it.
    for (const double x : {0.0, 640.0, -30.0, 700.0}) {
        // Both edges count as off screen, so x must lie strictly between 0 and 640 for these
        // bands.
        for (const auto& [low, high] : std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {3, 5}}) {
            for (const char* from : {"stay", "walk", "run", "sleep"}) {
                auto sheep = made();
                sheep->setX(x);
                setPose(*sheep, from);
                seedWhoseFirstDraw(0, 30, [&](int32_t r) { return r >= low && r <= high; });
                sheep->changeRandomPose();
                // 45 frames pass both 20-frame marks, so a step queued by mistake would show.
                step(*sheep, 45);
                EXPECT_EQ(sheep->pose, from) << from << " at x " << x << " band " << low;
            }
        }
    }
}

// The length is random, so only its bounds can be checked: still running after 29 frames, and
// walking after 29 + 71 = 100 at the latest. The dash flag and the run effect must end together
// with the pose.
TEST_F(StandaloneSheepTest, ARandomRunEndsInAWalkAfterThirtyToAHundredFrames) {
    auto sheep = made();
    sheep->setX(320);
    seedWhoseFirstDraw(0, 30, [](int32_t r) { return r >= 6 && r <= 10; });
    sheep->changeRandomPose();
    ASSERT_EQ(sheep->pose, "run");
    EXPECT_TRUE(sheep->isDash);
    EXPECT_EQ(sheep->runEffect()->currentLabel(), "show");
    step(*sheep, 29);
    EXPECT_EQ(sheep->pose, "run");
    step(*sheep, 71);
    EXPECT_EQ(sheep->pose, "walk");
    EXPECT_FALSE(sheep->isDash);
    EXPECT_EQ(sheep->runEffect()->currentLabel(), "hidden");
}

// Draws 0 to 4 give right and 5 to 10 give left, so left is slightly more likely, six to five.
TEST_F(StandaloneSheepTest, DirectionIsRightForFiveOfElevenDraws) {
    for (int32_t r = 0; r <= 10; ++r) {
        auto sheep = made();
        // Facing left first makes each turn to the right a visible change.
        sheep->turn("left");
        seedWhoseFirstDraw(0, 10, [r](int32_t v) { return v == r; });
        sheep->changeRandomDirection();
        EXPECT_EQ(sheep->direction, r < 5 ? "right" : "left") << r;
        EXPECT_DOUBLE_EQ(sheep->scaleX(), r < 5 ? 1 : -1) << r;
    }
}

// A sheep can be given a new kind while in use: kind and level are replaced, but pose, facing and
// pending timers go on.
TEST_F(StandaloneSheepTest, InitializeKeepsPoseFacingAndTheQueuedSteps) {
    auto sheep = made();
    sheep->setX(320);
    sheep->turn("left");
    seedWhoseFirstDraw(0, 30, [](int32_t r) { return r <= 2; });
    sheep->changeRandomPose();  // from walk: stay now, sleep in 20 frames
    ASSERT_EQ(sheep->pose, "stay");
    // 5 of the 20 frames are spent before initialize; the 14 and 1 below complete them. Had
    // initialize restarted or dropped the timer, the sleep would not come on exactly that frame.
    step(*sheep, 5);
    sheep->initialize(4, true, false);
    EXPECT_EQ(sheep->pose, "stay");
    EXPECT_FALSE(sheep->isMoving);
    EXPECT_EQ(sheep->direction, "left");
    EXPECT_EQ(sheep->no, 4u);
    EXPECT_EQ(sheep->level, 3u);
    // The owner sets a pose; the old queued sleep still comes.
    sheep->walk();
    step(*sheep, 14);
    EXPECT_EQ(sheep->pose, "walk");
    step(*sheep, 1);
    EXPECT_EQ(sheep->pose, "sleep");
    EXPECT_EQ(sheep->sleepEffect()->currentLabel(), "show");
}

// A random start keeps sheep made together from changing pose together. The count must exceed 200:
// at 200 nothing happens yet, and the next frame changes the pose and returns it to 0.
TEST_F(StandaloneSheepTest, TheCounterStartsUpToAHundredAndFiresAboveTwoHundred) {
    auto sheep = std::make_shared<Sheep>(links());
    sheep->initialize(2, false, true);
    const int32_t start = sheep->poseChangeCounter();
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 100);
    step(*sheep, 200 - start);
    EXPECT_EQ(sheep->poseChangeCounter(), 200);
    step(*sheep, 1);
    EXPECT_EQ(sheep->poseChangeCounter(), 0) << "the 201st count changes the pose";
    // The escape lasts 50 frames, so all of the 30 played here fall within it.
    sheep->escapeFromAmi(50);
    step(*sheep, 30);
    EXPECT_EQ(sheep->poseChangeCounter(), 0) << "no count while escaping";

    auto fixed = std::make_shared<Sheep>(links());
    fixed->initialize(2, false, false);
    fixed->stay();
    // 400 frames are enough for the counter to fire at least once from any start, if it were
    // running.
    step(*fixed, 400);
    EXPECT_EQ(fixed->pose, "stay") << "with pose changes off the owner's pose stays";
}

// The sheep runs away from x = 100: from 50 it goes left, from 150 right. At exactly 100 there is
// no side to flee to, and right is taken whichever way it faced.
TEST_F(StandaloneSheepTest, SurprisedTurnsAwayAndRunsThirtyFramesLevelCountsAsRight) {
    struct Case {
        double x;
        const char* facing;
        const char* runs;
    };
    for (const Case& c : std::vector<Case>{{100, "left", "right"}, {100, "right", "right"},
                                            {50, "right", "left"}, {150, "left", "right"}}) {
        auto sheep = made();
        sheep->setX(c.x);
        sheep->turn(c.facing);
        // Forgets sounds from making the sheep and from earlier cases, so exactly one must be
        // heard.
        sounds.clear();
        sheep->surprisedAndEscapeFrom({100, 500});
        EXPECT_EQ(sheep->direction, c.runs) << c.x << " " << c.facing;
        EXPECT_EQ(sheep->pose, "run");
        EXPECT_EQ(sheep->surprisedEffect2()->currentLabel(), "show");
        EXPECT_EQ(sounds, std::vector<std::string>{"SURPRISED"});
        step(*sheep, 29);
        EXPECT_EQ(sheep->pose, "run");
        step(*sheep, 1);
        EXPECT_EQ(sheep->pose, "walk");
    }
}

// While an escape is under way, another call is ignored altogether: it neither extends the time
// nor sets the pose back to running.
TEST_F(StandaloneSheepTest, ASecondEscapeFromTheNetNeitherRestartsNorChangesThePose) {
    auto sheep = made();
    sheep->escapeFromAmi(40);
    EXPECT_TRUE(sheep->isEscaping);
    EXPECT_EQ(sheep->pose, "run");
    step(*sheep, 20);
    sheep->stay();
    sheep->escapeFromAmi(40);
    EXPECT_EQ(sheep->pose, "stay");
    // 20 + 20 frames end the first escape. Had the second call restarted it, 20 frames would still
    // be left.
    step(*sheep, 20);
    EXPECT_FALSE(sheep->isEscaping) << "the first escape's 40 frames";
    EXPECT_EQ(sheep->pose, "walk");
    // A sheep already running keeps its run and its direction.
    sheep->turn("left");
    // A timed run of 5 frames is already on when the escape starts, and its end is not pushed back
    // by the escape.
    sheep->run(5);
    sheep->escapeFromAmi(40);
    EXPECT_EQ(sheep->direction, "left");
    step(*sheep, 5);
    EXPECT_EQ(sheep->pose, "walk") << "the earlier timed walk still comes";
}

// Popping runs in two stages: nine frames of the effect with the sheep suspended and its picture
// see-through, then a fade that ends in a single callback.
TEST_F(StandaloneSheepTest, PoppingOnceThenFadesAndCallsBackHiddenWithAlphaOne) {
    auto sheep = made();
    int calls = 0;
    // By the time the owner is called the sheep is hidden and its alpha is back at 1, so these are
    // checked inside the callback and not afterwards.
    sheep->fadeOutFinishedCallback = [&](Sheep& s) {
        ++calls;
        EXPECT_EQ(&s, sheep.get());
        EXPECT_FALSE(s.visible());
        EXPECT_DOUBLE_EQ(s.alpha(), 1);
    };
    sheep->popping();
    const auto effect = sheep->poppingEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(sheep->getChildIndex(effect.get()), sheep->numChildren() - 1) << "on top";
    EXPECT_TRUE(sheep->isSuspend);
    EXPECT_DOUBLE_EQ(sheep->pictureAlpha(), 0);
    const int children = sheep->numChildren();
    step(*sheep, 3);
    sheep->popping();
    EXPECT_EQ(sheep->numChildren(), children) << "a second pop while popping does nothing";
    // 3 + 5 = 8 frames, the last on which the effect is still attached; the ninth removes it and
    // starts the fade.
    step(*sheep, 5);
    EXPECT_EQ(effect->parent(), sheep.get());
    step(*sheep, 1);
    EXPECT_EQ(effect->parent(), nullptr) << "nine frames";
    EXPECT_FALSE(sheep->isSuspend);
    EXPECT_TRUE(sheep->needsFadeOut);
    int frames = 0;
    // The bound of 30 stops the loop if the callback never comes.
    while (calls == 0 && frames < 30) {
        step(*sheep, 1);
        ++frames;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    // Further frames must not call back a second time.
    step(*sheep, 20);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(sheep->pictureAlpha(), 0) << "a popped sprite stays see-through";
}

// The icon depends on the sheep's level less the capture level and the bonus, so one bonus level
// moves kind 5 from frame 4 to 3 and kind 3 from frame 2 to 1. For kind 7 at 100+1 the difference
// is far below zero and must give frame 1; unsigned arithmetic would wrap it to a huge value.
TEST_F(StandaloneSheepTest, LevelIconBandsUseTheSignedDifference) {
    struct Case {
        uint32_t kind;  // of level captureTestLevel(kind)
        uint32_t captureLevel, bonus;
        int frame;
    };
    const std::vector<Case> cases = {
        {1, 5, 0, 1}, {1, 1, 0, 1}, {3, 1, 0, 2}, {4, 1, 0, 3}, {5, 1, 0, 4}, {7, 1, 0, 5},
        {129, 1, 1, 5}, {5, 1, 1, 3}, {3, 1, 1, 1}, {7, 100, 1, 1},
    };
    for (const auto& c : cases) {
        pro().captures().setCaptureLevel(c.captureLevel);
        auto sheep = std::make_shared<Sheep>(links());
        sheep->initialize(c.kind, false, false, c.bonus);
        EXPECT_EQ(sheep->levelIcon->currentFrame(), c.frame) << c.kind << " at " << c.captureLevel << "+" << c.bonus;
        EXPECT_FALSE(sheep->levelIcon->visible());
    }
}

// Filling and showing are separate: initialize writes rank and price but leaves those icons
// hidden. Only the new mark is visible at once, and only where the second argument asks for it,
// here for kind 64. The coin sheep, kind 0, must have a rank and a price text too.
TEST_F(StandaloneSheepTest, InitializeFillsTheIconsForEveryKindIncludingTheCoinSheep) {
    for (const uint32_t kind : {0u, 1u, 64u}) {
        auto sheep = std::make_shared<Sheep>(links());
        sheep->initialize(kind, kind == 64);
        EXPECT_EQ(sheep->rankIcon->currentLabel(), master_.sheep->rank(kind)) << kind;
        auto* price = dynamic_cast<platform::TextField*>(sheep->salesIcon->getChildByName("priceText").get());
        ASSERT_NE(price, nullptr);
        EXPECT_FALSE(price->text().empty()) << kind;
        EXPECT_FALSE(sheep->rankIcon->visible());
        EXPECT_FALSE(sheep->salesIcon->visible());
        EXPECT_EQ(sheep->newIcon()->visible(), kind == 64);
        for (const auto& effect : {sheep->newEffect(), sheep->surprisedEffect1(), sheep->surprisedEffect2(),
                                   sheep->runEffect(), sheep->sleepEffect(), sheep->coinsEffect()}) {
            EXPECT_EQ(effect->currentLabel(), "hidden");
        }
    }
}

// Facing left is a scale of -1 on the whole sheep. Parts that must stay readable get -1 as well,
// and the two cancel out: -1 x -1 = 1.
TEST_F(StandaloneSheepTest, TurningMirrorsTheSheepAndKeepsIconsAndSleepReadable) {
    auto sheep = made();
    sheep->turn("left");
    EXPECT_DOUBLE_EQ(sheep->scaleX(), -1);
    for (const auto& readable : {sheep->rankIcon, sheep->salesIcon, sheep->levelIcon, sheep->newIcon(),
                                 sheep->sleepEffect()}) {
        EXPECT_DOUBLE_EQ(readable->scaleX(), -1);
    }
    EXPECT_DOUBLE_EQ(sheep->surprisedEffect2()->scaleX(), 1) << "the other effects turn with the sheep";
    // Without an argument turn flips the current direction, here from left back to right.
    sheep->turn();
    EXPECT_EQ(sheep->direction, "right");
    EXPECT_DOUBLE_EQ(sheep->sleepEffect()->scaleX(), 1);
}

// With true the effect skips its animation and rests at "showed", as the lowest child, so the
// picture is drawn over it.
TEST_F(StandaloneSheepTest, NewCapturedEffectPlaysOrRestsAndHides) {
    auto sheep = made();
    sheep->newCapturedEffect();
    EXPECT_EQ(sheep->newEffect()->currentLabel(), "show");
    EXPECT_TRUE(sheep->newEffect()->isPlaying());
    sheep->newCapturedEffect(true);
    EXPECT_EQ(sheep->newEffect()->currentLabel(), "showed");
    EXPECT_EQ(sheep->getChildIndex(sheep->newEffect().get()), 0) << "behind the picture";
    sheep->hideNewCapturedEffect();
    EXPECT_EQ(sheep->newEffect()->currentLabel(), "hidden");
}

}  // namespace
}  // namespace tovinka::testing
