#include <gtest/gtest.h>

#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "game/upgrade/UpgradeFixture.h"
#include "scenes/Gacha/DecorationListPop/DecorationListPop.h"
#include "scenes/MainGame/ExchangePop/ExchangePop.h"
#include "scenes/MainGame/FactoryGradeUpPop/FactoryGradeUpPop.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::FactoryGradeUpPop::FactoryGradeUpPop;

class UpgradeTapsTest : public UpgradeFixture {
protected:
    FactoryPopBase& base() { return *dynamic_cast<FactoryPopBase*>(pop.get()); }
    std::shared_ptr<FactoryListContent> workshopRow(uint32_t no) {
        if (auto two = std::dynamic_pointer_cast<FactoryAndDecorationPop>(pop)) return row(*two->factoryList(), no);
        return row(*std::dynamic_pointer_cast<FactoryPop>(pop)->list(), no);
    }
    std::shared_ptr<FactoryListContent> landmarkRow(uint32_t no) {
        return row(*std::dynamic_pointer_cast<FactoryAndDecorationPop>(pop)->decorationList(), no);
    }
    double rankPrice(uint32_t no, uint32_t rank) { return main->master->price->rankUpPrice(no, static_cast<int32_t>(rank)); }
    // Plays until the grade-up result rests on the popup's own presenter.
    void untilResultShown() {
        for (int i = 0; i < 80; ++i) {
            if (base().gradeUpPop() && base().presenter().currentAnimation() &&
                base().presenter().currentAnimation()->currentLabel() == "stop")
                return;
            step();
        }
        FAIL() << "no grade-up result came to rest";
    }
    void untilChildGone() {
        for (int i = 0; i < 80 && base().presenter().isShowingPopup(); ++i) step();
        ASSERT_FALSE(base().presenter().isShowingPopup());
    }
};

// A rank-up pays once, raises the rank, tells the workshop callback with the grade kept, and the
// row's buttons hold for 3 frames; a second tap inside the 5-frame wait is refused.
TEST_F(UpgradeTapsTest, ARankUpPaysOnceAndHoldsTheRow) {
    setWorkshop(31, 10, 3);
    const double price = rankPrice(31, 11);
    setMoney(price * 10);
    setStones(9999);
    open<FactoryPop>();
    auto r = workshopRow(31);
    tapOn(r->rankUpButton);
    EXPECT_EQ(pro().currentFactoryLevel(31), 11u);
    EXPECT_DOUBLE_EQ(pro().money(), price * 10 - price);
    EXPECT_EQ(updates, (std::vector<Update>{{31, 11, 3}}));
    EXPECT_TRUE(base().isWaiting);
    EXPECT_EQ(r->rankUpButton->currentLabel(), "pushed");
    EXPECT_FALSE(takesTaps(r->rankUpButton));
    EXPECT_FALSE(takesTaps(r->gradeUpButton));
    const double paid = pro().money();
    r->isRankUpPushed = false;  // past the row's own hold, the popup's wait still refuses
    EXPECT_FALSE(r->tapRankUpButtonCallback(r->price, 31));
    EXPECT_FALSE(r->tapGradeUpButtonCallback(r->rainbowStone, 31));
    EXPECT_DOUBLE_EQ(pro().money(), paid);
    r->isRankUpPushed = true;
    step(2);
    EXPECT_EQ(r->rankUpButton->currentLabel(), "enable");
    EXPECT_TRUE(takesTaps(r->gradeUpButton));
    step(3);
    EXPECT_FALSE(base().isWaiting);
    tapOn(r->rankUpButton);
    EXPECT_EQ(pro().currentFactoryLevel(31), 12u);
    EXPECT_EQ(updates.size(), 2u);
}

