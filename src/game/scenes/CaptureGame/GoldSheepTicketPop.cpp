/*
 * Puts a yes-or-no question with two buttons that both end in answer(), which stores the choice
 * and then asks the base popup to close. The choice outlives the popup's disappearance so that the
 * owner can read it, and initialize() clears it, so it has to run before each showing.
 */
#include "scenes/CaptureGame/GoldSheepTicketPop.h"

#include "platform/display/Stage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureGame {

using platform::MovieClip;

GoldSheepTicketPop::GoldSheepTicketPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    background = getChildAs<MovieClip>("background");
    okButton = getChildAs<MovieClip>("okButton");
    cancelButton = getChildAs<MovieClip>("cancelButton");
    sheepCountText = Common::RewardText::field(this, "sheepCountText", logName());
    coinText = Common::RewardText::field(this, "coinText", logName());
    registerButtons({okButton, cancelButton});
    services.clickManager.addEventListener(okButton, [this](platform::MouseEvent&) { answer(true); });
    services.clickManager.addEventListener(cancelButton, [this](platform::MouseEvent&) { answer(false); });
}

void GoldSheepTicketPop::initialize(uint32_t sheepCount, double coin) {
    // A popup that is shown again would otherwise still hold the yes of its last showing.
    isUseGoldSheepTicket = false;
    Common::RewardText::setNumber(sheepCountText, sheepCount);
    Common::RewardText::setMoney(coinText, coin, 1.5, -5);
}

void GoldSheepTicketPop::answer(bool use) {
    // The buttons go dead with the close request, so a second tap in the same frame does nothing.
    if (!isShowing() || shouldClose()) return;
    playSE(use ? "BUTTON" : "CANCEL");
    // Stored before close(), so the choice is in place for whatever the close sets off.
    isUseGoldSheepTicket = use;
    close();
}

void GoldSheepTicketPop::dispose() {
    // The click handlers hold a bare this, so they are dropped before the base class tears down.
    services->clickManager.removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
