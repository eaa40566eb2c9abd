/*
 * Plays fevers through to their result popup and checks what the popup pays, what it stores and
 * how its buttons behave. Every test starts with playFever, which sets the peak sales, enters the
 * scene with a chosen stock, shears some sheep and waits for the popup to rest. The tests then
 * compare the popup's public state with the player state and the stored stock. The first payment
 * is already made when playFever returns, so money sampled before the call shows that payment and
 * money sampled after it shows only the doubling.
 */
#include "FeverFixture.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardErrorPop.h"

namespace tovinka::testing {

class FeverResultTest : public FeverFixture {
protected:
    // A fever whose sheep are shorn by the scene itself, then played to its result.
    void playFever(uint32_t stock, int shornSheep, double peak = 100) {
        // The peak sales go into the money paid, so they are set before the scene starts.
        pro().sales().setPeakSalesPerDay(peak);
        enterFever(true, stock);
        untilPlaying();
        for (int i = 0; i < shornSheep; ++i) {
            // The index is not checked, so shornSheep must stay within the scene's sheep list.
            auto& s = *scene()->sheepList()[static_cast<size_t>(i)];
            // A sheep pays on its third cut. Frames run between cuts until the sheep can be cut
            // again, and they use up fever time.
            for (int cut = 0; cut < 3; ++cut) {
                while (!s.canShearing()) frame();
                scene()->shearing(s);
            }
        }
        // The rest of the countdown is played out here, not skipped, which is why the wait allows
        // 1400 frames.
        untilResultShown();
    }
    // Valid only while the scene and its popup exist, so call it after playFever and before the
    // scene changes.
    ResultPop& pop() { return *scene()->resultPop(); }
    std::string counter() {
        return pop().part("bonusGauge")->getChildAs<platform::TextField>("counterText")->text();
    }
    // Reads the stored value instead of the player state in memory, so a stock that was changed
    // but not saved is noticed.
    int storeStock() { return storeInt("feverStockPoint"); }
};

TEST_F(FeverResultTest, PointsPayUnroundedMoneyGrantedAndSavedBeforeShowing) {
    const double before = pro().money();
    playFever(0, 3, 0);
    // Three points at a peak counted as 1 pay 0.3, which rounding to whole money would lose.
    EXPECT_DOUBLE_EQ(pop().gotMoney, 0.3) << "peak 0 counts as 1";
    // The farm keeps earning behind the fever, so the grant is a lower bound here.
    EXPECT_GE(pro().money(), before + 0.3);
    EXPECT_FALSE(pop().isBonusCleared);
    EXPECT_TRUE(pop().part("veradi")->visible());
    EXPECT_FALSE(pop().part("presentBox")->visible());
    // 0 carried in plus 3 points, stored while the popup is still open.
    EXPECT_EQ(storeStock(), 3);
}

TEST_F(FeverResultTest, GaugeRunsFromTheCarriedStockThroughTheBoxToASecondFilling) {
    // 298 + 5 = 303: the gauge fills at 300 and 3 points are left for the second filling.
    playFever(298, 5);
    EXPECT_TRUE(pop().isBonusCleared);
    EXPECT_DOUBLE_EQ(pop().gaugeCurrent, 298) << "the gauge starts from the stock carried in";
    EXPECT_DOUBLE_EQ(pop().gaugeRemain, 3);
    // Either prize is accepted, but the count must match it: 1 ticket, or 10 of the other item.
    const bool ticket = pop().bonusItem == ResultPop::ITEM_GACHA_TICKET;
    EXPECT_EQ(pop().bonusItemCount, ticket ? 1u : 10u);
    // The waits follow the order of the animation: the gauge completes, the box shows its
    // contents, then the gauge fills again.
    ASSERT_TRUE(runUntil([this] { return counter() == "Complete"; }, 200));
    ASSERT_TRUE(runUntil([this] { return pop().boxContents()->currentFrame() == 22; }, 200));
    EXPECT_TRUE(pop().boxContents()->visible());
    EXPECT_FALSE(pop().boxContents()->isPlaying()) << "the contents stop at frame 22";
    // The second filling of the 3 points beyond full takes one step of 12.
    ASSERT_TRUE(runUntil([this] { return pop().gaugeCurrent == 3; }, 200));
    EXPECT_FALSE(pop().isPlayingBonusGaugeAnimation);
    // The counter shows the points still missing: 300 - 3 = 297.
    EXPECT_EQ(counter(), "297");
    untilButtonsLive();
}

TEST_F(FeverResultTest, AGaugeFullOnEntryWithNoCutShowsCompleteButPaysNoPrize) {
    const uint32_t tickets = pro().goldGachaStock();
    // 320 is already past the 300 of a full gauge. The prize needs the gauge to fill during play,
    // and without a cut no point is added.
    playFever(320, 0);
    EXPECT_FALSE(pop().isBonusCleared);
    EXPECT_EQ(pro().goldGachaStock(), tickets);
    EXPECT_EQ(storeStock(), 320) << "carried on unchanged";
    untilButtonsLive();
    EXPECT_EQ(counter(), "Complete");
    EXPECT_FALSE(pop().part("presentBox")->visible());
}

TEST_F(FeverResultTest, TheNewStockIsSavedWithThePrizeSoAQuitCannotPayItTwice) {
    // 299 + 2 = 301, which wins the prize and leaves 1 as the new stock.
    playFever(299, 2);
    ASSERT_TRUE(pop().isBonusCleared);
    // Both are sampled after the prize was granted, so equal values after the restart mean it was
    // saved and not paid again.
    const uint32_t tickets = pro().goldGachaStock();
    const double stones = pro().rainbowStone();
    EXPECT_EQ(storeStock(), 1);
    // Killed before the popup closes: the next start reads the stock the prize was paid from.
    shutDown();
    boot();
    EXPECT_EQ(pro().charges().feverStockPoint(), 1u);
    EXPECT_EQ(pro().goldGachaStock(), tickets);
    EXPECT_DOUBLE_EQ(pro().rainbowStone(), stones);
    EXPECT_EQ(pro().records().total(Total::Fever), 1u);
}

TEST_F(FeverResultTest, AFinishedVideoDoublesTheMoneyOnceAndClosingReturnsToTheFarm) {
    playFever(0, 2);
    untilButtonsLive();
    // Sampled after the first payment, so the check below measures the doubling alone. It is a
    // lower bound because the farm may earn during the frames in between.
    const double paid = pro().money();
    // The outcome is queued before the tap, and the ad must have become ready, or the tap would
    // lead to the error popup.
    platform::AdSimulation::instance().pushOutcome("finished");
    ASSERT_TRUE(runUntil([this] { return main->adManager->isReadyRewardedAd(); }, 200));
    tapOn(pop().part("rewardButton"));
    ASSERT_TRUE(runUntil([this] { return pop().isRewarded; }, 400));
    EXPECT_GE(pro().money(), paid + pop().gotMoney);
    EXPECT_EQ(pro().records().total(Total::FeverResultReward), 1u);
    EXPECT_FALSE(pop().part("rewardButton")->visible());
    EXPECT_TRUE(pop().part("rewardedIcon")->visible());
    const double doubled = pro().money();
    // The button is hidden by now, so the handler and the callback are called directly. No frame
    // runs in between, which allows an exact comparison of the money.
    pop().tapRewardButton();
    pop().videoFinishedCallback("finished");
    EXPECT_DOUBLE_EQ(pro().money(), doubled) << "only one doubling";
    EXPECT_EQ(pro().records().total(Total::FeverResultReward), 1u);
    tapOn(pop().part("closeButton"));
    ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 400));
    EXPECT_EQ(pro().charges().feverStockPoint(), 2u);
    EXPECT_EQ(storeInt("feverStockPoint"), 2);
}

TEST_F(FeverResultTest, NoVideoReadyShowsTheErrorAndGrantsNothing) {
    playFever(0, 1);
    untilButtonsLive();
    tapOn(pop().part("rewardButton"));
    ASSERT_NE(pop().errorPop(), nullptr);
    EXPECT_EQ(pop().errorPop()->titleLabel(), "no_ad");
    // No frame runs after this sample, so the farm cannot add to the money and the comparison can
    // be exact.
    const double paid = pro().money();
    pop().videoFinishedCallback("failed");
    EXPECT_EQ(pop().errorPop()->titleLabel(), "failed");
    pop().videoFinishedCallback("canceled");
    EXPECT_DOUBLE_EQ(pro().money(), paid);
    EXPECT_FALSE(pop().isRewarded);
}

TEST_F(FeverResultTest, AWindowsRunDoublesAtOnce) {
    playFever(0, 1);
    untilButtonsLive();
    // Switched only once the popup is up, so the fever itself still plays as on a phone. The
    // refresh makes the new platform count before the tap.
    platform::Device::instance().configure("windows");
    system::OSInfo::refresh();
    const double paid = pro().money();
    pop().tapRewardButton();
    EXPECT_TRUE(pop().isRewarded);
    EXPECT_DOUBLE_EQ(pro().money(), paid + pop().gotMoney);
}

}  // namespace tovinka::testing
