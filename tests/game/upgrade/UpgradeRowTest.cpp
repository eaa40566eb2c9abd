#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "game/upgrade/UpgradeFixture.h"
#include "scenes/MainGame/FactoryPop/UpgradeText.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::FactoryPop::UpgradeText;

class UpgradeRowTest : public UpgradeFixture {
protected:
    double rankPrice(uint32_t no, uint32_t rank) { return main->master->price->rankUpPrice(no, static_cast<int32_t>(rank)); }
    double gradeStones(uint32_t no, uint32_t grade) {
        return main->master->price->gradeUpStone(no, static_cast<int32_t>(grade));
    }
    std::shared_ptr<FactoryListContent> workshopRow(uint32_t no) { return row(*std::dynamic_pointer_cast<FactoryPop>(pop)->list(), no); }
};

TEST(UpgradeRowCostTest, OnlyAPositiveCostWithinTheHoldingIsAffordable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double cost, held;
        bool affordable;
    } cases[] = {{100, 99, false}, {100, 100, true}, {100, 101, true}, {0, 500, false},
                 {-1, 500, false}, {nan, 500, false}, {std::numeric_limits<double>::infinity(), 1e308, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cost) + " of " + std::to_string(c.held));
        EXPECT_EQ(FactoryListContent::isAffordable(c.cost, c.held), c.affordable);
    }
}

