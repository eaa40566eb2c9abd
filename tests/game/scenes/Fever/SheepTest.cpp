/*
 * Drives fever sheep and the short effects around them frame by frame and checks their poses,
 * labels, heights and cut counts. The sheep tests call playLoop on the sheep by hand, so frame
 * counts are exact and no stage is involved. The effects test puts its objects on the stage
 * instead and lets the fixture's frames advance them. Expected heights and rotations are read from
 * the tables in Sheep, so those tests follow the tables if they are retuned.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/Master/SheepMaster.h"
#include "game/lib/SpritesFixture.h"
#include "scenes/Fever/DroppedWool.h"
#include "scenes/Fever/PoppingWool.h"
#include "scenes/Fever/Sheep.h"
#include "scenes/Fever/WoolPointObject.h"
#include "support/ShellFixture.h"

namespace tovinka::testing {

using scenes::Fever::Sheep;

class FeverSheepTest : public ShellFixture {
protected:
    // The sheep is built on the fixture's sheepMaster and initialized at once, so it must not be
    // used after the fixture is gone.
    std::shared_ptr<Sheep> made(uint32_t kind = 1) {
        auto s = std::make_shared<Sheep>(sheepMaster);
        s->initialize(kind);
        return s;
    }
    static void step(Sheep& s, int n) {
        for (int i = 0; i < n; ++i) s.playLoop();
    }

    // The shipped sheep kinds, which name the fever's four varieties.
    const data::Master::SheepMaster sheepMaster{readAsset("textfile/SheepInfo.csv"),
                                                readAsset("textfile/SheepSalesExp.csv")};
};

TEST_F(FeverSheepTest, CutsNeedTenFramesApartAndTheThirdShearsAndFlies) {
    auto s = made();
    // A new sheep takes its first cut without waiting; the gap counts only between cuts.
    ASSERT_TRUE(s->canShearing());
    s->shearing();
    EXPECT_EQ(s->picture()->currentLabel(), "walk1");
    step(*s, 9);
    EXPECT_FALSE(s->canShearing()) << "9 frames after a cut";
    step(*s, 1);
    EXPECT_TRUE(s->canShearing()) << "10 frames after a cut";
    s->shearing();
    EXPECT_EQ(s->picture()->currentLabel(), "walk2");
    EXPECT_FALSE(s->isFinishedShearing);
    step(*s, 10);
    s->shearing();
    EXPECT_TRUE(s->isFinishedShearing);
    EXPECT_EQ(s->pose(), Sheep::POSE_FLY);
    EXPECT_EQ(s->picture()->currentLabel(), "run3");
    // Ten more frames pass first, so the refusal cannot come from the gap between cuts and must
    // come from the sheep being shorn.
    step(*s, 10);
    EXPECT_FALSE(s->canShearing()) << "a shorn sheep takes no more cuts";
}

TEST_F(FeverSheepTest, HopRepeatsItsTableAndACutKeepsTheHopWhereItWas) {
    auto s = made(3);
    s->jump();
    // Two full rounds show that the table starts again at index 0 after its last entry.
    for (size_t i = 0; i < 2 * Sheep::TABLE_LENGTH; ++i) {
        s->playLoop();
        EXPECT_DOUBLE_EQ(s->picture()->y(), Sheep::JUMP_Y[i % Sheep::TABLE_LENGTH]) << "hop frame " << i;
    }
    // Five steps into the third round use up indexes 0 to 4. The cut must not restart the hop, so
    // the next step reads index 5.
    step(*s, 5);
    s->shearing();
    EXPECT_EQ(s->pose(), Sheep::POSE_JUMP);
    s->playLoop();
    EXPECT_DOUBLE_EQ(s->picture()->y(), Sheep::JUMP_Y[5]);
    EXPECT_DOUBLE_EQ(s->y(), 0) << "the sheep's own point stays on its line";
}

TEST_F(FeverSheepTest, FlightFollowsItsTablesMirroredWhenFacingLeftThenStaysUp) {
    for (const char* facing : {Sheep::RIGHT, Sheep::LEFT}) {
        auto s = made();
        s->turn(facing);
        s->fly();
        const double sign = std::string(facing) == Sheep::LEFT ? -1 : 1;
        for (size_t i = 0; i < Sheep::TABLE_LENGTH; ++i) {
            s->playLoop();
            EXPECT_DOUBLE_EQ(s->picture()->y(), Sheep::FLY_Y[i]) << facing << " " << i;
            // Facing left, a table entry of 0 times -1 gives -0.0; adding 0.0 turns it back into
            // plain 0.0.
            EXPECT_DOUBLE_EQ(s->picture()->rotation(), sign * Sheep::FLY_ROTATION[i] + 0.0) << facing << " " << i;
        }
        // These steps run past the end of the tables, where the sheep must hold its final height
        // and stay upright instead of looping as a hop does.
        step(*s, 5);
        EXPECT_DOUBLE_EQ(s->picture()->y(), -361);
        EXPECT_DOUBLE_EQ(s->picture()->rotation(), 0);
    }
}

TEST_F(FeverSheepTest, PoseLabelsLoopWithinTheirLabel) {
    auto s = made();
    s->run();
    const auto& mc = s->picture();
    // The frame right after run() is the reference. Twenty steps must come back to it without
    // leaving the label, which shows a loop rather than a clip that has stopped or run on.
    const int first = mc->currentFrame();
    bool looped = false;
    for (int i = 0; i < 20; ++i) {
        s->playLoop();
        EXPECT_EQ(mc->currentLabel(), "run0") << "frame step " << i;
        if (mc->currentFrame() == first) looped = true;
    }
    EXPECT_TRUE(looped);
}

TEST_F(FeverSheepTest, DashEffectSitsBehindTheSheepAndNeverShowsAfterAHop) {
    auto s = made();
    s->turn(Sheep::LEFT);
    s->run();
    EXPECT_EQ(s->dash()->currentLabel(), "show");
    EXPECT_DOUBLE_EQ(s->dash()->x(), 40);
    EXPECT_DOUBLE_EQ(s->dash()->scaleX(), -1);
    EXPECT_DOUBLE_EQ(s->picture()->scaleX(), -1);
    s->turn();
    EXPECT_DOUBLE_EQ(s->dash()->x(), -40);
    EXPECT_DOUBLE_EQ(s->dash()->scaleX(), 1);

    auto hopper = made(0);
    // The hop comes first on purpose: run() alone would show the dash, as it does for the sheep
    // above.
    hopper->jump();
    hopper->run();
    EXPECT_EQ(hopper->dash()->currentLabel(), "hidden") << "a sheep that has hopped shows no dash";
}

TEST_F(FeverSheepTest, ARenewedSheepIsUprightUnshornAndWalking) {
    auto s = made(3);
    // The sheep is brought into as worn a state as possible before it is renewed: hopping, cut
    // three times with the needed 10 frames between cuts, then 7 frames into its flight. Whatever
    // initialize(2) fails to reset shows up below.
    s->jump();
    step(*s, 4);
    s->shearing();
    step(*s, 10);
    s->shearing();
    step(*s, 10);
    s->shearing();
    step(*s, 7);
    s->initialize(2);
    EXPECT_EQ(s->pose(), Sheep::POSE_WALK);
    EXPECT_TRUE(s->isMoving);
    EXPECT_FALSE(s->isFinishedShearing);
    EXPECT_FALSE(s->isJumping);
    EXPECT_EQ(s->shearingStep, 0u);
    EXPECT_DOUBLE_EQ(s->picture()->y(), 0);
    EXPECT_DOUBLE_EQ(s->picture()->rotation(), 0);
    EXPECT_EQ(s->currentLabel(), "black");
    EXPECT_EQ(s->picture()->currentLabel(), "walk0");
    EXPECT_EQ(s->dash()->currentLabel(), "hidden");
}

TEST_F(FeverSheepTest, EffectsReportFinishedOnlyAfterPlayingOnce) {
    auto puffPtr = std::make_shared<scenes::Fever::PoppingWool>();
    auto tuftPtr = std::make_shared<scenes::Fever::DroppedWool>();
    auto labelPtr = std::make_shared<scenes::Fever::WoolPointObject>();
    auto& puff = *puffPtr;
    auto& tuft = *tuftPtr;
    auto& label = *labelPtr;
    puff.initialize("black");
    tuft.initialize("brown");
    label.initialize("bonus", 20);
    EXPECT_EQ(puff.currentLabel(), "black");
    // The label's point clip is expected one frame beyond the number it shows, so 20 points stand
    // on frame 21.
    EXPECT_EQ(label.getChildAs<platform::MovieClip>("mc")->getChildAs<platform::MovieClip>("point")->currentFrame(), 21);
    for (scenes::Fever::FeverEffect* e : std::initializer_list<scenes::Fever::FeverEffect*>{&puff, &tuft, &label}) {
        EXPECT_FALSE(e->isFinished()) << "a new effect has not played";
    }
    // The effects must be on the stage for frames() to reach them.
    stage->addChild(puffPtr);
    stage->addChild(tuftPtr);
    stage->addChild(labelPtr);
    frames(3);
    for (auto* e : std::initializer_list<scenes::Fever::FeverEffect*>{&puff, &tuft, &label}) {
        EXPECT_FALSE(e->isFinished()) << "an idle effect does not play by itself";
        e->show();
    }
    // Counting from frame 1, 29 steps lead to frame 30, where the label ends. The tuft needs 79
    // steps to reach frame 80, so the 60 further frames below, 89 in total, are enough for it.
    frames(29);
    EXPECT_TRUE(puff.isFinished());
    EXPECT_TRUE(label.isFinished()) << "the label stops at frame 30";
    EXPECT_FALSE(tuft.isFinished()) << "the tuft plays to frame 80";
    frames(60);
    EXPECT_TRUE(tuft.isFinished());
    label.show();
    EXPECT_FALSE(label.isFinished()) << "a reused effect plays again";
    stage->removeChildren();
}

}  // namespace tovinka::testing
