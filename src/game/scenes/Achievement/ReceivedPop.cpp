/*
 * Shows the reward and holds the close button back until the reveal is over. initialize fills the
 * item, willAppear rewinds the icons, and didAppear starts the timed steps that end with
 * enableButtons. Those steps advance in playLoop, so without it the reveal would never reach the
 * point where the button comes alive.
 */
#include "scenes/Achievement/ReceivedPop.h"

#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "scenes/Achievement/AchievementListContent.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Achievement {

ReceivedPop::ReceivedPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "AchievementReceivedPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    topIcon = getChildAs<platform::MovieClip>("topIcon");
    rewardItem = getChildAs<platform::MovieClip>("rewardItem");
    getIcon = getChildAs<platform::MovieClip>("getIcon");
    registerButtons({closeButton});
    if (closeButton)
        services.clickManager.addEventListener(closeButton,
                                               [this](platform::MouseEvent&) { tapCloseButton(); });
}

void ReceivedPop::initialize(const std::string& rewardType, double rewardNum) {
    if (rewardItem) AchievementListContent::fillRewardItem(*rewardItem, rewardType, rewardNum);
}

void ReceivedPop::willAppear() {
    BasePopUp::willAppear();
    if (topIcon) topIcon->gotoAndStop("init");
    if (getIcon) getIcon->gotoAndStop("init");
}

void ReceivedPop::didAppear() {
    if (topIcon) topIcon->gotoAndPlay("show");
    auto badge = std::make_shared<lib::delay::Delay>(GET_ICON_DELAY_FRAMES, [this] {
        if (getIcon) getIcon->gotoAndPlay("show");
        playSE("GET");
    });
    // With the delays of 10 and 5 frames, the badge plays at frame 10 and the button comes alive
    // at 15, unless the popup is already closing.
    delays.add(badge->chain(CLOSE_DELAY_FRAMES, [this] {
        if (!shouldClose()) enableButtons();
    }));
}

void ReceivedPop::tapCloseButton() {
    // A second tap during closing must not reset the interstitial conditions again.
    if (shouldClose()) return;
    services->pro.adState().setFinishedFirstTimeInterstitial(true);
    services->pro.resetInterstitialCondition();
    close();
}

void ReceivedPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
}

void ReceivedPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    // The waiting steps hold this, so they go before the base is taken down.
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Achievement
