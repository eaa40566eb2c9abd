#include "scenes/Common/SettingsPop.h"

#include <algorithm>

#include "Main.h"
#include "Pro.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/SharePop.h"
#include "system/MyClickManager.h"
#include "system/MySqlLite.h"
#include "system/SysUtil.h"

namespace tovinka::scenes::Common {

using platform::Log;

SettingsPop::SettingsPop() : popUpLayer(std::make_shared<platform::MovieClip>()), popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, "SettingsPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    popUpLayer->setX(-x());
    popUpLayer->setY(-y());
    addChild(popUpLayer);
    bgmText = dynamic_cast<platform::TextField*>(getChildByName("bgmText").get());
    if (!bgmText) Log::write(logName() + ": no text field \"bgmText\" in the art");
    bgmLeftButton = getChildAs<platform::MovieClip>("bgmLeftButton");
    bgmRightButton = getChildAs<platform::MovieClip>("bgmRightButton");
    bgmLeftTapArea = getChildAs<platform::MovieClip>("bgmLeftTapArea");
    bgmRightTapArea = getChildAs<platform::MovieClip>("bgmRightTapArea");
    bgmSwitchButton = getChildAs<platform::MovieClip>("bgmSwitchButton");
    reviewButton = getChildAs<platform::MovieClip>("reviewButton");
    shareButton = getChildAs<platform::MovieClip>("shareButton");
    lineButton = getChildAs<platform::MovieClip>("lineButton");
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    hideObject(bgmLeftTapArea.get());
    hideObject(bgmRightTapArea.get());
    disableTapObject(bgmLeftButton.get());
    disableTapObject(bgmRightButton.get());
    registerButtons({bgmLeftTapArea, bgmRightTapArea, bgmSwitchButton, reviewButton, shareButton, lineButton,
                     closeButton});
    if (!main || !main->myClickManager) return;
    auto& taps = *main->myClickManager;
    taps.addEventListener(bgmRightTapArea, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        stepTrack(1);
    });
    taps.addEventListener(bgmLeftTapArea, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        stepTrack(-1);
    });
    taps.addEventListener(bgmSwitchButton, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        toggleSound();
    });
    taps.addEventListener(reviewButton, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        system::SysUtil::openReview();
    });
    taps.addEventListener(shareButton, [this](platform::MouseEvent&) { tapShare(); });
    taps.addEventListener(lineButton, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        system::SysUtil::openInstagramFriend();
    });
    taps.addEventListener(closeButton, [this](platform::MouseEvent&) { tapClose(); });
}

SettingsPop::~SettingsPop() = default;

void SettingsPop::initialize() {
    isMuted = main && main->soundMaster && main->soundMaster->isSoundNg();
    if (main && main->so) {
        const auto it = main->so->data.find(lib::SoundMaster::SOUND_NG_KEY);
        if (it != main->so->data.end() && it->second.toInt() != 0 && it->second.toInt() != 1) {
            Log::write(logName() + ": soundNg reads " + std::to_string(it->second.toInt()) + "; sound is shown on");
        }
    }
    const std::string selected = main && main->pro ? main->pro->screens().selectedBGM() : "";
    const auto it = std::find(bgmList.begin(), bgmList.end(), selected);
    if (it == bgmList.end()) {
        Log::write(logName() + ": the saved track \"" + selected + "\" is none of the farm's; the first is shown");
        bgmIndex = 0;
    } else {
        bgmIndex = static_cast<int32_t>(it - bgmList.begin());
    }
    showTrack();
    if (bgmSwitchButton) bgmSwitchButton->gotoAndStop(isMuted ? "off" : "on");
}

void SettingsPop::showTrack() {
    if (bgmText) bgmText->setText(bgmNameList[static_cast<size_t>(bgmIndex)]);
}

void SettingsPop::stepTrack(int32_t step) {
    const auto count = static_cast<int32_t>(bgmList.size());
    bgmIndex = ((bgmIndex + step) % count + count) % count;
    showTrack();
    const std::string name = bgmList[static_cast<size_t>(bgmIndex)];
    if (main && main->pro) main->pro->screens().selectBGM(name);
    if (main && main->soundMaster) main->soundMaster->playBGM(name);
}

void SettingsPop::toggleSound() {
    isMuted = !isMuted;
    if (main && main->soundMaster) main->soundMaster->settings(isMuted);
    if (bgmSwitchButton) bgmSwitchButton->gotoAndStop(isMuted ? "off" : "on");
}

void SettingsPop::tapShare() {
    playSE("BUTTON");
    if (!sharePop_) sharePop_ = std::make_shared<SharePop>();
    sharePop_->initializeForApp();
    popUpProvider.show(sharePop_, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void SettingsPop::tapClose() {
    playSE("CANCEL");
    if (main && main->pro) main->pro->saveData();
    close();
}

void SettingsPop::playLoop() {
    BasePopUp::playLoop();
    popUpProvider.playLoop();
    if (sharePop_) sharePop_->playLoop();
}

void SettingsPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    popUpProvider.dispose();
    if (sharePop_) sharePop_->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
