#include "scenes/Achievement/ReceivedPop.h"

#include "Main.h"
#include "Pro.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Achievement/AchievementListContent.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Achievement {

ReceivedPop::ReceivedPop() {
    platform::ArtLibrary::instance().buildInto(*this, "AchievementReceivedPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    topIcon = getChildAs<platform::MovieClip>("topIcon");
    rewardItem = getChildAs<platform::MovieClip>("rewardItem");
    getIcon = getChildAs<platform::MovieClip>("getIcon");
    registerButtons({closeButton});
    if (main && main->myClickManager && closeButton) {
        main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    }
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
        if (main && main->soundMaster) main->soundMaster->playSE("GET");
    });
    delays.add(badge->chain(CLOSE_DELAY_FRAMES, [this] {
        if (!shouldClose()) enableButtons();
    }));
}

void ReceivedPop::tapCloseButton() {
    if (shouldClose()) return;
    if (main && main->pro) {
        main->pro->adState().setFinishedFirstTimeInterstitial(true);
        main->pro->resetInterstitialCondition();
    }
    close();
}

void ReceivedPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
}

void ReceivedPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Achievement
