/*
 * A tap on an offer records its target and opens the confirm popup in this popup's own presenter.
 * Once that popup has gone, its flag decides whether trade() runs, and a trade that goes through
 * opens the result popup in the same presenter. Both child popups are built on first need and kept
 * for later taps. The rates read in initialize() are the ones shown, compared with the stones held
 * and charged, so initialize() has to run before the offers are used.
 */
#include "scenes/MainGame/ExchangePop/ExchangePop.h"

#include "Pro.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/MainGame/ExchangePop/ConfirmPop.h"
#include "scenes/MainGame/ExchangePop/ExchangeText.h"
#include "scenes/MainGame/FactoryPop/StageCentre.h"
#include "scenes/MainGame/FactoryPop/UpgradeText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::ExchangePop {

using lib::PopUp::PopUpType;
using platform::Log;
using platform::MovieClip;
using platform::TextField;

// The presenter is built on popUpLayer's raw pointer, so popUpLayer must stay declared before
// popUpProvider: members are initialised in declaration order.
ExchangePop::ExchangePop(const common::Services& services)
    : BasePopUp(services), popUpLayer(std::make_shared<MovieClip>()), popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    FactoryPop::StageCentre::place(*this, popUpLayer);
    background = getChildAs<MovieClip>("background");
    moneyExchangeButton = getChildAs<MovieClip>("moneyExchangeButton");
    toamiExchangeButton = getChildAs<MovieClip>("toamiExchangeButton");
    closeButton = getChildAs<MovieClip>("closeButton");
    // A successful trade does not refresh the buttons itself; they catch up with the reduced
    // stones through this callback when the result popup leaves.
    popUpProvider.willDisappearCallback = [this](lib::PopUp::IFPopUp&) { refresh(); };
    auto& taps = services.clickManager;
    taps.addEventListener(moneyExchangeButton, [this](platform::MouseEvent&) { tapOffer(TARGET_MONEY); });
    taps.addEventListener(toamiExchangeButton, [this](platform::MouseEvent&) { tapOffer(TARGET_TOAMI); });
    taps.addEventListener(closeButton, [this](platform::MouseEvent&) {
        if (!isLive()) return;
        playSE("CANCEL");
        close();
    });
}

ExchangePop::~ExchangePop() = default;

void ExchangePop::initialize() {
    // With no target chosen, trade() refuses, so nothing can be traded before an offer is tapped.
    selectedTarget.clear();
    const Pro& pro = services->pro;
    exchangeMoneyRate = pro.exchangeStoneToMoneyRate();
    exchangeToamiRate = pro.exchangeStoneToToamiRate();
    ExchangeText::set(getChildAs<TextField>("moneyStoneText").get(), ExchangeText::stones(exchangeMoneyRate[0]), 0.5);
    FactoryPop::UpgradeText::setMoney(getChildAs<TextField>("targetMoneyText").get(), exchangeMoneyRate[1], 0.5, -2,
                                      platform::TextFieldAutoSize::Center);
    ExchangeText::set(getChildAs<TextField>("toamiStoneText").get(), ExchangeText::stones(exchangeToamiRate[0]), 0.5);
    ExchangeText::set(getChildAs<TextField>("targetToamiText").get(), ExchangeText::nets(exchangeToamiRate[1]), 0.5);
    refresh();
}

void ExchangePop::setButton(const std::shared_ptr<MovieClip>& button, bool live) {
    if (!button) return;
    button->gotoAndStop(live ? "enable" : "disable");
    if (live) {
        enableTapObject(button.get());
    } else {
        disableTapObject(button.get());
    }
}

void ExchangePop::refresh() {
    const double stones = services->pro.rainbowStone();
    // Holding exactly the price is enough: at a price of 50, 50 stones enable the offer and 49
    // disable it.
    setButton(moneyExchangeButton, stones >= exchangeMoneyRate[0]);
    setButton(toamiExchangeButton, stones >= exchangeToamiRate[0]);
}

bool ExchangePop::isLive() const {
    return isShowing() && !shouldClose() && !popUpProvider.isShowingPopup();
}

void ExchangePop::tapOffer(const char* target) {
    if (!isLive()) return;
    playSE("BUTTON");
    selectedTarget = target;
    if (!confirm) confirm = std::make_shared<ConfirmPop>(*services);
    const bool money = selectedTarget == TARGET_MONEY;
    const auto& rate = money ? exchangeMoneyRate : exchangeToamiRate;
    // The confirm popup is reused, so it is filled again on each tap to match the offer just
    // chosen.
    confirm->initialize(money ? "money" : "rainbow_stone", static_cast<uint32_t>(rate[0]), rate[1]);
    popUpProvider.show(confirm, PopUpType::FADE_AND_UP_DOWN_QUICK, {.closed = [this](ConfirmPop&) { confirmDisappeared(); }});
}

bool ExchangePop::trade() {
    Pro& pro = services->pro;
    const bool money = selectedTarget == TARGET_MONEY;
    const auto& rate = money ? exchangeMoneyRate : exchangeToamiRate;
    // An unknown target would have picked the net rate above, so it is turned away before any
    // stones are touched.
    if (selectedTarget != TARGET_MONEY && selectedTarget != TARGET_TOAMI) return false;
    // This call is both the check and the payment. It comes before the grant, so a refused payment
    // gives nothing, even if the stones have dropped since the button was drawn.
    if (!pro.subRainbowStone(rate[0])) {
        Log::write(logName() + ": the stones no longer cover the " + selectedTarget + " offer; nothing traded");
        return false;
    }
    if (!result) result = std::make_shared<Common::RewardResultPop>(*services);
    if (money) {
        pro.addMoney(rate[1]);
        result->setForExchangeMoney(rate[1]);
    } else {
        // Stock and result text cut the amount to whole nets alike: 3.7 adds 3 and shows 3.
        pro.addToamiStock(static_cast<int64_t>(rate[1]));
        result->setForExchangeToami(static_cast<uint32_t>(rate[1]));
    }
    return true;
}

void ExchangePop::confirmDisappeared() {
    if (!confirm->didTapExchangeButton) return;
    // The flag is cleared before trading because the same confirm popup serves the next tap; a
    // leftover true could turn a later cancel into a trade.
    confirm->didTapExchangeButton = false;
    if (trade()) {
        popUpProvider.show(result, PopUpType::FADE_AND_UP_DOWN);
    } else {
        // No result popup follows a refused trade, so the buttons are brought up to date here.
        refresh();
    }
}

void ExchangePop::playLoop() {
    BasePopUp::playLoop();
    popUpProvider.playLoop();
    if (confirm) confirm->playLoop();
    if (result) result->playLoop();
}

void ExchangePop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    popUpProvider.dispose();
    if (confirm) confirm->dispose();
    if (result) result->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::ExchangePop
