/*
 * Builds the settings popup from its art and turns taps into calls on the sound player, the player
 * state and the system pages. The constructor wires the controls once; initialize then has to run
 * before a showing, because it loads the mute flag and track index that later taps start from. A
 * nested share popup is created at its first use and shown through this popup's own presenter, so
 * playLoop and dispose have to reach both.
 */
#include "scenes/Common/SettingsPop.h"

#include <algorithm>

#include "Pro.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/SharePop.h"
#include "system/MyClickManager.h"
#include "system/MySqlLite.h"
#include "system/SysUtil.h"

namespace tovinka::scenes::Common {

using platform::Log;

// The provider is built from the raw layer pointer, so popUpLayer has to stay declared ahead of
// popUpProvider: members are initialised in declaration order.
SettingsPop::SettingsPop(const common::Services& services)
    : BasePopUp(services),
      popUpLayer(std::make_shared<platform::MovieClip>()),
      popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, "SettingsPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    // Undoes the popup's own offset, so the layer's (0, 0) falls on the stage's top-left corner.
    // Being added after the art, the layer also lies above it.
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
    // The handlers capture the raw popup, so they must not outlive it; dispose asks the click
    // manager to drop them.
    auto& taps = services.clickManager;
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
    isMuted = services->sound.isSoundNg();
    const auto& saved = services->store.data;
    if (const auto it = saved.find(lib::SoundMaster::SOUND_NG_KEY);
        it != saved.end() && it->second.toInt() != 0 && it->second.toInt() != 1) {
        Log::write(logName() + ": soundNg reads " + std::to_string(it->second.toInt()) +
                   "; sound is shown on");
    }
    const std::string selected = services->pro.screens().selectedBGM();
    // The position in bgmList is also the position in bgmNameList: a saved "BGM_1" gives index 1
    // and shows "BGM 2".
    const auto it = std::find(bgmList.begin(), bgmList.end(), selected);
    if (it == bgmList.end()) {
        Log::write(logName() + ": the saved track \"" + selected + "\" is none of the farm's; the first is shown");
        // This changes the display only. The saved choice stays as it is until an arrow is tapped.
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
    // The remainder of a negative number is negative in C++, hence the added count. From index 0 a
    // step of -1 gives -1, then 2, the last track; from index 2 a step of +1 gives 3, then 0.
    bgmIndex = ((bgmIndex + step) % count + count) % count;
    showTrack();
    const std::string name = bgmList[static_cast<size_t>(bgmIndex)];
    services->pro.screens().selectBGM(name);
    services->sound.playBGM(name);
}

void SettingsPop::toggleSound() {
    isMuted = !isMuted;
    services->sound.settings(isMuted);
    if (bgmSwitchButton) bgmSwitchButton->gotoAndStop(isMuted ? "off" : "on");
}

void SettingsPop::tapShare() {
    playSE("BUTTON");
    // The popup is kept between taps, but its picture and text are prepared again for every
    // showing.
    if (!sharePop_) sharePop_ = std::make_shared<SharePop>(*services);
    sharePop_->initializeForApp();
    popUpProvider.show(sharePop_, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void SettingsPop::tapClose() {
    playSE("CANCEL");
    services->pro.saveData();
    close();
}

void SettingsPop::playLoop() {
    BasePopUp::playLoop();
    popUpProvider.playLoop();
    if (sharePop_) sharePop_->playLoop();
}

void SettingsPop::dispose() {
    // Listeners go first, so no tap can reach the popup while its presenter and share popup are
    // taken down.
    services->clickManager.removeEventListenerAll(this);
    popUpProvider.dispose();
    if (sharePop_) sharePop_->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
