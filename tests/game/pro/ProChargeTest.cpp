/*
 * Drives the charge timers, consumable stocks and capture progress of a Pro through the fixture
 * and checks the numbers that come out. Time reaches the timers in two ways: everySecCallback
 * takes one second off the running countdowns, while refreshTimers recomputes them from stored
 * start dates and the wall clock. Tests therefore set a date and refresh, or tick a counted number
 * of times to stand just before and just on the edge. Refused actions are checked through the log
 * and through totals that must not move.
 */
#include <vector>

#include "scenes/IFGachaTicketChangedCallback.h"
#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

using ChargeTest = ProFixture;

TEST_F(ChargeTest, ChargesAreRestoredFromTheirDatesInWholeSeconds) {
    struct Case {
        double agoSec;
        uint32_t golden;  // 600 s
        uint32_t fever;   // 3600 s
    };
    // Remaining time is cut down to whole seconds: 10.5 s ago leaves 589.5 of 600, read as 589,
    // and a single millisecond already turns 600 into 599. A start 30 s in the future is held at
    // the full interval, and an elapsed one at 0, so the unsigned values cannot wrap.
    const std::vector<Case> cases = {
        {0, 600, 3600}, {0.001, 599, 3599}, {10.5, 589, 3589},
        {600, 0, 3000}, {3599.2, 0, 0},     {-30, 600, 3600},
    };
    for (const Case& c : cases) {
        const int64_t date = platform::LocalDate::nowMs() - static_cast<int64_t>(c.agoSec * 1000);
        pro_->charges().setLastGoldenSheepUsedAt(date);
        pro_->charges().setLastFeverAt(date);
        pro_->refreshTimers();
        EXPECT_EQ(pro_->charges().goldenSheepChargeRemainingSec(), c.golden) << c.agoSec << " s ago";
        EXPECT_EQ(pro_->charges().feverChargeRemainingSec(), c.fever) << c.agoSec << " s ago";
    }
    pro_->charges().setLastGoldenSheepUsedAt(Pro::initDate());
    pro_->refreshTimers();
    EXPECT_TRUE(pro_->isChargedGoldenSheep()) << "a charge never started is ready";
}

TEST_F(ChargeTest, GoldenSheepAndAmagoiCountDownAndCallBackOnce) {
    int golden = 0;
    pro_->charges().setGoldenSheepChargedCallback([&] { ++golden; });
    pro_->goldenSheepUsed();
    EXPECT_FALSE(pro_->isChargedGoldenSheep());
    EXPECT_EQ(pro_->charges().goldenSheepChargeRemainingSec(), 600u);
    EXPECT_EQ(pro_->records().total(Total::GoldenSheepReward), 1u);
    // 599 ticks leave one second, so the callback must still be silent; the 600th tick fires it.
    for (int i = 0; i < 599; ++i) pro_->everySecCallback();
    EXPECT_EQ(golden, 0);
    pro_->everySecCallback();
    EXPECT_TRUE(pro_->isChargedGoldenSheep());
    EXPECT_EQ(golden, 1);

    int amagoi = 0;
    pro_->amagoiUsed();
    advanceWallSec(600);  // ten minutes suspended: the timer stood still
    // The callback is set only now, after the time has passed, so the single call counted below
    // comes from refreshTimers working out the elapsed 600 s from the date.
    pro_->charges().setAmagoiChargedCallback([&] { ++amagoi; });
    pro_->refreshTimers();
    EXPECT_TRUE(pro_->isChargedAmagoi());
    EXPECT_EQ(amagoi, 1);
}

TEST_F(ChargeTest, FeverIntervalAndRefill) {
    pro_->FeverUsed();
    EXPECT_EQ(pro_->records().today(Today::Fever), 1u);
    // The interval counts as passed only after more than 300 s of the 3600 have run: exactly 300
    // is still too early, 301 is enough.
    pro_->charges().setFeverChargeRemainingSec(3600 - 300);
    EXPECT_FALSE(pro_->isPassedFeverInterval());
    pro_->charges().setFeverChargeRemainingSec(3600 - 301);
    EXPECT_TRUE(pro_->isPassedFeverInterval());
    EXPECT_FALSE(pro_->isChargedFever());
    int charged = 0;
    pro_->charges().setFeverChargedCallback([&] { ++charged; });
    // Finishing the charge at once empties the countdown and fires the callback but keeps the date
    // of the last fever.
    const int64_t stamp = pro_->charges().lastFeverAt();
    pro_->feverChargeNow();
    EXPECT_TRUE(pro_->isChargedFever());
    EXPECT_EQ(charged, 1);
    EXPECT_EQ(pro_->charges().lastFeverAt(), stamp);
    EXPECT_EQ(pro_->records().total(Total::FeverChargeReward), 1u);
}