// The grade-up button follows the stones and the rank-up button the money: below the cost disabled,
// at or above it enabled with its mark; at a cap "max" without taps.
TEST_F(UpgradeRowTest, ButtonStatesFollowTheHoldingsAndTheCaps) {
    struct Case {
        const char* name;
        uint32_t rank, grade;
        double moneyOffset;  // added to the next rank's price
        int stonesOffset;    // added to the next grade's stones
        const char* rankLabel;
        const char* gradeLabel;
    };
    const Case cases[] = {
        {"both short", 10, 2, -1, -1, "disable", "disable"},
        {"both exact", 10, 2, 0, 0, "enable", "enable"},
        {"both above", 10, 2, 1e3, 5, "enable", "enable"},
        {"money only", 10, 2, 0, -1, "enable", "disable"},
        {"stones only", 10, 2, -1, 0, "disable", "enable"},
        {"top rank", 100, 2, 1e3, 0, "max", "enable"},
        {"top grade", 10, 5, 0, 100, "enable", "max"},
        {"both tops", 100, 5, 1e3, 100, "max", "max"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setWorkshop(32, c.rank, c.grade);
        const double price = c.rank < 100 ? rankPrice(32, c.rank + 1) : 0;
        const double stones = c.grade < 5 ? gradeStones(32, c.grade + 1) : 0;
        setMoney(price + c.moneyOffset);
        setStones(static_cast<uint32_t>(std::max(0.0, stones + c.stonesOffset)));
        open<FactoryPop>();
        auto r = workshopRow(32);
        EXPECT_EQ(r->rankUpButton->currentLabel(), c.rankLabel);
        EXPECT_EQ(r->gradeUpButton->currentLabel(), c.gradeLabel);
        const bool rankLive = std::string(c.rankLabel) == "enable";
        const bool gradeLive = std::string(c.gradeLabel) == "enable";
        EXPECT_EQ(takesTaps(r->rankUpButton), rankLive);
        EXPECT_EQ(takesTaps(r->gradeUpButton), gradeLive);
        EXPECT_EQ(r->rankUpAttentionMark->visible(), rankLive);
        EXPECT_EQ(r->gradeUpAttentionMark->visible(), gradeLive);
        closePop();
    }
}

// Money arriving while the popup shows redraws the board and the buttons at once.
TEST_F(UpgradeRowTest, AChangeOfMoneyRedrawsTheRows) {
    setWorkshop(31, 5);
    open<FactoryPop>();
    auto r = workshopRow(31);
    EXPECT_EQ(r->rankUpButton->currentLabel(), "disable");
    setStones(gradeStones(31, 2));
    EXPECT_EQ(r->gradeUpButton->currentLabel(), "enable");
    pro().addMoney(r->price);
    step(12);
    EXPECT_EQ(r->rankUpButton->currentLabel(), "enable");
    auto board = clip(std::dynamic_pointer_cast<FactoryPop>(pop)->moneyBoard, "mc");
    EXPECT_EQ(text(board, "moneyText"), utilities::MoneyUtils::convertToOriginalUnitFormat(pro().money()));
    EXPECT_EQ(text(board, "rainbowStoneText"), std::to_string(pro().rainbowStone()));
}

// Below the top rank the current panel stands left of the arrow and the next panel; at the top rank
// the max board shows and the current panel moves right.
TEST_F(UpgradeRowTest, TextsAndPanelsBelowAndAtTheTopRank) {
    putSheep(4);
    setWorkshop(31, 99, 1);
    setWorkshop(34, 100, 4);
    open<FactoryPop>();
    auto below = workshopRow(31);
    EXPECT_EQ(below->nameText->text(), "Sock Workshop");
    EXPECT_EQ(clip(below->icon, "mc")->currentLabel(), "socks");
    EXPECT_EQ(clip(below->rankIcon, "num")->currentFrame(), 99);
    EXPECT_EQ(clip(below->rankIcon, "frame")->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(below->currentRankInfo->x(), FactoryListContent::LEFT_FRAME_X);
    EXPECT_TRUE(below->nextRankInfo->visible());
    EXPECT_TRUE(below->arrowIcon->visible());
    EXPECT_EQ(below->arrowIcon->currentLabel(), "rankup");
    EXPECT_FALSE(below->rankMaxBoard->visible());
    EXPECT_EQ(clip(clip(below->currentRankInfo, "rank"), "num")->currentFrame(), 99);
    EXPECT_EQ(clip(clip(below->nextRankInfo, "rank"), "num")->currentFrame(), 100);
    const double now = pro().factorySalesPerDay(31, 99, 1);
    ASSERT_GT(now, 0);
    EXPECT_EQ(text(clip(below->currentRankInfo, "sales"), "priceText"),
              utilities::MoneyUtils::convertToOriginalUnitFormat(now));
    EXPECT_EQ(text(clip(below->nextRankInfo, "sales"), "priceText"),
              utilities::MoneyUtils::convertToOriginalUnitFormat(pro().factorySalesPerDay(31, 100, 1)));
    EXPECT_FALSE(below->currentRankInfo->getChildByName("percentageText")->visible());
    EXPECT_EQ(text(below->rankUpButton, "priceText"),
              utilities::MoneyUtils::convertToOriginalUnitFormat(rankPrice(31, 100)));
    EXPECT_EQ(text(below->gradeUpButton, "countText"), "Upg. #1");
    EXPECT_EQ(text(below->gradeUpButton, "priceText"), std::to_string(static_cast<int>(gradeStones(31, 2))));
    EXPECT_EQ(clip(below->gradeUpButton, "rateNumber")->currentFrame(), 3);
    // The current sales group is centred on its panel.
    auto sales = clip(below->currentRankInfo, "sales");
    EXPECT_NEAR(sales->x(), -sales->width() / 2, 1e-9);

    auto top = workshopRow(34);
    EXPECT_EQ(clip(top->icon, "mc")->currentLabel(), "sweater");
    EXPECT_EQ(clip(top->rankIcon, "num")->currentFrame(), 100);
    EXPECT_EQ(clip(top->rankIcon, "frame")->currentFrame(), 4);
    EXPECT_TRUE(top->rankMaxBoard->visible());
    EXPECT_DOUBLE_EQ(top->currentRankInfo->x(), FactoryListContent::RIGHT_FRAME_X);
    EXPECT_FALSE(top->nextRankInfo->visible());
    EXPECT_FALSE(top->arrowIcon->visible());
    EXPECT_EQ(text(top->gradeUpButton, "countText"), "Upg. #4");
}

// A landmark shows its bonus without the base 1 as a whole percent, cut; its icon and rank-icon look
// follow its grade.
TEST_F(UpgradeRowTest, LandmarkRowsShowTheirBonusAndGradeLook) {
    setLandmark(51, 1, 1);
    setLandmark(53, 50, 2);
    open<FactoryAndDecorationPop>();
    auto made = std::dynamic_pointer_cast<FactoryAndDecorationPop>(pop);
    auto first = row(*made->decorationList(), 51);
    EXPECT_EQ(clip(first->icon, "mc")->currentLabel(), "signboard_1");
    EXPECT_EQ(clip(first->rankIcon, "frame")->currentFrame(), 1);
    EXPECT_EQ(clip(first->gradeUpButton, "rateNumber")->currentFrame(), 2);
    const auto& facility = *main->master->facility;
    EXPECT_EQ(text(first->currentRankInfo, "percentageText"), UpgradeText::percentage(facility.rate(51, 1, 1, true)));
    EXPECT_EQ(text(first->nextRankInfo, "percentageText"), UpgradeText::percentage(facility.rate(51, 2, 1, true)));
    EXPECT_FALSE(clip(first->currentRankInfo, "sales")->visible());
    // 0.02 of the table at rank 1 reads 2%.
    EXPECT_EQ(text(first->currentRankInfo, "percentageText"), "2%UP");

    auto top = row(*made->decorationList(), 53);
    EXPECT_EQ(clip(top->icon, "mc")->currentLabel(), "silo_2");
    EXPECT_EQ(clip(top->rankIcon, "frame")->currentFrame(), 5);
    EXPECT_EQ(top->rankUpButton->currentLabel(), "max");
    EXPECT_EQ(top->gradeUpButton->currentLabel(), "max");
    EXPECT_TRUE(top->rankMaxBoard->visible());
}

TEST(UpgradeTextTest, PercentagesAreTheTrueWholePercentCut) {
    const struct {
        double rate;
        const char* text;
    } cases[] = {{0.29, "29%UP"}, {0.57, "57%UP"}, {0.58, "58%UP"}, {1.15, "115%UP"}, {0.025, "2%UP"},
                 {0.999, "99%UP"}, {0.0, "0%UP"},  {1.0, "100%UP"},  {0.0299999, "2%UP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(UpgradeText::percentage(c.rate), c.text);
    }
    // Every landmark rate of the shipped table at every rank shows its own whole percent.
    for (int hundredths = 0; hundredths <= 500; ++hundredths) {
        const double rate = hundredths / 100.0;
        EXPECT_EQ(UpgradeText::percentage(rate), std::to_string(hundredths) + "%UP") << rate;
    }
}

// Levels out of range never reach the rows: the player state refuses them and the rows show the
// capped look of the levels held; nothing crashes and no button goes live that cannot be paid.
TEST_F(UpgradeRowTest, BadSavedLevelsShowACappedOrFirstLook) {
    setWorkshop(35, 100, 1);
    setWorkshop(36, 7, 5);
    EXPECT_FALSE(pro().facilities().setFactory(35, 250, 0));
    EXPECT_FALSE(pro().facilities().setFactory(36, 7, 12));
    setMoney(1e40);
    setStones(9999);
    platform::Log::clearHistory();
    open<FactoryPop>();
    auto zero = workshopRow(35);
    EXPECT_TRUE(zero->isMaxRank);
    EXPECT_EQ(zero->rankUpButton->currentLabel(), "max");
    EXPECT_EQ(clip(zero->rankIcon, "num")->currentFrame(), 100);
    EXPECT_EQ(clip(zero->rankIcon, "frame")->currentFrame(), 1);
    EXPECT_EQ(text(zero->gradeUpButton, "countText"), "Upg. #1");
    auto high = workshopRow(36);
    EXPECT_TRUE(high->isMaxGrade);
    EXPECT_EQ(high->gradeUpButton->currentLabel(), "max");
    EXPECT_EQ(clip(high->rankIcon, "frame")->currentFrame(), 5);
    step(12);
    pro().addMoney(1);
    step(12);
}

// A facility the master tables do not know: no name, the icon as the art left it, both buttons dead
// whatever the player holds, one log line per fault however often the row refreshes.
TEST_F(UpgradeRowTest, AFacilityWithoutMasterDataStaysDead) {
    setMoney(1e40);
    setStones(9999);
    platform::Log::clearHistory();
    auto unknown = std::make_shared<FactoryListContent>(*main->services());
    const std::string iconBefore = clip(unknown->icon, "mc")->currentLabel();
    unknown->initialize(40);
    for (int i = 0; i < 3; ++i) unknown->refresh();
    EXPECT_EQ(unknown->nameText->text(), "");
    EXPECT_EQ(clip(unknown->icon, "mc")->currentLabel(), iconBefore);
    EXPECT_EQ(unknown->rankUpButton->currentLabel(), "disable");
    EXPECT_EQ(unknown->gradeUpButton->currentLabel(), "disable");
    EXPECT_FALSE(unknown->rankUpButton->mouseEnabled());
    EXPECT_FALSE(unknown->gradeUpButton->mouseEnabled());
    EXPECT_EQ(logCount("facility 40 has no name"), 1u);
    EXPECT_EQ(logCount("facility 40 has no icon frame"), 1u);
    EXPECT_EQ(logCount("facility 40 has no rank-up price"), 1u);
    unknown->dispose();
}

}  // namespace
}  // namespace tovinka::testing
