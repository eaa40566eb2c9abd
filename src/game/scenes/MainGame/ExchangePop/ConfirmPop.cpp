#include "scenes/MainGame/ExchangePop/ConfirmPop.h"

#include "Main.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/ExchangePop/ExchangeText.h"
#include "scenes/MainGame/FactoryPop/UpgradeText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::ExchangePop {

using platform::MovieClip;
using platform::TextField;

ConfirmPop::ConfirmPop() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    background = getChildAs<MovieClip>("background");
    targetIcon = getChildAs<MovieClip>("targetIcon");
    exchangeButton = getChildAs<MovieClip>("exchangeButton");
    cancelButton = getChildAs<MovieClip>("cancelButton");
    messageText = getChildAs<TextField>("messageText").get();
    rainbowStoneText = getChildAs<TextField>("rainbowStoneText").get();
    targetText = getChildAs<TextField>("targetText").get();
    if (!main || !main->myClickManager) return;
    main->myClickManager->addEventListener(exchangeButton, [this](platform::MouseEvent&) {
        if (!isShowing() || shouldClose()) return;
        playSE("BUTTON");
        didTapExchangeButton = true;
        close();
    });
    main->myClickManager->addEventListener(cancelButton, [this](platform::MouseEvent&) {
        if (!isShowing() || shouldClose()) return;
        playSE("CANCEL");
        close();
    });
}

void ConfirmPop::initialize(const std::string& key, uint32_t stones, double amount) {
    didTapExchangeButton = false;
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
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::ExchangePop
