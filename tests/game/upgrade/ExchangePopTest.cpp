/*
 * Drives a popup that trades 50 rainbow stones for coins or for three nets by tapping its buttons,
 * then checks the player's stones, money and nets. Two presenters are involved: the fixture's
 * provider holds the exchange popup, whose own presenter shows the confirmation and, after a
 * completed trade, the result. Stones and peak sales must be set before openExchange, because the
 * offers are worked out during initialize. The helpers then step frames until the child popup
 * rests or has gone, and several checks depend on that timing.
 */
#include <gtest/gtest.h>

#include "game/upgrade/UpgradeFixture.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/MainGame/ExchangePop/ConfirmPop.h"
#include "scenes/MainGame/ExchangePop/ExchangePop.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::ExchangePop::ConfirmPop;
using scenes::MainGame::ExchangePop::ExchangePop;

// The exchange popup shown on the test's presenter as the upgrade popups show it.
class ExchangePopTest : public UpgradeFixture {
protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        // A peak of 1000 makes the money offer 15000 coins, the figure the tests below expect.
        pro().sales().setPeakSalesPerDay(1000);
        exchange = std::make_shared<ExchangePop>(*main->services());
        // Replaces the loop set by UpgradeFixture, which plays only the popup held in pop; that
        // pointer stays null here. The game manager still runs before the popup, as in the base
        // loop.
        popLoop = [this] {
            main->gameManager->playLoop(false);
            exchange->playLoop();
        };
        disposeLoop = [this] { exchange->dispose(); };
    }
    void openExchange() {
        exchange->initialize();
        provider->show(exchange, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        untilShown();
    }
    std::string field(const std::shared_ptr<platform::MovieClip>& in, const std::string& name) { return text(in, name); }
    // Plays until the exchange popup's own presenter rests, or has nothing left.
    void untilChildRests() {
        for (int i = 0; i < 80; ++i) {
            auto* anim = exchange->presenter().currentAnimation().get();
            if (!anim || anim->currentLabel() == "stop") return;
            step();
        }
        // FAIL returns from this helper only, so the calling test carries on with its next
        // statement.
        FAIL() << "the child popup did not come to rest";
    }
    void untilChildGone() {
        for (int i = 0; i < 80 && exchange->presenter().isShowingPopup(); ++i) step();
        ASSERT_FALSE(exchange->presenter().isShowingPopup());
    }
    // Answers the confirmation and returns as soon as it is no longer the current popup. After a
    // yes the result popup may then be current and still moving, so callers follow with
    // untilChildRests or untilChildGone as they need.
    void confirm(const std::shared_ptr<platform::MovieClip>& offer, bool yes) {
        tapOn(offer);
        untilChildRests();
        ASSERT_NE(exchange->confirmPop(), nullptr);
        tapOn(yes ? exchange->confirmPop()->exchangeButton : exchange->confirmPop()->cancelButton);
        for (int i = 0; i < 80 && exchange->presenter().currentPopup().get() ==
                                     static_cast<lib::PopUp::IFPopUp*>(exchange->confirmPop().get());
             ++i)
            step();
    }

    std::shared_ptr<ExchangePop> exchange;
};

// Both offers cost 50 stones, so 49 and 50 stand on either side of the edge. The popup is
// initialized again for each case without being shown, so initialize itself has to set the buttons
// in both directions.
TEST_F(ExchangePopTest, OffersAreLiveWhenTheStonesCoverThem) {
    const struct {
        uint32_t stones;
        const char* label;
    } cases[] = {{0, "disable"}, {49, "disable"}, {50, "enable"}, {51, "enable"}, {9999, "enable"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stones);
        setStones(c.stones);
        exchange->initialize();
        for (const auto& button : {exchange->moneyExchangeButton, exchange->toamiExchangeButton}) {
            EXPECT_EQ(button->currentLabel(), c.label);
            EXPECT_EQ(button->mouseEnabled(), std::string(c.label) == "enable");
        }
    }
}

// The offers state what is paid and what is received; the confirmations ask for the trade the player
// makes: stones for coins, stones for nets.
TEST_F(ExchangePopTest, TextsStateTheTradeThePlayerMakes) {
    setStones(120);
    openExchange();
    EXPECT_EQ(text(exchange, "moneyStoneText"), "50 stones");
    EXPECT_EQ(text(exchange, "targetMoneyText"), utilities::MoneyUtils::convertToOriginalUnitFormat(15000));
    EXPECT_EQ(text(exchange, "toamiStoneText"), "50 stones");
    EXPECT_EQ(text(exchange, "targetToamiText"), "3 nets");
    tapOn(exchange->moneyExchangeButton);
    auto c = exchange->confirmPop();
    ASSERT_NE(c, nullptr);
    // These checks run before the confirmation has come to rest, so its texts and icon must be
    // filled in by the tap itself.
    EXPECT_EQ(exchange->selectedTarget, "money");
    EXPECT_EQ(c->messageText->text(), "Exchange rainbow stones for sheep coins?");
    EXPECT_EQ(c->targetIcon->currentLabel(), "money");
    EXPECT_EQ(c->targetText->text(), "15.00B");
    EXPECT_EQ(c->rainbowStoneText->text(), "50 stones");
    EXPECT_EQ(c->rainbowStoneText->defaultTextFormat().letterSpacing, 1);
    untilChildRests();
    tapOn(c->cancelButton);
    untilChildGone();
    tapOn(exchange->toamiExchangeButton);
    EXPECT_EQ(exchange->selectedTarget, "toami");
    // The pointer c still comes from the first offer, so these checks also require the second tap
    // to refill the same confirmation rather than make a new one.
    EXPECT_EQ(c->messageText->text(), "Exchange rainbow stones for parachute nets?");
    EXPECT_EQ(c->targetIcon->currentLabel(), "toami");
    EXPECT_EQ(c->targetText->text(), "3 nets");
    EXPECT_EQ(c->targetText->defaultTextFormat().letterSpacing, 0.5);
}

