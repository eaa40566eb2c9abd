#include "scenes/Common/RewardErrorPop.h"

#include "Main.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/RewardRoad.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common {

RewardErrorPop::RewardErrorPop() {
    platform::ArtLibrary::instance().buildInto(*this, "RewardErrorPop");
    setX(320);
    setY(560);
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    title = getChildAs<platform::MovieClip>("title");
    takeBackgrounds();
    registerButtons({closeButton});
    if (main && main->myClickManager) {
        main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) {
            RewardRoad::playSE("CANCEL");
            close();
        });
    }
}

void RewardErrorPop::setForNoAd() {
    if (title) title->gotoAndStop("no_ad");
}

void RewardErrorPop::setForFailed() {
    if (title) title->gotoAndStop("failed");
}

std::string RewardErrorPop::titleLabel() const {
    return title ? title->currentLabel() : "";
}

void RewardErrorPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
