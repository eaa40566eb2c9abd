/*
 * Drives a wool factory's back clip through the field model and pins, frame by frame, when the
 * gear and string run and when the single ball sprite shows, rolls and hides. A test puts tokens
 * in with enter and then steps with runTo, which repeats frame until the counter now reaches the
 * wanted number. Frames count from the start of the test, so a token entered at frame n reaches
 * its own frame k at n + k. The ball is a FakeBall whose recorded pose, token and frame count the
 * checks read.
 */
#include <memory>
#include <string>

#include "MachineryFixture.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/Wool.h"
#include "scenes/MainGame/Field/WoolFactoryBack.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::Field::WoolFactoryBack;

// The first pasture's wool factory with its back clip on the stage, driven by the field model.
class WoolFactoryBackTest : public MachineryTest {
protected:
    void SetUp() override {
        MachineryTest::SetUp();
        field = &world.startNewGame(false);
        factory = &field->getAreaFromNo(1)->woolFactory;
        ball = std::make_shared<FakeBall>();
        back = std::make_shared<WoolFactoryBack>(ball);
        stage->addChild(back);
        // The factory gets a bare pointer while the fixture holds the shared one, so a test that
        // destroys the clip early has to call removeClips first.
        factory->setClips(nullptr, back.get());
    }
    data::Wool& enter(uint32_t sheepNo = 1) {
        data::Wool& token = field->getReusableWool();
        token.initialize(sheepNo, "wool", true);
        factory->entryWool(&token);
        return token;
    }
    // One field frame, then the clips advance as on screen.
    void frame() {
        // The model steps before the clips, so a check at frame n sees the model's requests of
        // that frame and the clips' answer to them.
        field->playLoop();
        stage->tickFrame();
        ++now;
    }
    // A number already passed runs nothing, so the calls within one test have to go upward.
    void runTo(int frameNo) {
        while (now < frameNo) frame();
    }
    bool machineRunning() { return child(*back, "woolString").isPlaying(); }

    FieldWorld world;
    data::FieldManager* field = nullptr;
    data::WoolFactory* factory = nullptr;
    std::shared_ptr<FakeBall> ball;
    std::shared_ptr<WoolFactoryBack> back;
    int now = 0;
};

TEST_F(WoolFactoryBackTest, TheBallTakesTheMarkersDepthAndTheMarkerLeaves) {
    EXPECT_EQ(back->getChildByName("ball"), nullptr);
    EXPECT_EQ(ball->parent(), back.get());
    EXPECT_FALSE(ball->visible());
    EXPECT_EQ(label(*back, "woolMass"), "stay");
    EXPECT_EQ(label(*back, "gear"), "stay");
    EXPECT_FALSE(machineRunning());
}

// The roll is seven moves of 5.3, on frames 57 to 63, which takes x from 135 to 172.1. On frame 64
// the sprite is hidden and stays where it stopped.
TEST_F(WoolFactoryBackTest, OneTokenAloneStartsShowsRollsAndHidesItsBallOnItsFrames) {
    data::Wool& token = enter(3);
    EXPECT_EQ(label(*back, "woolMass"), "entry");
    runTo(17);
    EXPECT_FALSE(machineRunning());
    runTo(18);
    EXPECT_TRUE(machineRunning());
    EXPECT_EQ(label(*back, "gear"), "jump");
    runTo(35);
    EXPECT_FALSE(ball->visible());
    runTo(36);
    EXPECT_TRUE(ball->visible());
    EXPECT_EQ(ball->shownToken, &token);
    EXPECT_EQ(ball->pose, "show");
    EXPECT_EQ(ball->lastDirection, "right");
    EXPECT_EQ(ball->product, "ball");
    EXPECT_DOUBLE_EQ(ball->x(), 135);
    EXPECT_DOUBLE_EQ(ball->y(), 40);
    // The gear passes "jump_finished" within one turn after frame 36: the machine stops then.
    runTo(36 + 16);
    EXPECT_FALSE(machineRunning());
    EXPECT_EQ(label(*back, "gear"), "stay");
    EXPECT_FALSE(back->shouldFinishProcessingAnimation);
    runTo(56);
    EXPECT_DOUBLE_EQ(ball->x(), 135);
    runTo(57);
    EXPECT_EQ(ball->pose, "walk");
    EXPECT_NEAR(ball->x(), 135 + 5.3, 1e-9);
    runTo(63);
    EXPECT_NEAR(ball->x(), 135 + 7 * 5.3, 1e-9);
    EXPECT_TRUE(ball->visible());
    runTo(64);
    EXPECT_FALSE(ball->visible());
    EXPECT_NEAR(ball->x(), 135 + 7 * 5.3, 1e-9);
}