TEST_F(ExchangePopTest, CancellingTradesNothing) {
    // 60 stones cover the offer, so only the cancel can hold the trade back.
    setStones(60);
    const double money = pro().money();
    const uint32_t nets = pro().toamiStock();
    openExchange();
    confirm(exchange->moneyExchangeButton, false);
    untilChildGone();
    EXPECT_EQ(pro().rainbowStone(), 60u);
    EXPECT_DOUBLE_EQ(pro().money(), money);
    EXPECT_EQ(pro().toamiStock(), nets);
    EXPECT_EQ(exchange->resultPop(), nullptr);
}

// A money trade grants the amount read when the popup opened, even after the peak sales changed;
// with exactly 50 stones both offers go dead once the result begins to close.
TEST_F(ExchangePopTest, AMoneyTradeGrantsTheAmountShownAtOpening) {
    setStones(50);
    setMoney(100);
    openExchange();
    pro().sales().setPeakSalesPerDay(5000);
    confirm(exchange->moneyExchangeButton, true);
    EXPECT_EQ(pro().rainbowStone(), 0u);
    EXPECT_DOUBLE_EQ(pro().money(), 100 + 15000);
    ASSERT_NE(exchange->resultPop(), nullptr);
    EXPECT_EQ(exchange->resultPop()->mode, "money");
    untilChildRests();
    // The stones are already at 0 here, yet the offer still reads as live: the buttons are
    // refreshed when the result starts closing, not when the trade is made.
    EXPECT_EQ(exchange->moneyExchangeButton->currentLabel(), "enable");
    exchange->resultPop()->close();
    step();
    EXPECT_EQ(exchange->moneyExchangeButton->currentLabel(), "disable");
    EXPECT_EQ(exchange->toamiExchangeButton->currentLabel(), "disable");
    untilChildGone();
}

// Nets are capped at 99 held.
TEST_F(ExchangePopTest, ANetTradeAddsThreeNetsUpToTheCap) {
    const struct {
        uint32_t held, after;
    } cases[] = {{0, 3}, {96, 99}, {97, 99}, {98, 99}, {99, 99}};
    // One popup object goes through all five rounds. The cap shows at 97, where 97 + 3 would be
    // 100 but 99 are held; at 99 the stones are still spent and no net is added.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        setStones(50);
        while (pro().toamiStock() > 0) pro().toamiUsed();
        pro().addToamiStock(c.held);
        openExchange();
        confirm(exchange->toamiExchangeButton, true);
        EXPECT_EQ(pro().toamiStock(), c.after);
        EXPECT_EQ(pro().rainbowStone(), 0u);
        ASSERT_NE(exchange->resultPop(), nullptr);
        EXPECT_EQ(exchange->resultPop()->mode, "toami");
        untilChildRests();
        exchange->resultPop()->close();
        untilChildGone();
        // The popup must have left the provider before the next round shows the same object again.
        exchange->close();
        for (int i = 0; i < 60 && provider->isShowingPopup(); ++i) step();
    }
}

// Stones spent elsewhere while the confirmation shows: nothing is granted, no result shows, and the
// offers go dead.
TEST_F(ExchangePopTest, ATradeTheStonesNoLongerCoverGrantsNothing) {
    setStones(55);
    setMoney(10);
    openExchange();
    tapOn(exchange->moneyExchangeButton);
    untilChildRests();
    // 55 stones cover the price when the offer is tapped; taking 20 leaves 35, below 50, so the
    // check made at the exchange button has to refuse.
    pro().subRainbowStone(20);
    // Clearing the log first makes the count of one below belong to this refused trade alone.
    platform::Log::clearHistory();
    tapOn(exchange->confirmPop()->exchangeButton);
    untilChildGone();
    EXPECT_EQ(pro().rainbowStone(), 35u);
    EXPECT_DOUBLE_EQ(pro().money(), 10);
    EXPECT_EQ(exchange->resultPop(), nullptr);
    EXPECT_EQ(logCount("no longer cover the money offer"), 1u);
    EXPECT_EQ(exchange->moneyExchangeButton->currentLabel(), "disable");
}

}  // namespace
}  // namespace tovinka::testing
