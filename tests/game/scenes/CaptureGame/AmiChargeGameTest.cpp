/*
 * Plays the net-charging mini-game of the booted application frame by frame and compares its
 * speed, charge boost, labels, sounds and close reports with exact values. The fixture puts the
 * game on the stage and lets its two close callbacks write into one list, so the order of "will"
 * and "did" can be checked. A test first settles the net stock, which decides whether a charge is
 * running, and only then opens the game. After that, taps go in between frames and the player
 * state is read before and after a frame to see what it earned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/scenes/Common/RewardFixture.h"
#include "lib/SoundMaster.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "scenes/CaptureGame/AmiChargeGame.h"
#include "system/MySound.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::AmiChargeGame;

// The booted game with the mini-game on the stage at its place, the hand nets used up so that the
// charge runs, and both close reports recorded.
class AmiChargeGameTest : public RewardFixture {
protected:
    void SetUp() override {
        RewardFixture::SetUp();
        game = std::make_shared<AmiChargeGame>(*main->services());
        game->setX(AmiChargeGame::STAGE_X);
        game->setY(AmiChargeGame::STAGE_Y);
        stage->addChild(game);
        // Both callbacks append to the same list, so their order is kept. std::to_string turns the
        // bool into "0" or "1", which gives entries such as "will:0" for a game closed without
        // being cleared.
        game->willCloseCallback = [this](bool cleared) { reports.push_back("will:" + std::to_string(cleared)); };
        game->didCloseCallback = [this](bool cleared) { reports.push_back("did:" + std::to_string(cleared)); };
    }
    void TearDown() override {
        // The game was built on the services of `main`, so it is disposed before the base fixture
        // takes its own objects down.
        game->dispose();
        RewardFixture::TearDown();
    }
    void useAllNets() {
        while (pro().amiStock() > 0) pro().amiUsed();
        // With the stock at zero a charge must be under way; the tests that need a running wagon
        // rest on this remaining time being above zero.
        ASSERT_GT(pro().amiChargeRemainingSec(), 0);
    }
    void play(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The display frame comes before the game's own step. The frame counts expected below
            // hold for this order.
            frame();
            game->playLoop();
        }
    }
    // Opens the game and plays until it runs.
    void open() {
        game->gameStart();
        // The frame in which isGamePlaying turns true has already been played when this returns,
        // so a test counting playing frames must add it.
        for (int i = 0; i < 60 && !game->isGamePlaying; ++i) play();
        ASSERT_TRUE(game->isGamePlaying);
    }
    bool sounding(const char* name) const {
        const auto* sound = main->soundMaster->sm.findSE(name);
        // A sound the master does not find counts as silent instead of being dereferenced.
        return sound && sound->isPlaying();
    }
    // Plays until the game has reported that it closed; the frames it took, or -1.
    int untilClosed(int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            play();
            // rfind with position 0 tests for a prefix. Just the newest report is looked at, so a
            // "will:" entry does not end the wait, while a "did:" left from an earlier closing
            // would end it after one frame.
            if (!reports.empty() && reports.back().rfind("did:", 0) == 0) return i;
        }
        return -1;
    }

    std::shared_ptr<AmiChargeGame> game;
    std::vector<std::string> reports;
};

TEST_F(AmiChargeGameTest, OneTapGivesNineFramesOfSpeedThenItDecaysToOneWithSmallBoosts) {
    useAllNets();
    open();
    EXPECT_TRUE(sounding("VERADI_WALK"));
    game->tapWagon();
    std::vector<uint32_t> speeds;
    std::vector<uint32_t> boosts;
    for (int i = 0; i < 20; ++i) {
        // The boost is taken as the difference across a single frame, so it can be matched with
        // the speed that the same frame ended on.
        const uint32_t before = pro().amiChargeBoostMSec();
        play();
        speeds.push_back(game->speed);
        boosts.push_back(pro().amiChargeBoostMSec() - before);
    }
    // The speed climbs by one a frame to 9, falls by one a frame and rests at 1, not 0. Fifteen of
    // these frames have a speed of 2 or more, so one tap earns 15 times 100, or 1500 ms.
    EXPECT_EQ(speeds, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1}));
    for (size_t i = 0; i < speeds.size(); ++i) {
        EXPECT_EQ(boosts[i], speeds[i] >= 2 ? 100u : 0u) << i;
    }
    EXPECT_EQ(game->veradi->currentLabel(), "walk") << "never above 10";
    // The text is searched for the full-width colon; an ASCII colon would not match.
    EXPECT_NE(game->remainingTimer->text().find("："), std::string::npos) << game->remainingTimer->text();
}

TEST_F(AmiChargeGameTest, SteadyTappingReachesFullSpeedWithItsEffectsAndTheWoolFliesOnce) {
    useAllNets();
    open();
    bool ran = false, sweated = false, windy = false;
    std::vector<uint32_t> boostsAt;
    for (int i = 0; i < 80; ++i) {
        // One tap feeds nine frames of acceleration, so tapping at frames 0, 9, 18 and so on to 72
        // renews the charge just as it runs out and the speed has no frame in which to decay.
        if (i % 9 == 0) game->tapWagon();
        const uint32_t before = pro().amiChargeBoostMSec();
        play();
        const uint32_t boost = pro().amiChargeBoostMSec() - before;
        const uint32_t s = game->speed;
        // The boost goes by steps of speed: nothing at 0 and 1, 100 ms from 2 to 19, 300 ms from
        // 20 to 39 and 500 ms from 40 up. The speed read after the frame is the one that decides.
        EXPECT_EQ(boost, s >= 40 ? 500u : s >= 20 ? 300u : s >= 2 ? 100u : 0u) << "speed " << s;
        // These flags stay set once a label has been seen, because an effect need not be showing
        // on the last of the 80 frames.
        ran = ran || game->veradi->currentLabel() == "run";
        sweated = sweated || game->sweat->currentLabel() == "show";
        windy = windy || game->windEffect->currentLabel() == "show";
        if (game->veradi->currentLabel() == "run" && s <= 10) ADD_FAILURE() << "running at " << s;
    }
    EXPECT_EQ(game->speed, AmiChargeGame::MAX_SPEED);
    EXPECT_TRUE(ran && sweated && windy);
    EXPECT_TRUE(sounding("VERADI_RUN"));
    EXPECT_FALSE(sounding("VERADI_WALK"));
    EXPECT_TRUE(game->isWoolFlewAway);
    EXPECT_FALSE(game->wool->visible());
    EXPECT_TRUE(game->flyingWool->visible());
    platform::Renderer renderer;
    renderer.render(*stage);
    // The picture goes to the build directory to be looked at; the test checks that it could be
    // written, not what it shows.
    EXPECT_TRUE(renderer.writePng(std::string(TOVINKA_BINARY_DIR) + "/capture_ami_charge_game.png"));
    game->tapCloseButton();
    // The tap brings the "will" report at once, while "did" needs further frames, which
    // untilClosed plays.
    EXPECT_EQ(reports, std::vector<std::string>{"will:0"});
    EXPECT_FALSE(sounding("VERADI_RUN")) << "both loops stop on finish";
    EXPECT_FALSE(sounding("VERADI_WALK"));
    EXPECT_GT(untilClosed(), 0);
    EXPECT_EQ(reports.back(), "did:0");
    EXPECT_FALSE(game->visible());
    // The same object is opened a second time, so gameStart has to undo what the first run left
    // behind, here the wool that flew away.
    open();
    EXPECT_TRUE(game->wool->visible()) << "the wool is back at the next opening";
    EXPECT_FALSE(game->flyingWool->visible());
}

TEST_F(AmiChargeGameTest, OpenedWithTheChargeDoneTheWagonLeavesSlowlyInSeventyFiveFrames) {
    // No net has been used, so there is nothing to charge and the game opens in its finished
    // state. This is the precondition for the slow exit.
    ASSERT_EQ(pro().amiChargeRemainingSec(), 0);
    open();
    int frames = 0;
    while (reports.empty() && frames < 200) {
        play();
        ++frames;
    }
    // The loop sees 74 frames before the "will" report, and open() had already played the first
    // playing frame: 74 + 1 = 75.
    EXPECT_EQ(frames + 1, 75) << "75 playing frames, the one that started playing included";
    EXPECT_EQ(reports, std::vector<std::string>{"will:1"});
    EXPECT_TRUE(game->isCleared);
    EXPECT_GT(untilClosed(), 0);
    EXPECT_EQ(reports.back(), "did:1");
}

TEST_F(AmiChargeGameTest, AChargeEndingMidPlayFreezesTheSpeedAndAFastWagonLeavesInThirtyFrames) {
    useAllNets();
    open();
    while (game->speed < 25) {
        // Tapping again only when the last tap is used up keeps the speed rising one at a time, so
        // the loop ends on exactly 25.
        if (game->tapCharge == 0) game->tapWagon();
        play();
    }
    pro().amiChargeNow();
    int frames = 0;
    while (reports.empty() && frames < 200) {
        // The taps go on after the charge has ended to show that they no longer change the speed.
        game->tapWagon();
        play();
        ++frames;
        EXPECT_EQ(game->speed, 25u) << "frozen once cleared";
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(reports, std::vector<std::string>{"will:1"});
}

TEST_F(AmiChargeGameTest, EachVideoResultAndTheButtonsGuard) {
    struct Case {
        std::vector<const char*> outcomes;
        const char* error;  // the error popup's title, or ""
        bool cleared;
    };
    // An empty outcome list stands for no video being on offer, which has to give the "no_ad"
    // title, while a video that was offered but failed gives "failed".
    const std::vector<Case> cases = {{{"finished"}, "", true}, {{"failed"}, "failed", false}, {{}, "no_ad", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        reports.clear();
        // One game and one player state serve all three cases. Old reports and queued videos are
        // dropped, and the nets are used up again because the first case grants ten.
        platform::AdSimulation::instance().clear();
        queueAds(c.outcomes);
        useAllNets();
        open();
        game->tapRewardButton();
        ASSERT_NE(game->rewardPopUp(), nullptr);
        game->tapCloseButton();
        EXPECT_TRUE(game->isGamePlaying) << "the close button waits while the offer shows";
        const auto offer = game->rewardPopUp();
        // The press waits until the popup's animation rests on "stop", for at most 40 frames.
        for (int i = 0; i < 40 && !(game->popups().currentAnimation() &&
                                    game->popups().currentAnimation()->currentLabel() == "stop");
             ++i) {
            play();
        }
        const auto at = where(*offer->getChildByName("rewardButton"));
        // The press goes through the stage at the button's position, so hit testing and the
        // button's own handling take part, unlike the direct tap calls above.
        stage->pointerDown(0, at.x, at.y);
        stage->pointerUp(0, at.x, at.y);
        for (int i = 0; i < 60 && game->rewardPopUp(); ++i) play();
        ASSERT_EQ(game->rewardPopUp(), nullptr) << "the offer has gone";
        EXPECT_FALSE(game->isSuspend) << "the guard is released";
        if (c.cleared) {
            EXPECT_EQ(pro().amiStock(), 10u);
            EXPECT_EQ(reports, std::vector<std::string>{"will:1"});
            EXPECT_EQ(storeInt("amiStock"), 10) << "saved right after the grant";
            EXPECT_GT(untilClosed(), 0);
            EXPECT_EQ(reports.back(), "did:1");
        } else {
            ASSERT_NE(game->errorPopUp(), nullptr);
            EXPECT_EQ(game->errorPopUp()->titleLabel(), c.error);
            EXPECT_TRUE(game->isGamePlaying) << "the game runs on beneath";
            game->tapCloseButton();
            EXPECT_EQ(reports, std::vector<std::string>{"will:0"});
            EXPECT_GT(untilClosed(), 0);
        }
        for (int i = 0; i < 60 && game->errorPopUp(); ++i) {
            // The error popup is closed only once its animation rests, and the loop plays on until
            // it is gone, so the next case starts without it.
            if (game->popups().currentAnimation() && game->popups().currentAnimation()->currentLabel() == "stop") {
                game->errorPopUp()->close();
            }
            play();
        }
    }
}

}  // namespace
}  // namespace tovinka::testing
