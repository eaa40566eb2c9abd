/*
 * Asks the player to confirm an exchange and records the answer without carrying the exchange out.
 * initialize clears the answer and fills in the texts for one offer; the exchange button then sets
 * didTapExchangeButton and closes, while cancel only closes. After closing, that flag is what
 * tells the two apart.
 */
#include "scenes/MainGame/ExchangePop/ConfirmPop.h"

#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/ExchangePop/ExchangeText.h"
#include "scenes/MainGame/FactoryPop/UpgradeText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::ExchangePop {

using platform::MovieClip;
using platform::TextField;

ConfirmPop::ConfirmPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    background = getChildAs<MovieClip>("background");
    targetIcon = getChildAs<MovieClip>("targetIcon");
    exchangeButton = getChildAs<MovieClip>("exchangeButton");
    cancelButton = getChildAs<MovieClip>("cancelButton");
    messageText = getChildAs<TextField>("messageText").get();
    rainbowStoneText = getChildAs<TextField>("rainbowStoneText").get();
    targetText = getChildAs<TextField>("targetText").get();
    services.clickManager.addEventListener(exchangeButton, [this](platform::MouseEvent&) {
        // Once either button has started the closing, further taps are ignored, so an exchange tap
        // cannot turn a cancel into a yes.
        if (!isShowing() || shouldClose()) return;
        playSE("BUTTON");
        // Set before close, so the answer already stands when the closing begins.
        didTapExchangeButton = true;
        close();
    });
    services.clickManager.addEventListener(cancelButton, [this](platform::MouseEvent&) {
        if (!isShowing() || shouldClose()) return;
        playSE("CANCEL");
        close();
    });
}

void ConfirmPop::initialize(const std::string& key, uint32_t stones, double amount) {
    // Without this, a yes from an earlier showing would survive a cancel.
    didTapExchangeButton = false;
    // Any key other than "money" takes the net branch for the message, the icon and the amount.
    const bool money = key == "money";
    if (messageText) messageText->setText(money ? MONEY_MESSAGE : TOAMI_MESSAGE);
    if (targetIcon) targetIcon->gotoAndStop(money ? "money" : "toami");
    if (money) {
        FactoryPop::UpgradeText::setMoney(targetText, amount, 0.5, -2, platform::TextFieldAutoSize::Center);
    } else {
        ExchangeText::set(targetText, ExchangeText::nets(amount), 0.5);
    }
    ExchangeText::set(rainbowStoneText, ExchangeText::stones(stones), 1);
}

void ConfirmPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::ExchangePop
