/*
 * Tests the mix room's display parts apart from the running scene: the ball of sheep, the
 * experience meter and the result popup. Each part is built directly on the fixture's master data,
 * player state or services, fed a list or a target, and then read back through its child clips.
 * Nothing advances by itself here, so the tests call playLoop or advanceFrame once for every frame
 * they want to pass.
 */
#include <cmath>
#include <vector>

#include "MixFixture.h"
#include "platform/display/BitmapData.h"
#include "scenes/Common/SharePop.h"
#include "scenes/MixRoom/MixResultPop/MixResultListContent.h"
#include "scenes/MixRoom/MixResultPop/MixResultBinder.h"
#include "scenes/MixRoom/MixResultPop/MixResultPop.h"
#include "scenes/MixRoom/SheepBall.h"
#include "scenes/MixRoom/SheepRankMeter.h"

namespace tovinka::testing {

using scenes::MixRoom::SheepBall;
using scenes::MixRoom::SheepRankMeter;
using scenes::MixRoom::MixResultPop::MixResultPop;

class MixPartsTest : public MixFixture {};

TEST_F(MixPartsTest, TheBallShowsUpToSevenSheepWithTheirMergeRadius) {
    struct Case {
        size_t sheep;
        int frame;
        double radius;
    };
    // The frame equals the number of sheep up to 7, so ten sheep look like seven and have the same
    // radius.
    for (const Case& c : {Case{1, 1, 30}, Case{7, 7, 60}, Case{10, 7, 60}}) {
        SheepBall ball(master());
        List list;
        // Kinds start at 11, so picture slot k must show kind 10 + k; with ten sheep these are the
        // first seven of the list.
        for (uint32_t no = 1; no <= c.sheep; ++no) list.emplace_back(no + 10, true);
        ball.update(list);
        EXPECT_EQ(ball.currentFrame(), c.frame);
        EXPECT_EQ(ball.picture()->currentFrame(), c.frame);
        EXPECT_DOUBLE_EQ(ball.hitTestRadius, c.radius);
        for (int k = 1; k <= c.frame; ++k) {
            auto sheep = ball.picture()->getChildAs<platform::MovieClip>("sheep" + std::to_string(k));
            ASSERT_NE(sheep, nullptr) << k;
            EXPECT_EQ(sheep->currentLabel(), master().variety(10 + k));
        }
    }
}

TEST_F(MixPartsTest, AnEmptyListLeavesTheBallAsItWas) {
    SheepBall ball(master());
    List empty;
    ball.update(empty);
    // A ball that was never filled has radius 0. Later an empty list does not bring it back to
    // that: the frame and radius of the last filled list stay.
    EXPECT_EQ(ball.hitTestRadius, 0);
    List three = kinds({4, 5, 6});
    ball.update(three);
    ball.update(empty);
    EXPECT_EQ(ball.currentFrame(), 3);
    EXPECT_DOUBLE_EQ(ball.hitTestRadius, 40);
    // A shorter list that is not empty does replace the picture, so the frame can go down from 3
    // to 2.
    ball.update(kinds({7, 8}));
    EXPECT_EQ(ball.currentFrame(), 2);
    ASSERT_EQ(ball.hitTestPoints.size(), 40u);
    // Forty points make a ring, so ten indices are a quarter turn: for two sheep, points 0, 10 and
    // 20 lie 70 away at right, along positive y, and at left.
    EXPECT_NEAR(ball.hitTestPoints[0].x, 70, 1e-9);
    EXPECT_NEAR(ball.hitTestPoints[10].y, 70, 1e-9);
    EXPECT_NEAR(ball.hitTestPoints[20].x, -70, 1e-9);
    ball.rotate(0);
    EXPECT_EQ(ball.picture()->rotation(), 0);
    ball.rotate(15);
    EXPECT_EQ(ball.picture()->rotation(), 15);
}

TEST_F(MixPartsTest, TheMeterGlidesInTwentyFramesRestartsOnANewTargetAndHolds) {
    SheepRankMeter meter(pro(), master());
    const double low = master().mixNeedExp(3);
    const double high = master().mixNeedExp(6);
    // Initialize puts the meter at its value at once; only update starts a glide.
    meter.initialize(low);
    EXPECT_EQ(meter.shownSheepNo(), 3u);
    meter.update(high);
    for (int i = 0; i < 19; ++i) meter.playLoop();
    EXPECT_LT(meter.shownExp(), high);
    EXPECT_TRUE(meter.moveEffect()->visible());
    meter.playLoop();
    EXPECT_NEAR(meter.shownExp(), high, 1e-6);
    // The 20th frame arrives within rounding. One more sets the exact target and hides the move
    // effect, which is why full glides below play 21 frames.
    meter.playLoop();
    EXPECT_DOUBLE_EQ(meter.shownExp(), high);
    EXPECT_FALSE(meter.moveEffect()->visible());
    EXPECT_EQ(meter.shownSheepNo(), 6u);

    // Backwards, restarted halfway from where the meter stands.
    meter.update(low);
    for (int i = 0; i < 10; ++i) meter.playLoop();
    const double halfway = meter.shownExp();
    // The glide is even, so 10 of its 20 frames cover half the way.
    EXPECT_NEAR(halfway, (low + high) / 2, 1e-6);
    // A new target starts a full 20 frames from the place reached, not from the old start or
    // target: after 19 the meter is still above 0.
    meter.update(0);
    for (int i = 0; i < 19; ++i) meter.playLoop();
    EXPECT_GT(meter.shownExp(), 0);
    meter.playLoop();
    meter.playLoop();
    EXPECT_DOUBLE_EQ(meter.shownExp(), 0);

    meter.suspendAutoIncrease();
    // While suspended the meter keeps the new target but does not move towards it. Resuming needs
    // no second update: 21 frames then reach it.
    meter.update(high);
    for (int i = 0; i < 30; ++i) meter.playLoop();
    EXPECT_DOUBLE_EQ(meter.shownExp(), 0);
    EXPECT_FALSE(meter.moveEffect()->visible());
    meter.resumeAutoIncrease();
    for (int i = 0; i < 21; ++i) meter.playLoop();
    EXPECT_DOUBLE_EQ(meter.shownExp(), high);
}

TEST_F(MixPartsTest, TheStripFrameAndLockAreChosenOnlyByInitialize) {
    struct Case {
        bool expansion;
        bool released;
        int frame;
        bool lock;
    };
    // A finished first expansion selects frame 2; there the lock shows until the release moment is
    // set.
    for (const Case& c : {Case{false, false, 1, false}, Case{true, false, 2, true}, Case{true, true, 2, false}}) {
        pro().progress().setFinished(Tutorial::Expansion1, c.expansion);
        pro().progress().set(Moment::GodSheepReleased, c.released);
        SheepRankMeter meter(pro(), master());
        meter.initialize(0);
        EXPECT_EQ(meter.meterClip()->currentFrame(), c.frame);
        if (c.frame == 2) {
            EXPECT_EQ(meter.godLock()->visible(), c.lock);
        }
        // Flipped after initialize, so a meter that looked at the progress again while gliding
        // would change its frame and fail below.
        pro().progress().setFinished(Tutorial::Expansion1, !c.expansion);
        meter.update(master().mixNeedExp(120));
        for (int i = 0; i < 21; ++i) meter.playLoop();
        EXPECT_EQ(meter.meterClip()->currentFrame(), c.frame);
    }
}

TEST_F(MixPartsTest, ResultRowsOneRowPerKindHighestFirstAtLeastFourStripedEveryOther) {
    struct Case {
        List used;
        std::vector<std::pair<uint32_t, uint32_t>> filled;
        size_t rows;
    };
    // Sheep are grouped by kind, so the second case turns eight sheep into six rows with kinds 6
    // and 2 counted twice. Two equal sheep give one filled row and three blank ones, and no sheep
    // at all still gives four rows.
    const std::vector<Case> cases = {
        {kinds({7, 7}), {{7, 2}}, 4},
        {kinds({1, 2, 3, 4, 5, 6, 6, 2}), {{6, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 2}, {1, 1}}, 6},
        {{}, {}, 4},
    };
    for (const auto& c : cases) {
        MixResultPop pop(*main->services());
        pop.initialize(9, c.used);
        const auto& rows = pop.list()->rows();
        ASSERT_EQ(rows.size(), c.rows);
        // The total counts sheep, not rows: 8 in the second case.
        EXPECT_EQ(pop.list()->getChildAs<platform::TextField>("totalCountText")->text(), std::to_string(c.used.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            // Stripes and spacing follow the row's index, blank rows included: the third row has
            // no stripe and sits at 22 + 2 × 80.5 = 183.
            EXPECT_EQ(rows[i]->stripe()->visible(), i % 2 == 1) << i;
            EXPECT_DOUBLE_EQ(rows[i]->y(), 22 + 80.5 * static_cast<double>(i));
            if (i < c.filled.size()) {
                EXPECT_TRUE(rows[i]->name()->visible());
                EXPECT_EQ(rows[i]->name()->text(), master().name(c.filled[i].first));
                EXPECT_EQ(rows[i]->count()->text(), std::to_string(c.filled[i].second));
            } else {
                // Rows added to reach four stay in the list with their texts hidden.
                EXPECT_FALSE(rows[i]->name()->visible());
                EXPECT_FALSE(rows[i]->count()->visible());
            }
        }
        pop.dispose();
    }
}

TEST_F(MixPartsTest, TheResultPopupShowsTheKindAndSharesTheSameMix) {
    MixResultPop pop(*main->services());
    pop.initialize(5, kinds({2, 3}));
    EXPECT_EQ(pop.part("sheepIcon")->currentLabel(), master().variety(5));
    EXPECT_EQ(pop.getChildAs<platform::TextField>("sheepNameText")->text(), master().name(5));
    EXPECT_EQ(pop.share()->shareMessage, main->appName + "\n ★I mixed a " + master().name(5) + "!★\n #" + main->appName);
    ASSERT_NE(pop.share()->shareBitmapData, nullptr);
    ASSERT_NE(pop.share()->shareClip, nullptr);
    bool drawsTheBall = false;
    // Looks for the ball by its type among the clip's direct children, so neither its name nor its
    // position in the clip matters.
    for (const auto& child : pop.share()->shareClip->children()) {
        drawsTheBall = drawsTheBall || dynamic_cast<scenes::MixRoom::SheepBall*>(child.get()) != nullptr;
    }
    EXPECT_TRUE(drawsTheBall) << "the picture holds the mix room's ball of the sheep used";
    EXPECT_EQ(pop.share()->shareBitmapData->width(), 464);
    EXPECT_EQ(pop.currentFrame(), 1);
    pop.gotoAndPlay("start");
    // Eighty frames are enough to play from "start" to the last frame, where the popup must stay
    // rather than loop.
    for (int i = 0; i < 80; ++i) pop.advanceFrame();
    EXPECT_EQ(pop.currentFrame(), MixResultPop::LAST_FRAME);
    EXPECT_EQ(pop.part("spice1")->currentLabel(), "start");
    pop.dispose();
}

}  // namespace tovinka::testing
