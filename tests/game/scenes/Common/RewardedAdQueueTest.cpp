/*
 * Checks how the ad manager uses up queued outcomes: a readiness query can consume a queued none,
 * while an accepted play takes an outcome and passes its answer to the callback during the next
 * frame. A refused play answers failed inside the call itself.
 */
#include <gtest/gtest.h>

#include "game/scenes/Common/RewardFixture.h"
#include "system/AdManager.h"

namespace tovinka::testing {
namespace {

using RewardedAdQueueTest = RewardFixture;

TEST_F(RewardedAdQueueTest, QueuedOutcomesAnswerReadinessAndPlaysOnceBetweenFrames) {
    auto& ads = *main->adManager;
    EXPECT_FALSE(ads.isReadyRewardedAd()) << "nothing queued";
    queueAds({"none", "stopped", "finished"});
    EXPECT_FALSE(ads.isReadyRewardedAd()) << "a queued none";
    EXPECT_TRUE(ads.isReadyRewardedAd()) << "the none was used up";
    std::vector<std::string> answers;
    auto record = [&](const std::string& result) { answers.push_back(result); };
    ads.playRewardedAd("MixBoost", record);
    EXPECT_TRUE(answers.empty()) << "the answer comes after the video, between frames";
    EXPECT_TRUE(ads.isPlayingVideoAd());
    frame();
    // The queued stopped reaches the caller under another name, canceled.
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled"}));
    ads.playRewardedAd("MixBoost", record);
    ads.playRewardedAd("MixBoost", record);  // a video is playing: this one is refused at once
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled", "failed"}));
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled", "failed", "finished"}));
    ads.playRewardedAd("MixBoost", record);  // nothing left: refused at once
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled", "failed", "finished", "failed"}));
    // Four plays were asked for and two were accepted, yet the event is logged once.
    EXPECT_EQ(logCount("Event: RV-MixBoost"), 1);
}

}  // namespace
}  // namespace tovinka::testing
