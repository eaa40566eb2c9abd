/*
 * Shows one of two error titles in a popup that the caller keeps and reuses. showOn creates it on
 * the first call, sets the title and hands it to the presenter; setForResult picks the title from
 * a result code instead.
 */
#include "scenes/Common/RewardErrorPop.h"

#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/RewardPop.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common {

RewardErrorPop::RewardErrorPop(const common::Services& services) : BackgroundPairPop(services) {
    platform::ArtLibrary::instance().buildInto(*this, "RewardErrorPop");
    setX(320);
    setY(560);
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    title = getChildAs<platform::MovieClip>("title");
    takeBackgrounds();
    registerButtons({closeButton});
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) {
        playSE("CANCEL");
        close();
    });
}

void RewardErrorPop::showOn(lib::PopUp::PopUpProvider& presenter, std::shared_ptr<RewardErrorPop>& pop,
                            bool noAd, const common::Services& services) {
    // The new popup is stored through the caller's reference, so later calls skip this block and
    // reuse the same instance with its close handler.
    if (!pop) {
        pop = std::make_shared<RewardErrorPop>(services);
        pop->useWhiteBackground();
    }
    // The title is set on every call because the kept popup still stands on the label of its last
    // showing.
    if (noAd) {
        pop->setForNoAd();
    } else {
        pop->setForFailed();
    }
    presenter.show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void RewardErrorPop::setForNoAd() {
    if (title) title->gotoAndStop("no_ad");
}

void RewardErrorPop::setForFailed() {
    if (title) title->gotoAndStop("failed");
}

// Only NO_AD gets its own title. Every other code, even UNDEFINED or VIDEO_FINISHED, falls to the
// failed title, so call this only once an offer is known to have failed.
void RewardErrorPop::setForResult(uint32_t rewardResult) {
    if (rewardResult == RewardPop::NO_AD) {
        setForNoAd();
    } else {
        setForFailed();
    }
}

std::string RewardErrorPop::titleLabel() const {
    return title ? title->currentLabel() : "";
}

void RewardErrorPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
