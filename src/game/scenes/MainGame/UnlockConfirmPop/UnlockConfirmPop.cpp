/*
 * Fills and runs a popup that asks the player to confirm paying for a facility's level. initialize
 * looks up the price and the texts and ends with the money check; the same check then runs as the
 * callback registered with Pro from willAppear to willDisappear. Its result, canUnlock, decides
 * both the look of the unlock button and whether a tap on it counts. A tap that counts records the
 * answer in isTapUnlockButton before it closes the popup.
 */
#include "scenes/MainGame/UnlockConfirmPop/UnlockConfirmPop.h"

#include "Pro.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "lib/delay/Delay.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::UnlockConfirmPop {

using Common::RewardText;

UnlockConfirmPop::UnlockConfirmPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "UnlockConfirmPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    background = getChildAs<platform::MovieClip>("background");
    cancelButton = getChildAs<platform::MovieClip>("cancelButton");
    unlockButton = getChildAs<platform::MovieClip>("unlockButton");
    moneyBoard = getChildAs<platform::MovieClip>("moneyBoard");
    mainImage = getChildAs<platform::MovieClip>("mainImage");
    infoPanel = getChildAs<platform::MovieClip>("infoPanel");
    registerButtons({cancelButton, unlockButton});
    auto& taps = services.clickManager;
    taps.addEventListener(cancelButton, [this](platform::MouseEvent&) { tapCancelButton(); });
    taps.addEventListener(unlockButton, [this](platform::MouseEvent&) { tapUnlockButton(); });
}

// The order matters: price and isUnlock are set first, because the texts and the money check at
// the end read them.
void UnlockConfirmPop::initialize(uint32_t no, int32_t level) {
    facilityNo = no;
    newLevel = level;
    isTapUnlockButton = false;
    // Level 1 is the first purchase of a facility; any other level is an extension and picks the
    // other texts and frame labels.
    isUnlock = level == 1;
    const data::Master::Master& master = services->master;
    price = master.price ? master.price->unlockPrice(no, level) : 0;
    const data::Master::FacilityMaster* facilities = master.facility.get();
    const std::string code = facilities ? facilities->code(no) : "";
    if (auto* name = RewardText::field(this, "facilityNameText", logName())) {
        name->setText(facilities ? facilities->name(no) : "");
    }
    // Facility numbers from SOCKS_FACTORY up are workshops, all lower ones pastures.
    const bool workshop = no >= data::Master::Master::SOCKS_FACTORY;
    // The panel goes to its frame before its children are looked up, since the product icon and
    // the capacity texts are sought on the frame it then shows.
    if (infoPanel) infoPanel->gotoAndStop(workshop ? "factory" : "area");
    if (workshop) {
        if (mainImage) mainImage->gotoAndStop(code);
        auto icon = infoPanel ? infoPanel->getChildAs<platform::MovieClip>("afterProductIcon") : nullptr;
        if (icon && facilities) icon->gotoAndStop(facilities->productCode(no));
    } else {
        const double now = services->pro.totalSheepCapacity();
        // The gain of this level is added to today's total: with room for 20 sheep and a gain of
        // 10 the panel reads 20 and 30.
        const double added = facilities ? facilities->additionalCapacity(no, level) : 0;
        RewardText::setNumber(RewardText::field(infoPanel.get(), "beforeSheepNumText", logName()), now);
        RewardText::setNumber(RewardText::field(infoPanel.get(), "afterSheepNumText", logName()), now + added);
        if (auto* comment = RewardText::field(infoPanel.get(), "commentText", logName())) {
            comment->setText(isUnlock ? "Unlock a new pasture?" : "Expand your farm?");
        }
        // A pasture's first level uses the bare code as its label, an extension the code with
        // "_extend".
        if (mainImage) mainImage->gotoAndStop(isUnlock ? code : code + "_extend");
    }
    if (unlockButton) {
        RewardText::setMoney(RewardText::field(unlockButton.get(), "priceText", logName()), price, 0,
                             PRICE_DECIMAL_SIZE);
    }
    // Run once by hand, so that canUnlock, the board and the button fit the new price without
    // waiting for a change of money.
    moneyAndStoneChangedCallback();
}

void UnlockConfirmPop::moneyAndStoneChangedCallback() {
    const double money = services->pro.money();
    // A price the table does not hold (NaN) is never covered.
    canUnlock = money >= price;
    auto boardMc = moneyBoard ? moneyBoard->getChildAs<platform::MovieClip>("mc") : nullptr;
    RewardText::setMoney(RewardText::field(boardMc.get(), "moneyText", logName()), money, 0, MONEY_DECIMAL_SIZE);
    auto frame = unlockButton ? unlockButton->getChildAs<platform::MovieClip>("frame") : nullptr;
    // The label joins two independent choices, giving four frames: an extension priced 500 shows
    // "extend_enable" with 500 in hand and "extend_disable" with 499.
    if (frame) frame->gotoAndStop(std::string(isUnlock ? "unlock_" : "extend_") + (canUnlock ? "enable" : "disable"));
}

void UnlockConfirmPop::observe(bool on) {
    // Makes repeated calls harmless: dispose may follow willDisappear, and the callback is still
    // added and removed just once per showing.
    if (on == observing) return;
    Pro& p = services->pro;
    if (on)
        p.addMoneyAndRainbowStoneChangedCallbacks(this);
    else
        p.removeMoneyAndRainbowStoneChangedCallbacks(this);
    observing = on;
}

void UnlockConfirmPop::willAppear() {
    BasePopUp::willAppear();
    observe(true);
    // Back to the first frame, as a reused popup may still stand where the last "hide" left the
    // board.
    if (moneyBoard) moneyBoard->gotoAndStop(1);
    delays.add(std::make_shared<lib::delay::Delay>(MONEY_BOARD_DELAY, [this] {
        if (moneyBoard) moneyBoard->gotoAndPlay("show");
    }));
}

void UnlockConfirmPop::willDisappear() {
    BasePopUp::willDisappear();
    observe(false);
    if (moneyBoard) moneyBoard->gotoAndPlay("hide");
}

void UnlockConfirmPop::playLoop() {
    BasePopUp::playLoop();
    // The money board's delay advances here; without this call "show" would not be played.
    delays.playLoop();
}

void UnlockConfirmPop::tapCancelButton() {
    // A late cancel must not clear a confirmation while the popup is already closing.
    if (needClose) return;
    playSE("CANCEL");
    isTapUnlockButton = false;
    close();
}

void UnlockConfirmPop::tapUnlockButton() {
    if (needClose || !canUnlock) return;
    playSE("BUTTON");
    // Set before close, so that whatever the closing triggers already finds the answer.
    isTapUnlockButton = true;
    close();
}

void UnlockConfirmPop::dispose() {
    // Pro was handed a plain this pointer, so the callback has to go even when the popup is
    // disposed of while showing.
    observe(false);
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::UnlockConfirmPop