// Taps inside the wait and twice in one frame upgrade once; outside the wait each tap upgrades.
TEST_F(UpgradeTapsTest, RepeatedTapsUpgradeAtMostOncePerWait) {
    const struct {
        const char* name;
        int framesBetween;
        uint32_t expectedRank;
    } cases[] = {{"same frame", 0, 11}, {"inside the wait", 3, 11}, {"after the wait", 6, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setWorkshop(33, 10, 1);
        setMoney(1e30);
        open<FactoryPop>();
        auto r = workshopRow(33);
        if (c.framesBetween == 0) {
            const auto at = where(*r->rankUpButton);
            for (int i = 0; i < 2; ++i) {
                stage->pointerDown(0, at.x, at.y);
                stage->pointerUp(0, at.x, at.y);
            }
            step();
        } else {
            tapOn(r->rankUpButton);
            step(c.framesBetween - 1);
            tapOn(r->rankUpButton);
        }
        EXPECT_EQ(pro().currentFactoryLevel(33), c.expectedRank);
        step(10);
        closePop();
    }
}

TEST_F(UpgradeTapsTest, RefusedPaymentsChangeNothing) {
    setWorkshop(32, 10, 2);
    setMoney(5);
    setStones(3);
    open<FactoryPop>();
    auto r = workshopRow(32);
    EXPECT_FALSE(r->tapRankUpButtonCallback(r->price, 32));
    EXPECT_FALSE(r->tapGradeUpButtonCallback(r->rainbowStone, 32));
    EXPECT_FALSE(r->tapRankUpButtonCallback(0, 32));
    EXPECT_FALSE(r->tapGradeUpButtonCallback(0, 32));
    EXPECT_FALSE(r->tapRankUpButtonCallback(std::nan(""), 32));
    EXPECT_DOUBLE_EQ(pro().money(), 5);
    EXPECT_EQ(pro().rainbowStone(), 3u);
    EXPECT_EQ(pro().currentFactoryLevel(32), 10u);
    EXPECT_EQ(pro().currentFactoryGrade(32), 2u);
    EXPECT_FALSE(base().isWaiting);
    EXPECT_TRUE(updates.empty());
}

// A grade-up pays its stones, tells the callback with the rank kept, shows its result 30 frames later
// and refuses every tap but the tabs until the result has gone; then the interstitial is asked for once.
TEST_F(UpgradeTapsTest, AGradeUpShowsItsResultAndWaitsForIt) {
    setWorkshop(34, 20, 1);
    setWorkshop(35, 20, 1);
    setStones(9999);
    setMoney(1e30);
    open<FactoryAndDecorationPop>();
    auto r = workshopRow(34);
    const double stones = r->rainbowStone;
    tapBetweenFrames(r->gradeUpButton);
    EXPECT_EQ(pro().currentFactoryGrade(34), 2u);
    EXPECT_EQ(pro().rainbowStone(), static_cast<uint32_t>(9999 - stones));
    EXPECT_EQ(updates, (std::vector<Update>{{34, 20, 2}}));
    EXPECT_EQ(r->gradeUpButton->currentLabel(), "pushed");
    // Refused while the result is due: another row, the exchange, the list, the close button.
    auto other = workshopRow(35);
    EXPECT_FALSE(other->tapRankUpButtonCallback(other->price, 35));
    tapOn(base().exchangeButton);
    tapOn(std::dynamic_pointer_cast<FactoryAndDecorationPop>(pop)->decorationListButton);
    tapOn(base().closeButton);
    EXPECT_FALSE(pop->shouldClose());
    EXPECT_EQ(base().exchangePop(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<FactoryAndDecorationPop>(pop)->decorationListPop(), nullptr);
    // Tabs still answer.
    tapOn(std::dynamic_pointer_cast<FactoryAndDecorationPop>(pop)->tapDecorationTab);
    EXPECT_EQ(pro().screens().lastSelectedFactoryPopTabIndex(), FactoryAndDecorationPop::DECORATION_TAB);
    tapOn(std::dynamic_pointer_cast<FactoryAndDecorationPop>(pop)->tapFactoryTab);
    // The result is made on the 30th frame after the grade-up.
    const int made = [&] {
        for (int i = 1; i <= 40; ++i) {
            if (base().gradeUpPop()) return i;
            step();
        }
        return -1;
    }();
    // Five frames of taps, then made - 1 more.
    EXPECT_EQ(5 + made - 1, 30);
    untilResultShown();
    EXPECT_TRUE(base().isWaiting);
    EXPECT_FALSE(other->tapRankUpButtonCallback(other->price, 35));
    const bool interstitialBefore = pro().adState().isFinishedFirstTimeInterstitial();
    EXPECT_FALSE(interstitialBefore);
    platform::Log::clearHistory();
    // Its close button takes taps only at the end of its reveal.
    tapOn(base().gradeUpPop()->closeButton);
    EXPECT_FALSE(base().gradeUpPop()->shouldClose());
    step(100);
    tapOn(base().gradeUpPop()->closeButton);
    untilChildGone();
    EXPECT_FALSE(base().isWaiting);
    EXPECT_TRUE(pro().adState().isFinishedFirstTimeInterstitial());
    EXPECT_EQ(logCount("asks for the interstitial FactoryGradeUp"), 1u);
    step(5);
    EXPECT_EQ(logCount("asks for the interstitial FactoryGradeUp"), 1u);
    // Taps are taken again.
    EXPECT_TRUE(other->tapRankUpButtonCallback(other->price, 35));
}

// A landmark's rank-up and grade-up pay, tell the landmark callback and the debug hooks run.
TEST_F(UpgradeTapsTest, LandmarkUpgradesTellTheLandmarkCallback) {
    setLandmark(52, 3, 1);
    setMoney(1e30);
    setStones(9999);
    pro().screens().rememberFactoryPopTab(FactoryAndDecorationPop::DECORATION_TAB);
    open<FactoryAndDecorationPop>();
    auto r = landmarkRow(52);
    const double bonusBefore = main->master->facility->rate(52, 3, 1);
    tapOn(r->rankUpButton);
    EXPECT_EQ(pro().currentDecorationLevel(52), 4u);
    EXPECT_EQ(decorationUpdates, (std::vector<Update>{{52, 4, 1}}));
    EXPECT_TRUE(updates.empty());
    EXPECT_GT(main->master->facility->rate(52, 4, 1), bonusBefore);
    step(6);
    tapOn(r->gradeUpButton);
    EXPECT_EQ(pro().currentDecorationGrade(52), 2u);
    EXPECT_EQ(decorationUpdates.back(), (Update{52, 4, 2}));
    step(3);
    EXPECT_EQ(r->gradeUpButton->currentLabel(), "max");
    untilResultShown();
    EXPECT_EQ(base().gradeUpPop()->popMc->currentLabel(), "decoration");
}

// The workshop popup ignores a landmark callback; the chosen tab survives a reopening in the run.
TEST_F(UpgradeTapsTest, TabsAreRememberedForTheRun) {
    setWorkshop(31, 2);
    auto first = open<FactoryAndDecorationPop>();
    EXPECT_EQ(first->tab->currentLabel(), "factory");
    EXPECT_TRUE(first->factoryList()->visible());
    EXPECT_FALSE(first->decorationList()->visible());
    tapOn(first->tapDecorationTab);
    EXPECT_EQ(first->tab->currentLabel(), "decoration");
    EXPECT_FALSE(first->factoryList()->visible());
    EXPECT_TRUE(first->decorationList()->visible());
    EXPECT_EQ(first->tapDecorationTab->alpha(), 0);
    closePop();
    auto again = open<FactoryAndDecorationPop>();
    EXPECT_EQ(again->tab->currentLabel(), "decoration");
    EXPECT_TRUE(again->decorationList()->visible());
}

// The workshop popup shows its exchange button only when all nine stood at grade 5 as it appeared;
// the two-tab popup always shows both of its buttons.
TEST_F(UpgradeTapsTest, ExchangeAndListButtonsShowByTheirRules) {
    // The others at both caps sort after 39, which stands first on screen.
    for (uint32_t no = 31; no <= 38; ++no) setWorkshop(no, 100, 5);
    setWorkshop(39, 0, 4);
    pro().updateFactoryGrade(39, 4);
    open<FactoryPop>();
    EXPECT_FALSE(base().exchangeButton->visible());
    closePop();
    setStones(9999);
    setWorkshop(39, 3, 4);
    open<FactoryPop>();
    EXPECT_FALSE(base().exchangeButton->visible());
    tapOn(workshopRow(39)->gradeUpButton);
    EXPECT_TRUE(pro().facilities().isAllFactoriesUpgraded());
    EXPECT_FALSE(base().exchangeButton->visible());
    step(40);
    base().gradeUpPop()->close();
    untilChildGone();
    closePop();
    open<FactoryPop>();
    EXPECT_TRUE(base().exchangeButton->visible());
    tapOn(base().exchangeButton);
    ASSERT_NE(base().exchangePop(), nullptr);
    EXPECT_TRUE(base().presenter().isShowingPopup());
    base().exchangePop()->close();
    untilChildGone();
    closePop();

    setWorkshop(31, 1, 1);
    auto two = open<FactoryAndDecorationPop>();
    EXPECT_TRUE(two->exchangeButton->visible());
    EXPECT_TRUE(two->decorationListButton->visible());
    tapOn(two->decorationListButton);
    ASSERT_NE(two->decorationListPop(), nullptr);
}

// While the popup comes in or goes out its close button and lists take no taps.
TEST_F(UpgradeTapsTest, TransitionsTakeNoTaps) {
    setWorkshop(31, 5);
    setMoney(1e30);
    pop = std::make_shared<FactoryPop>(*main->services());
    pop->initialize();
    provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
    step();
    auto r = workshopRow(31);
    EXPECT_FALSE(takesTaps(base().closeButton));
    EXPECT_FALSE(takesTaps(r->rankUpButton));
    untilShown();
    EXPECT_TRUE(takesTaps(r->rankUpButton));
    pop->close();
    step();
    EXPECT_FALSE(takesTaps(r->rankUpButton));
    EXPECT_EQ(pro().currentFactoryLevel(31), 5u);
}

}  // namespace
}  // namespace tovinka::testing