TEST_F(ChargeTest, FreePullsRunOutAndRefillAfterTheirCountdown) {
    for (int i = 0; i < 3; ++i) pro_->normalGachaUsed();
    EXPECT_EQ(pro_->normalGachaStock(), 0u);
    EXPECT_EQ(pro_->normalGachaRemainingSec(), 300u);
    EXPECT_DOUBLE_EQ(pro_->normalGachaPercentage(), 1);
    // A fourth pull on an empty stock only logs; the total stays at 3.
    pro_->normalGachaUsed();
    EXPECT_TRUE(platform::Log::contains("ノーマルガチャの在庫ないのに引こうとした。"));
    EXPECT_EQ(pro_->records().total(Total::NormalGacha), 3u);
    for (int i = 0; i < 299; ++i) pro_->everySecCallback();
    EXPECT_EQ(pro_->normalGachaStock(), 0u);
    pro_->everySecCallback();
    EXPECT_EQ(pro_->normalGachaStock(), 3u);
}

TEST_F(ChargeTest, NetsRefillToFiveAndBoostsShortenTheCharge) {
    int refills = 0;
    pro_->charges().setAmiChargeCallback([&] { ++refills; });
    for (int i = 0; i < 5; ++i) pro_->amiUsed();
    pro_->amiUsed();
    EXPECT_TRUE(platform::Log::contains("あみの在庫ないのに使おうとした。"));
    EXPECT_EQ(pro_->amiChargeRemainingSec(), 900);
    // 897 of 900 ticks leave 3 s, and five boosts of 500 ms take off 2.5 s. The remaining 0.5 s
    // reads as 0, yet the refill waits for the next tick, so a displayed 0 does not prove that the
    // nets are back.
    for (int i = 0; i < 897; ++i) pro_->everySecCallback();
    for (int i = 0; i < 5; ++i) pro_->amiChargeBoost(500);
    EXPECT_EQ(refills, 0) << "0.5 s is left";
    EXPECT_EQ(pro_->amiChargeRemainingSec(), 0) << "cut toward zero";
    pro_->everySecCallback();
    EXPECT_EQ(pro_->amiStock(), 5u);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(pro_->charges().lastAmiEmptiedAt(), Pro::initDate());
    pro_->refreshTimers();
    EXPECT_EQ(refills, 1) << "a recomputation after the refill does not fire again";

    // Three of five nets are used, leaving 2; adding 10 to them would give 12, but the stock is
    // set to 10. This path calls the refill callback too.
    for (int i = 0; i < 3; ++i) pro_->amiUsed();
    pro_->amiChargeNow();
    EXPECT_EQ(pro_->amiStock(), 10u) << "the video sets 10, not 12";
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(pro_->amiChargeBoostMSec(), 0u);
}

TEST_F(ChargeTest, ATimedRefillNeverTakesNetsAway) {
    pro_->amiChargeNow();  // 10 nets
    int refills = 0;
    pro_->charges().setAmiChargeCallback([&] { ++refills; });
    // The date makes a refill to five due while ten nets are held. The stock must stay at 10
    // without a callback, and the date is still reset so the same refill does not come due again.
    pro_->charges().setLastAmiEmptiedAt(platform::LocalDate::nowMs() - 900'000);
    pro_->refreshTimers();
    EXPECT_EQ(pro_->amiStock(), 10u);
    EXPECT_EQ(refills, 0);
    EXPECT_EQ(pro_->charges().lastAmiEmptiedAt(), Pro::initDate());
}

TEST_F(ChargeTest, TicketsAndThrowingNetsAreCappedAndCheckedLikeSpends) {
    int notices = 0;
    struct Counter : scenes::IFGachaTicketChangedCallback {
        int* n;
        void gachaTicketChangedCallback() override { ++*n; }
    } counter;
    // The pointer has no initial value, so it must be set before the first ticket change calls the
    // observer.
    counter.n = &notices;
    pro_->addGachaTicketChangedCallbacks(&counter);
    pro_->addGachaTicket(Pro::GACHA_TICKET_REWARD);
    pro_->addGachaTicket(100);
    EXPECT_EQ(pro_->goldGachaStock(), 99u);
    // Taking more than the 99 held, or passing a negative amount either way, changes nothing and
    // sends no notice, which keeps the count at the two successful additions.
    pro_->subGachaTicket(100);
    pro_->subGachaTicket(-1);
    pro_->addGachaTicket(-5);
    EXPECT_EQ(pro_->goldGachaStock(), 99u) << "nothing wraps around";
    EXPECT_EQ(notices, 2);
    // One ticket is left for two pulls: the first uses it and is recorded, the second only logs.
    pro_->subGachaTicket(98);
    pro_->goldGachaUsed();
    pro_->goldGachaUsed();
    EXPECT_TRUE(platform::Log::contains("ガチャチケットが足りないないのに引こうとした。ガチャチケット:0"));
    EXPECT_EQ(pro_->goldGachaStock(), 0u);
    EXPECT_EQ(pro_->records().total(Total::GoldGacha), 1u);
    EXPECT_EQ(pro_->records().today(Today::Gacha), 1u);

    pro_->addToamiStock(-2);
    EXPECT_EQ(pro_->toamiStock(), 3u);
    pro_->addToamiStock(200);
    EXPECT_EQ(pro_->toamiStock(), 99u);
    // The hundredth throw meets an empty stock of 99 and must log instead of wrapping below zero.
    for (int i = 0; i < 100; ++i) pro_->toamiUsed();
    EXPECT_EQ(pro_->toamiStock(), 0u);
    EXPECT_TRUE(platform::Log::contains("とあみの在庫ないのに使おうとした。"));
}

TEST_F(ChargeTest, CaptureExperienceRaisesSeveralLevelsAndStopsAt100) {
    pro_->initialize();
    EXPECT_EQ(pro_->captures().captureNextExp(), 10);
    EXPECT_TRUE(pro_->addCaptureExp(pro_->remainingCaptureExp()));
    EXPECT_EQ(pro_->captures().captureLevel(), 2u);
    EXPECT_EQ(pro_->captures().captureExp(), 0);
    // Level 2 needs 20 and level 3 needs 30, so 55 points climb two levels and leave 5. The return
    // value tells whether a level was gained, not whether points were added.
    EXPECT_TRUE(pro_->addCaptureExp(20 + 30 + 5));
    EXPECT_EQ(pro_->captures().captureLevel(), 4u);
    EXPECT_EQ(pro_->captures().captureExp(), 5);
    EXPECT_FALSE(pro_->addCaptureExp(1));
    EXPECT_FALSE(pro_->addCaptureExp(-100));
    EXPECT_EQ(pro_->captures().captureExp(), 6);

    // Level, points and requirement are set together to form a consistent state, 10 points per
    // level. The first 990 reach level 100 and the other 1050 are dropped.
    pro_->captures().setCaptureLevel(99);
    pro_->captures().setCaptureExp(0);
    pro_->captures().setCaptureNextExp(990);
    EXPECT_TRUE(pro_->addCaptureExp(990 + 1000 + 50));
    EXPECT_EQ(pro_->captures().captureLevel(), 100u);
    EXPECT_EQ(pro_->captures().captureExp(), 0);
    EXPECT_FALSE(pro_->addCaptureExp(1000));
}

TEST_F(ChargeTest, CaptureAreasStayInAscendingOrder) {
    // Area 3 arrives after 5 but is stored before it, its repeat is ignored, and 0 and 22 add no
    // entry of their own. Area 1 is in the list without being added here by that number.
    pro_->addUnlockedCaptureArea(5);
    pro_->addUnlockedCaptureArea(3);
    pro_->addUnlockedCaptureArea(3);
    pro_->addUnlockedCaptureArea(0);
    pro_->addUnlockedCaptureArea(22);
    EXPECT_EQ(pro_->captures().unlockedCaptureAreaNos(), (std::vector<uint32_t>{1, 3, 5}));
    EXPECT_TRUE(pro_->isUnlockedCaptureArea(3));
    EXPECT_FALSE(pro_->isUnlockedCaptureArea(4));
    const auto& kinds = master_.capture->popSheepNoList(1);
    // With an empty list the loop below would capture nothing and the completion check would prove
    // little.
    ASSERT_FALSE(kinds.empty());
    EXPECT_FALSE(pro_->isCompleteCaptureArea(1));
    // One capture of each kind listed for the area is enough to complete it.
    for (uint32_t no : kinds) pro_->addCapturedSheepCount(no, 1);
    EXPECT_TRUE(pro_->isCompleteCaptureArea(1));
}

}  // namespace
}  // namespace tovinka::testing
