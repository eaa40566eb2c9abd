/*
 * Checks when an interstitial may be shown, together with the review prompt and the reward flags.
 * Two things decide: a recorded moment such as a capture, and a hold of 60 seconds counted from
 * the last restart of the ad clock. The hold applies only once the first interstitial has been
 * marked as shown. Reading the answers does not change them, so moments stay recorded until
 * resetInterstitialCondition clears them.
 */
#include <string>
#include <vector>

#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

using InterstitialTest = ProFixture;

TEST_F(InterstitialTest, HoldAndConditionMatrix) {
    struct Case {
        bool firstShown;
        double secondsSinceClock;
        bool condition;
        bool guard;
        bool needs;
        bool time;
    };
    // The rows give needs as "condition and not held" and time as "not held". At 10 s a player who
    // has not had the first interstitial is not held, while one who has is held up to 59 s and
    // free at 60 s.
    const std::vector<Case> cases = {
        {false, 10, true, false, true, true}, {false, 10, false, false, false, true},
        {true, 10, true, true, false, false}, {true, 59, true, true, false, false},
        {true, 60, true, false, true, true},  {true, 60, false, false, false, true},
    };
    for (const Case& c : cases) {
        // The ad clock is restarted before time is advanced, so secondsSinceClock is exact in each
        // row whatever the rows before it added.
        adManager_->resetInterAdCondition();
        advanceWallSec(c.secondsSinceClock);
        pro_->adState().setFinishedFirstTimeInterstitial(c.firstShown);
        pro_->resetInterstitialCondition();
        pro_->adState().set(AdMoment::Captured, c.condition);
        SCOPED_TRACE(std::to_string(c.firstShown) + " " + std::to_string(c.secondsSinceClock) + " " +
                     std::to_string(c.condition));
        EXPECT_EQ(pro_->isGuardInterstitialNow(), c.guard);
        EXPECT_EQ(pro_->needsShowInterstitial(), c.needs);
        EXPECT_EQ(pro_->isShowInterstitialTime(), c.time);
        EXPECT_EQ(pro_->adState().has(AdMoment::Captured), c.condition) << "reading clears nothing";
    }
    // The last row leaves 60 s on the clock, so nothing is held here and the answer depends on the
    // moment alone. Any one of the four is enough.
    for (AdMoment moment : {AdMoment::Captured, AdMoment::Mixed, AdMoment::Fevered, AdMoment::GotAchievement}) {
        pro_->resetInterstitialCondition();
        pro_->adState().record(moment);
        EXPECT_TRUE(pro_->needsShowInterstitial());
        pro_->resetInterstitialCondition();
        EXPECT_FALSE(pro_->needsShowInterstitial());
    }
}

TEST_F(InterstitialTest, AFinishedVideoHoldsEverythingBackForSixtySeconds) {
    advanceWallSec(120);
    pro_->adState().record(AdMoment::Fevered);
    // This marks the first interstitial as shown and starts the hold again, although 120 s had
    // already passed. The recorded moment survives it, which is why the need returns after 60 s
    // with nothing new recorded.
    pro_->updateInterstitialCondition();
    EXPECT_TRUE(pro_->adState().isFinishedFirstTimeInterstitial());
    EXPECT_FALSE(pro_->needsShowInterstitial());
    EXPECT_FALSE(pro_->isShowInterstitialTime());
    advanceWallSec(60);
    EXPECT_TRUE(pro_->needsShowInterstitial());
}

TEST_F(InterstitialTest, ShowNowMarksTheFirstInterstitialEvenWithoutAnAd) {
    advanceWallSec(10);
    // Ten seconds after the restart the first call still goes through, because the hold does not
    // yet apply. That call sets the mark, so the next one is held.
    pro_->showInterstitialNow("FactoryGradeUp");
    EXPECT_EQ(shownInterstitials_, (std::vector<std::string>{"FactoryGradeUp"}));
    EXPECT_TRUE(pro_->adState().isFinishedFirstTimeInterstitial());
    pro_->showInterstitialNow("GetNewDecoration");
    EXPECT_EQ(shownInterstitials_.size(), 1u) << "held back within 60 s of the clock's restart";
}

