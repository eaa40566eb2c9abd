/*
 * Shows a notice popup at a fixed position, whose close button plays a sound and closes it. The
 * constructor registers the tap, and dispose removes it before the base class cleans up, because
 * the handler holds a plain pointer to this popup.
 */
#include "scenes/CaptureAreaSelect/CapacityOverPop.h"

#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureAreaSelect {

CapacityOverPop::CapacityOverPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(320);
    setY(560);
    closeButton = Common::ArtPart::clip(this, "closeButton", SYMBOL);
    registerButtons({closeButton});
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
}

void CapacityOverPop::tapCloseButton() {
    playSE("BUTTON");
    close();
}

void CapacityOverPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureAreaSelect
