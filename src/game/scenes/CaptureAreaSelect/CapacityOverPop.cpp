#include "scenes/CaptureAreaSelect/CapacityOverPop.h"

#include "Main.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureAreaSelect {

CapacityOverPop::CapacityOverPop() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(320);
    setY(560);
    closeButton = Common::ArtPart::clip(this, "closeButton", SYMBOL);
    registerButtons({closeButton});
    if (main && main->myClickManager) {
        main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    }
}

void CapacityOverPop::tapCloseButton() {
    playSE("BUTTON");
    close();
}

void CapacityOverPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureAreaSelect
