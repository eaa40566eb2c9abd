/*
 * Shows the selected tool with its stock, charge timer and charge button. The changeTo methods
 * select a tool and set its whole look from the player's stock, and refresh then keeps that look
 * in step as the stock changes. The current frame label doubles as state: canUse and refresh read
 * it back to tell charged from empty. The canNotUse flag overrides all of this and is applied
 * after the normal look.
 */
#include "scenes/CaptureGame/FooterItem.h"

#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::CaptureGame {

FooterItem::FooterItem(Pro& player) : pro(player) {
    setName("FooterItem");
    platform::ArtLibrary::instance().buildInto(*this, "FooterItem");
    chargeButton = Common::ArtPart::clip(this, "chargeButton", name());
    stockIcon = Common::ArtPart::clip(this, "stockIcon", name());
    chargeTimer = Common::ArtPart::clip(this, "chargeTimer", name());
    notStockLabel = Common::ArtPart::clip(this, "notStockLabel", name());
    canNotUseLabel = Common::ArtPart::clip(this, "canNotUseLabel", name());
}


// The part itself must exist, as it is used unchecked; a missing text is logged and returned as
// null.
platform::TextField* FooterItem::textOf(const std::shared_ptr<platform::MovieClip>& part) const {
    auto* field = dynamic_cast<platform::TextField*>(part->getChildByName("text").get());
    if (!field) platform::Log::write(name() + ": no text in \"" + part->name() + "\"");
    return field;
}

// Usable means one of the three ready labels is showing. On "ami_empty", "toami_empty" or any
// other label the answer is no, whatever the stock says.
bool FooterItem::canUse() const {
    if (canNotUse) return false;
    const std::string label = currentLabel();
    return label == "ami_charged" || label == "toami_charged" || label == AMI_INFINITY;
}

void FooterItem::changeToAmi() {
    selectedItemName = AMI;
    notStockLabel->setVisible(false);
    if (pro.amiStock() > 0) {
        gotoAndStop("ami_charged");
        chargeTimer->setVisible(false);
        hideChargeButton();
    } else {
        gotoAndStop("ami_empty");
        chargeTimer->setVisible(true);
        showChargeButtonFace(AMI);
    }
    // Must follow the branches above, which may have shown the timer and the charge button that a
    // blocked tool has to hide.
    applyCanNotUse();
}

void FooterItem::changeToToami() {
    selectedItemName = TOAMI;
    chargeTimer->setVisible(false);
    if (pro.toamiStock() > 0) {
        gotoAndStop("toami_charged");
        notStockLabel->setVisible(false);
        hideChargeButton();
    } else {
        gotoAndStop("toami_empty");
        notStockLabel->setVisible(true);
        showChargeButtonFace(TOAMI);
    }
    applyCanNotUse();
}

// Needs no stock check, so there is no empty look, timer or charge button.
void FooterItem::changeToAmiInfinity() {
    selectedItemName = AMI_INFINITY;
    gotoAndStop(AMI_INFINITY);
    chargeTimer->setVisible(false);
    notStockLabel->setVisible(false);
    hideChargeButton();
    applyCanNotUse();
}

void FooterItem::applyCanNotUse() {
    canNotUseLabel->setVisible(canNotUse);
    if (!canNotUse) return;
    if (selectedItemName == AMI) chargeTimer->setVisible(false);
    if (selectedItemName == TOAMI) notStockLabel->setVisible(false);
    hideChargeButton();
}

// Changes frames when the stock crosses zero, not on each call, so a running animation is not
// restarted. The stock number is rewritten each time. Nothing but the blocked label and button is
// touched while the endless net is selected.
void FooterItem::refresh(bool guardChange) {
    if (selectedItemName == AMI) {
        const bool empty = currentLabel() == "ami_empty";
        // guardChange holds back the switch from empty to charged alone; running out still shows
        // at once, and so does the new stock number.
        if (pro.amiStock() > 0 && empty && !guardChange) {
            gotoAndStop("ami_charged");
            hideTimer();
            hideChargeButton();
        } else if (pro.amiStock() == 0 && !empty) {
            gotoAndStop("ami_empty");
            chargeTimer->setVisible(true);
            showChargeButtonFace(AMI);
        }
        if (auto* stock = textOf(stockIcon)) stock->setText(std::to_string(pro.amiStock()));
        // The label is read again because the branch above may have just changed it, so a net that
        // has run out gets its time in this same call.
        if (currentLabel() == "ami_empty") {
            if (auto* timer = textOf(chargeTimer)) {
                timer->setText(utilities::Utils::sec2HMS(pro.amiChargeRemainingSec(), ":", false));
            }
        }
    } else if (selectedItemName == TOAMI) {
        // For this tool the visible notStockLabel stands for the empty state, where the hand net
        // uses its frame label.
        if (pro.toamiStock() > 0 && notStockLabel->visible()) {
            gotoAndStop("toami_charged");
            notStockLabel->setVisible(false);
            hideChargeButton();
        } else if (pro.toamiStock() == 0 && !notStockLabel->visible()) {
            gotoAndStop("toami_empty");
            notStockLabel->setVisible(true);
            showChargeButtonFace(TOAMI);
        }
        if (auto* stock = textOf(stockIcon)) stock->setText(std::to_string(pro.toamiStock()));
    }
    canNotUseLabel->setVisible(canNotUse);
    // Repeated at the end because a change to empty above may have shown the button again.
    if (canNotUse) hideChargeButton();
}

void FooterItem::hideTimer() {
    chargeTimer->setVisible(false);
}

void FooterItem::showChargeButtonFace(const char* face) {
    // The face is chosen before the show animation starts. If the button has no "mc" child, it is
    // shown with the face it has.
    if (auto mc = chargeButton->getChildAs<platform::MovieClip>("mc")) mc->gotoAndStop(face);
    showChargeButton();
}

void FooterItem::showChargeButton() {
    enableTapObject(chargeButton.get());
    chargeButton->gotoAndPlay("show");
}

// Taps are cut off at once, even while the hide animation still plays. A button already at
// "hidden" is left alone, since playing "hide" again would make it reappear for a moment.
void FooterItem::hideChargeButton(bool now) {
    disableTapObject(chargeButton.get());
    if (now) {
        chargeButton->gotoAndStop("hidden");
    } else if (chargeButton->currentLabel() != "hidden") {
        chargeButton->gotoAndPlay("hide");
    }
}

void FooterItem::amiIconChargeAnimation() {
    gotoAndPlay("ami_charge");
}

// Sets the flag as well as the look, so later tool changes and refreshes keep the tool blocked.
void FooterItem::changeToCanNotUse() {
    canNotUse = true;
    canNotUseLabel->setVisible(true);
    chargeButton->gotoAndStop("hidden");
}

void FooterItem::dispose() {
    // Pending delays are dropped before the clip they belong to is torn down.
    delays.dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