// The second token enters at 12, so its ball is due at 12 + 36 = 48, which puts the sprite back to
// 135 before the first roll starts at 57.
TEST_F(WoolFactoryBackTest, TwoTokensTwelveFramesApartKeepTheMachineRunningOnOneSprite) {
    data::Wool& first = enter(1);
    runTo(12);
    data::Wool& second = enter(2);
    runTo(36);
    EXPECT_EQ(ball->shownToken, &first);
    EXPECT_FALSE(back->shouldFinishProcessingAnimation) << "the request is dropped while another token waits";
    runTo(48);
    EXPECT_EQ(ball->shownToken, &second);
    EXPECT_DOUBLE_EQ(ball->x(), 135);
    EXPECT_FALSE(back->shouldFinishProcessingAnimation);
    runTo(57);
    EXPECT_EQ(ball->pose, "walk");
    runTo(64);
    EXPECT_FALSE(ball->visible());
    // The second roll starts at 12 + 57 = 69 from where the first one stopped, since nothing
    // resets x in between: 135 + 8 * 5.3 = 177.4.
    runTo(69);
    EXPECT_FALSE(ball->visible()) << "the second roll does not show the sprite again";
    EXPECT_NEAR(ball->x(), 135 + 5.3 * 8, 1e-9) << "seven frames of the first roll, one of the second";
    runTo(90);
    EXPECT_TRUE(machineRunning()) << "no later token came alone";
    // A token 27 frames after the last finds itself alone at its frame 36.
    enter(3);
    // Entered at 90, this token reaches its frame 36 at 126, and 16 more frames let the gear
    // finish its turn.
    runTo(90 + 36 + 16);
    EXPECT_FALSE(machineRunning());
}

TEST_F(WoolFactoryBackTest, InTheFrameTheModelAnswersTrueTheBallNeitherAdvancesNorMoves) {
    enter(1);
    runTo(30);
    enter(2);
    runTo(35);
    // Two tokens are inside when the first reaches its frame 36, so the sprite's own frame count
    // stands still for that one frame.
    const int framesBefore = ball->frames;
    runTo(36);
    EXPECT_EQ(ball->frames, framesBefore);
    runTo(37);
    EXPECT_EQ(ball->frames, framesBefore + 1);
}

TEST_F(WoolFactoryBackTest, ATrueAnswerOnARollingFrameSkipsThatFramesMove) {
    enter(1);
    runTo(21);
    enter(2);
    // Frame 57: the first ball starts rolling, and the second token's frame 36 puts the sprite back and
    // finds the first token still inside.
    runTo(56);
    const int frames = ball->frames;
    runTo(57);
    EXPECT_EQ(ball->frames, frames);
    EXPECT_DOUBLE_EQ(ball->x(), 135);
    runTo(58);
    // The skipped move is not made up: at 58 the ball is one step from 135, not two.
    EXPECT_NEAR(ball->x(), 135 + 5.3, 1e-9);
}

TEST_F(WoolFactoryBackTest, BadCallsAndDisposalAreSafe) {
    WoolFactoryBack unbound(nullptr);
    unbound.playLoop();
    unbound.playLoop();
    data::Wool& token = field->getReusableWool();
    unbound.startProcessingAnimation(token);
    EXPECT_TRUE(logged("WoolFactoryBack: no ball sprite"));
    EXPECT_TRUE(logged("WoolFactoryBack: playLoop before setup"));
    EXPECT_TRUE(logged("WoolFactoryBack: startProcessingAnimation before setup"));

    enter(1);
    // Frame 40 lies between the ball's showing and its roll, so the model still has steps to run
    // for this token after its clip is gone.
    runTo(40);
    factory->removeClips();
    EXPECT_TRUE(ball->disposed);
    back.reset();
    runTo(120);
}

}  // namespace
}  // namespace tovinka::testing