TEST_F(InterstitialTest, ReviewAndCounts) {
    // The review prompt needs 15 different kinds, so 14 are not enough. A finished review turns it
    // off for good here.
    for (uint32_t no = 1; no <= 14; ++no) pro_->addCapturedSheepCount(no, 1);
    EXPECT_FALSE(pro_->needsShowReview());
    pro_->addCapturedSheepCount(15, 1);
    EXPECT_TRUE(pro_->needsShowReview());
    pro_->adState().setFinishedReview(true);
    EXPECT_FALSE(pro_->needsShowReview());

    // Three dailies received give a cleared count of 2, so one of them is left out of the count.
    for (int32_t no : {1, 2, 3}) pro_->recordReceivedAchievement("daily", no);
    EXPECT_EQ(pro_->todayDailyClearedCount(), 2u);
    // Kinds other than "daily" go to the achievement list, and a repeated number is kept: the two
    // calls leave 7 twice.
    pro_->recordReceivedAchievement("total", 7);
    pro_->recordReceivedAchievement("anything", 7);
    EXPECT_EQ(pro_->missions().achievementReceivedNos(), (std::vector<uint32_t>{7, 7}));
    pro_->records().setTotal(Total::GoldGacha, 2);
    pro_->records().setTotal(Total::NormalGacha, 3);
    EXPECT_EQ(pro_->totalGachaCount(), 5u);
}

TEST_F(InterstitialTest, AWaitingRewardIsFoundAmongDailiesAndAchievements) {
    // The flag is stored and not worked out on reading, so each change below is followed by an
    // update before the flag is read.
    pro_->missions().setTodayDailyNos({5, 4, 1});
    pro_->records().setToday(Today::Gacha, 6);
    pro_->updateExistsCanReceiveRewardAchievement();
    EXPECT_TRUE(pro_->missions().existsCanReceiveRewardAchievement());
    // With 5 and 4 received and the gacha count back at 0, mission 1 is the one reward still
    // waiting.
    pro_->missions().setTodayDailyReceivedNos({5, 4});
    pro_->records().setToday(Today::Gacha, 0);
    pro_->updateExistsCanReceiveRewardAchievement();
    EXPECT_TRUE(pro_->missions().existsCanReceiveRewardAchievement()) << "mission 1: two dailies received";
    pro_->missions().setTodayDailyReceivedNos({5, 4, 1});
    pro_->updateExistsCanReceiveRewardAchievement();
    EXPECT_FALSE(pro_->missions().existsCanReceiveRewardAchievement());
    // All dailies are received by now, so the flag can only come from an achievement. Receiving
    // 101 lowers it again.
    pro_->captures().setTotalCapturedSheepCount(100);
    pro_->updateExistsCanReceiveRewardAchievement();
    EXPECT_TRUE(pro_->missions().existsCanReceiveRewardAchievement()) << "achievement 101";
    pro_->missions().setAchievementReceivedNos({101});
    pro_->updateExistsCanReceiveRewardAchievement();
    EXPECT_FALSE(pro_->missions().existsCanReceiveRewardAchievement());
}

TEST_F(InterstitialTest, CollectionEvents) {
    // No captures are recorded beforehand, so sending these events does not depend on the state of
    // the collection.
    pro_->sendEventForCompleteSheep();
    pro_->sendEventForCompleteSheep2();
    EXPECT_TRUE(platform::Log::contains("sendEventUnique() @ Event: SheepComplete"));
    EXPECT_TRUE(platform::Log::contains("sendEventUnique() @ Event: SheepComplete2"));
}

}  // namespace
}  // namespace tovinka::testing
