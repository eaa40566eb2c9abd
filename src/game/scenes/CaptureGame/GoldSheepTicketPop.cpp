#include "scenes/CaptureGame/GoldSheepTicketPop.h"

#include "Main.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureGame {

using platform::MovieClip;

GoldSheepTicketPop::GoldSheepTicketPop() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    background = getChildAs<MovieClip>("background");
    okButton = getChildAs<MovieClip>("okButton");
    cancelButton = getChildAs<MovieClip>("cancelButton");
    sheepCountText = Common::RewardText::field(this, "sheepCountText", logName());
    coinText = Common::RewardText::field(this, "coinText", logName());
    registerButtons({okButton, cancelButton});
    if (!main || !main->myClickManager) return;
    main->myClickManager->addEventListener(okButton, [this](platform::MouseEvent&) { answer(true); });
    main->myClickManager->addEventListener(cancelButton, [this](platform::MouseEvent&) { answer(false); });
}

void GoldSheepTicketPop::initialize(uint32_t sheepCount, double coin) {
    isUseGoldSheepTicket = false;
    Common::RewardText::setNumber(sheepCountText, sheepCount);
    Common::RewardText::setMoney(coinText, coin, 1.5, -5);
}

void GoldSheepTicketPop::answer(bool use) {
    // The buttons go dead with the close request, so a second tap in the same frame does nothing.
    if (!isShowing() || shouldClose()) return;
    playSE(use ? "BUTTON" : "CANCEL");
    isUseGoldSheepTicket = use;
    close();
}

void GoldSheepTicketPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
