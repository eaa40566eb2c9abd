/*
 * Walks the reward offer, its result, its error popups and the idle bonus through one long
 * scenario and saves a picture of each state. The steps share one provider and one player state,
 * so settle() clears the popups between them and the ad outcome is queued before the tap that
 * needs it. The checks cover the popup in front and the written file, not how the picture looks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/rewards/RewardFixture.h"
#include "scenes/HouchiBonus/HouchiBonusPop.h"

namespace tovinka::testing {
namespace {

// Pictures of the reward road for review, written under the build folder's screenshots/.
class RewardScreenshotTest : public RewardFixture {
protected:
    void SetUp() override {
        RewardFixture::SetUp();
        folder = std::string(TOVINKA_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
    }
    void shoot(const std::string& name) {
        const std::string path = folder + "/rewards-" + name + ".png";
        EXPECT_TRUE(driver->screenshot(path)) << path;
        // This overload of file_size throws when there is no file, so a picture that was never
        // written ends the test here.
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    // Closes the showing popups one after another, for at most 200 steps. Each is told to close
    // only once its animation rests at "stop", and the loop goes on because another popup may
    // follow.
    void settle() {
        for (int i = 0; i < 200 && provider->isShowingPopup(); ++i) {
            if (provider->currentAnimation()->currentLabel() == "stop") provider->currentPopup()->close();
            step();
        }
    }
    std::string folder;
};

TEST_F(RewardScreenshotTest, TheOfferItsCountdownTheBadgeTheErrorsAndTheIdleBonus) {
    platform::Device::instance().configure("android:13");
    system::OSInfo::refresh();
    owner->open([](RewardPop& p) { p.initializeForRainbowStoneAuto(14); }, true);
    untilShown();
    shoot("offer");
    settle();

    pro().goldenSheepUsed();
    pro().refreshTimers();
    owner->open([](RewardPop& p) { p.useBlurBackground(), p.initializeForMoney(1500); }, true);
    untilShown();
    shoot("offer-countdown");
    settle();

    queueAds({"finished"});
    pro().charges().setGoldenSheepChargeRemainingSec(0);
    owner->open([](RewardPop& p) { p.initializeForToami(3); }, false);
    untilShown();
    tapOn(owner->pop->getChildByName("rewardButton"));
    step(60);
    ASSERT_EQ(provider->currentPopup(), owner->resultPop);
    shoot("result-badge");
    settle();

    for (const char* outcome : {"none", "failed"}) {
        queueAds({outcome});
        owner->open([](RewardPop& p) { p.initializeForMix(); }, false);
        untilShown();
        tapOn(owner->pop->getChildByName("rewardButton"));
        step(30);
        ASSERT_EQ(provider->currentPopup(), owner->errorPop);
        // The popup's own title label names the picture, so the two outcomes get separate files
        // only if their titles differ.
        shoot(std::string("error-") + owner->errorPop->titleLabel());
        settle();
    }

    pro().idleBonus().setUnReceivedHouchiBonusPrice(2000);
    auto houchi = std::make_shared<scenes::HouchiBonus::HouchiBonusPop>(*main->services());
    houchi->initialize();
    provider->show(houchi, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
    // The lambda refers to the local houchi, so it is cleared below before the popup is disposed
    // and the variable goes away.
    extraLoop = [&] { houchi->playLoop(); };
    step(40);
    shoot("houchi");
    queueAds({"finished"});
    tapOn(houchi->getChildByName("rewardButton"));
    step(5);
    ASSERT_TRUE(houchi->isAlreadyRewarded());
    shoot("houchi-doubled");
    houchi->close();
    step(30);
    extraLoop = nullptr;
    houchi->dispose();
}

}  // namespace
}  // namespace tovinka::testing
