/*
 * Fills one reusable popup with the area on offer, takes the payment and leaves the outcome in
 * isUnlocked. The constructor binds the art and the two taps once; initialize then has to run
 * before each showing, as it sets the area and price and clears the last outcome. An OK tap pays,
 * records the area, saves and closes, while the close button only closes. Both taps end in
 * close(), so isUnlocked is what tells a purchase from a cancel.
 */
#include "scenes/CaptureAreaSelect/CaptureAreaUnlockPop.h"

#include <cmath>

#include "Pro.h"
#include "data/DebugManager.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/CaptureAreaSelect/AreaLook.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"
#include "system/MyClickManager.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::CaptureAreaSelect {

using platform::Log;

CaptureAreaUnlockPop::CaptureAreaUnlockPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(320);
    setY(560);
    landIcon = Common::ArtPart::clip(this, "landIcon", SYMBOL);
    okButton = Common::ArtPart::clip(this, "okButton", SYMBOL);
    closeButton = Common::ArtPart::clip(this, "closeButton", SYMBOL);
    // Hidden once here and not in initialize, so code that fills landIcon later has to leave these
    // three parts alone.
    for (const char* hidden : {"levelPlate", "showListButton", "completeIcon"}) {
        Common::ArtPart::clip(landIcon.get(), hidden, SYMBOL)->setVisible(false);
    }
    areaNoText = Common::RewardText::field(this, "areaNoText", SYMBOL);
    areaNameText = Common::RewardText::field(this, "areaNameText", SYMBOL);
    priceText = Common::RewardText::field(this, "priceText", SYMBOL);
    registerButtons({okButton, closeButton});
    services.clickManager.addEventListener(okButton, [this](platform::MouseEvent&) { tapOkButton(); });
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
}

void CaptureAreaUnlockPop::initialize(uint32_t area, uint32_t baseType, const std::string& name, uint32_t sheepNo1,
                                      uint32_t sheepNo2, double unlockPrice) {
    // Everything left from the previous area is overwritten. A stale isUnlocked would make
    // tapOkButton return at once and would report a purchase that did not happen.
    areaNo = area;
    price = unlockPrice;
    isUnlocked = false;
    // A missing price compares false: the area stays locked.
    setOkEnabled(services->pro.money() >= price);
    if (!isOkEnabled) {
        Log::write(logName() + ": area " + std::to_string(areaNo) + " costs " +
                   (std::isfinite(price) ? utilities::MoneyUtils::convertToOriginalUnitFormat(price) : "an unknown price") +
                   "; OK is disabled");
    }
    // Both frames are set explicitly: after area 21 has shown frame 2, the next ordinary area must
    // bring the popup back to frame 1.
    gotoAndStop(areaNo == SKY_ISLAND_AREA_NO ? 2 : 1);
    AreaLook::showLand(*landIcon, areaNo, baseType, sheepNo1, sheepNo2, services->master.sheep.get());
    if (areaNoText) areaNoText->setText(std::to_string(areaNo));
    if (areaNameText) areaNameText->setText(name);
    AreaLook::showPrice(priceText, price);
}

// The flag and the button's look change together. The frame alone does not stop a tap; tapOkButton
// relies on the flag.
void CaptureAreaUnlockPop::setOkEnabled(bool enabled) {
    isOkEnabled = enabled;
    okButton->gotoAndStop(enabled ? "enable" : "disable");
}

// The isUnlocked check stops a second tap during closing from paying twice. The money is tested
// again by subMoney because it may have changed since initialize: with a price of 300 and only 250
// left, nothing is unlocked, OK turns off and the popup stays open.
void CaptureAreaUnlockPop::tapOkButton() {
    if (!isOkEnabled || isUnlocked) return;
    Pro& pro = services->pro;
    // Paid first: an area is never added without its price taken.
    if (!pro.subMoney(price)) {
        Log::write(logName() + ": the money no longer covers area " + std::to_string(areaNo) + "; it stays locked");
        setOkEnabled(false);
        return;
    }
    playSE("BUTTON");
    pro.addUnlockedCaptureArea(areaNo);
    services->debug.addLogForCaptureAreaUnlock(areaNo);
    // Saved after both the payment and the new area are in the player state, so one save holds the
    // two together.
    pro.saveData();
    pro.sendEventForUnlockCaptureArea(areaNo);
    // Set before close(), so whoever handles the closing already finds the result.
    isUnlocked = true;
    close();
}

void CaptureAreaUnlockPop::tapCloseButton() {
    playSE("CANCEL");
    close();
}

// The tap handlers hold a raw pointer to this popup, so they are removed before the base class
// tears it down.
void CaptureAreaUnlockPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureAreaSelect
