/*
 * Runs the title screen: it wires the buttons, picks three sheep to show and steers the ads and
 * consent dialog at the start. The constructor prepares everything but leaves the start button
 * dead; _start then places the buttons for the screen height, refreshes the player's timers and
 * daily state and decides about the footer ad, and the first play_loop makes the start button
 * live. Pop-ups are presented on the scene itself and stepped from the same loop. Buttons and
 * clips found by name may be missing, and the code that moves or plays them checks for that.
 */
#include "scenes/TitleScene/TitleScene.h"

#include <algorithm>
#include <cassert>

#include "Pro.h"
#include "data/Master/Master.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/Common/SharePop.h"
#include "scenes/MainGame/GameScene.h"
#include "system/AdManager.h"
#include "system/DataIkouPop.h"
#include "system/IFSceneChanger.h"
#include "system/MyClickManager.h"
#include "system/MyOptIn.h"
#include "system/MySqlLite.h"
#include "system/OSInfo.h"
#include "system/SysUtil.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::TitleScene {

using platform::MouseEvent;
using platform::MovieClip;

namespace {

int32_t storeInt(const system::MySqlLite& store, const std::string& key) {
    // A key that is not stored reads as 0, so the flags compared with 1 below count as unset until
    // they are written.
    const auto it = store.data.find(key);
    return it == store.data.end() ? 0 : it->second.toInt();
}

}  // namespace

TitleScene::TitleScene(const common::Services& services) : BaseScene(services) {
    platform::ArtLibrary::instance().buildInto(*this, TYPE);
    enableFooterAd(false);
    services.ads.setHouchiOn(false);
    services.ads.setChudanFukkiOn(false);
    sheep = getChildAs<MovieClip>("sheep");
    for (int i = 0; i < 3; ++i) {
        if (sheep) sheepClips[i] = sheep->getChildAs<MovieClip>("sheep" + std::to_string(i + 1));
        bleats[i] = getChildAs<MovieClip>("bleat" + std::to_string(i + 1));
        if (bleats[i]) {
            // The bleat clips must not catch the pointer, or they could block taps meant for the
            // sheep's tap layer.
            bleats[i]->setMouseEnabled(false);
            bleats[i]->setMouseChildren(false);
        }
    }
    sheepTapLayer = getChildAs<MovieClip>("sheepTapLayer");
    startButton = getChildAs<MovieClip>("startButton");
    lineButton = getChildAs<MovieClip>("lineButton");
    shareButton = getChildAs<MovieClip>("shareButton");
    privacyPolicyButton = getChildAs<MovieClip>("privacyPolicyButton");
    termsOfUseButton = getChildAs<MovieClip>("termsOfUseButton");

    {
        auto& taps = services.clickManager;
        taps.addEventListener(startButton, [this](MouseEvent&) {
            // A tap before the first frame is ignored. this->services is the member pointer; plain
            // services would name the constructor's parameter, which the handler does not capture.
            if (!enabledStartButton || !this->services) return;
            playButtonSound();
            this->services->scenes.toScene(MainGame::GameScene::TYPE);
        });
        taps.addEventListener(lineButton, [this](MouseEvent&) {
            playButtonSound();
            system::SysUtil::openInstagramFriend();
        });
        taps.addEventListener(shareButton, [this](MouseEvent&) {
            playButtonSound();
            // The pop-up is created on the first tap and reused, and it is prepared again before
            // every show.
            if (!sharePop) sharePop = std::make_shared<Common::SharePop>(*this->services);
            sharePop->initializeForApp();
            popUpProvider->show(sharePop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        });
        taps.addEventListener(privacyPolicyButton, [this](MouseEvent&) {
            playButtonSound();
            system::SysUtil::openPrivacyPolicy();
        });
        taps.addEventListener(termsOfUseButton, [this](MouseEvent&) {
            playButtonSound();
            system::SysUtil::openTermsOfUse();
        });
        // The only way into the save transfer.
        taps.addEventListener(getChildAs<MovieClip>("dataIkouButton"), [this](MouseEvent&) {
            playButtonSound();
            this->services->transferPop.show();
        });
        taps.addEventListener(sheepTapLayer, [this](MouseEvent&) { onSheepTap(); });
    }
    if (sheepTapLayer) sheepTapLayer->setAlpha(0);
    popUpProvider = std::make_unique<lib::PopUp::PopUpProvider>(this);
    chooseSheep();
    // The button's animation stands still until play_loop enables it, so its movement shows that
    // it can be tapped.
    if (startButton) startButton->stop();
}

TitleScene::~TitleScene() = default;

// Draws random kinds up to the highest caught one, keeping those that are caught and not yet
// chosen. At most 31 draws keep the loop finite when fewer than three kinds qualify; slots left
// over stay at 1.
void TitleScene::chooseSheep() {
    sheepNos = {1, 1, 1};
    const Pro& pro = services->pro;
    // At least 1, so that the random range is valid for a player who has caught nothing.
    const int32_t top = static_cast<int32_t>(std::max<uint32_t>(1, pro.capturedTopSheepNo()));
    size_t filled = 0;
    for (int tries = 0; tries < 31 && filled < 3; ++tries) {
        const auto no = static_cast<uint32_t>(utilities::RandomUtils::range(1, top));
        // Unfilled slots hold 1, so a drawn 1 is rejected as a repeat and appears only as the
        // filler. With 2 and 5 caught, the draws 5, 3, 1, 2 leave {5, 2, 1} if no later draw fits.
        if (std::find(sheepNos.begin(), sheepNos.end(), no) != sheepNos.end()) continue;
        if (pro.capturedTotalSheepCountBy(no) == 0) continue;
        sheepNos[filled++] = no;
    }
    const auto* sheepMaster = services->master.sheep.get();
    for (int i = 0; i < 3; ++i) {
        if (!sheepClips[i] || !sheepMaster) continue;
        const std::string& variety = sheepMaster->variety(sheepNos[i]);
        // Without a frame labelled for the variety, the clip is stopped where it is rather than
        // left to run through its frames.
        if (sheepClips[i]->timeline()->frameOfLabel(variety) > 0) {
            sheepClips[i]->gotoAndStop(variety);
        } else {
            platform::Log::write(logName() + ".chooseSheep() @ no frame for " + variety);
            sheepClips[i]->stop();
        }
    }
}

void TitleScene::_start() {
    BaseScene::_start();
    assert(services != nullptr);
    // The upper buttons move up and the lower ones down by the same amount. The shift is added to
    // the current position, so running _start twice would move them twice.
    const int32_t adjY = services->adjY;
    for (auto& top : {privacyPolicyButton, termsOfUseButton}) {
        if (top) top->setY(top->y() - adjY);
    }
    for (auto& bottom : {lineButton, shareButton}) {
        if (bottom) bottom->setY(bottom->y() + adjY);
    }
    system::AdManager& ads = services->ads;
    if (ads.zengamenCnt == 0 && storeInt(services->store, "consentAccepted") == 1) ads._start_jishaZengamen();
    services->pro.refreshTimers();
    services->pro.updateDaily();
    services->pro.adState().setFinishedFirstTimeInterstitial(false);
    services->sound.playBGM("BGM_TITLE");

    // From iOS 14.5 on, without the stored authorization, the method ends here: neither the
    // consent dialog nor the footer ad is reached. Steps that must run on every start belong above
    // this line.
    if (system::MyOptIn::isOverIOS14_5() && storeInt(services->store, "idfaauthorized") != 1) return;
    const bool consentShown = services->optIn && services->optIn->showConsentDialog();
    // The footer waits if the dialog is up; with no opt-in object there is no dialog and the
    // footer shows at once.
    if (!consentShown) ads.showFooter();
}

void TitleScene::play_loop(platform::Event& event) {
    // The game manager is part of the services, so the button goes live on the first frame.
    if (!enabledStartButton && services) {
        enabledStartButton = true;
        if (startButton) startButton->play();
    }
    if (popUpProvider) popUpProvider->playLoop();
    if (sharePop) sharePop->playLoop();
}

void TitleScene::onSheepTap() {
    // One number chooses both the sound and the matching bleat clip: 0 plays BLEAT with bleat1, 2
    // plays BLEAT_LOW2 with bleat3.
    const int32_t pick = utilities::RandomUtils::range(0, 2);
    static constexpr const char* kSounds[] = {"BLEAT", "BLEAT_LOW", "BLEAT_LOW2"};
    playSE(kSounds[pick]);
    if (bleats[pick]) bleats[pick]->gotoAndPlay("start");
    if (!sheep) return;
    const int frame = sheep->currentFrame();
    // Two animations start at frames 15 and 35, and the current frame decides which comes next:
    // frame 1 goes to 15, frame 20 to 35, frame 40 back to 15. Repeated taps can thus alternate
    // between them.
    sheep->gotoAndPlay(frame < 15 ? 15 : frame < 35 ? 35 : 15);
}

void TitleScene::playButtonSound() {
    playSE("BUTTON");
}

void TitleScene::dispose() {
    // The handlers capture this scene, so they are removed before the pop-ups and the base are
    // taken down.
    if (services) services->clickManager.removeEventListenerAll(this);
    if (popUpProvider) popUpProvider->dispose();
    if (sharePop) sharePop->dispose();
    BaseScene::dispose();
}

}  // namespace tovinka::scenes::TitleScene
