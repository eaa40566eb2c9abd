/*
 * Presents one landmark and holds the way out back until its entrance has run. initialize fills
 * the content, willAppear hides the close button, and didAppear starts the entrance and two
 * chained delays that bring the sound and then the button. Sharing opens a second popup through
 * this popup's own presenter, and while that one shows both taps are refused. The delays, the
 * presenter and the share popup are stepped from playLoop, so nothing timed happens without it.
 */
#include "scenes/Gacha/NewDecorationPop.h"

#include <string>

#include "data/Master/Master.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Common/SharePop.h"
#include "scenes/Gacha/DecorationIcon.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Gacha {

using platform::Log;
using platform::MovieClip;

NewDecorationPop::NewDecorationPop(const common::Services& services)
    : BasePopUp(services), popUpLayer(std::make_shared<MovieClip>()), popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, "NewDecorationPop");
    // Transition clips are laid out for the stage; this popup stands at the stage's centre.
    popUpLayer->setX(-platform::Stage::DESIGN_WIDTH / 2.0);
    popUpLayer->setY(-platform::Stage::DESIGN_HEIGHT / 2.0);
    addChild(popUpLayer);
    icon = getChildAs<MovieClip>("icon");
    nameText = Common::RewardText::field(getChildAs<MovieClip>("nameBoard").get(), "nameText", logName());
    descriptionText =
        Common::RewardText::field(getChildAs<MovieClip>("description").get(), "descriptionText", logName());
    closeButton = getChildAs<MovieClip>("closeButton");
    shareButton = getChildAs<MovieClip>("shareButton");
    registerButtons({closeButton, shareButton});
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    services.clickManager.addEventListener(shareButton, [this](platform::MouseEvent&) { tapShareButton(); });
}

NewDecorationPop::~NewDecorationPop() = default;

void NewDecorationPop::initialize(uint32_t no) {
    // Kept because the share tap comes later and needs the number again.
    decoNo = no;
    gotoAndStop("init");
    const data::Master::Master& master = services->master;
    DecorationIcon::show(*master.decoration, icon.get(), no, "", logName());
    if (nameText) nameText->setText(master.decoration->name(no));
    const uint32_t area = master.decoration->placementAreaNo(no);
    if (descriptionText) {
        descriptionText->setText("You built a new landmark in " + master.facility->name(area) + "!");
    }
}

void NewDecorationPop::willAppear() {
    BasePopUp::willAppear();
    // Hidden at each appearance, because an earlier showing ends with the button visible.
    if (closeButton) closeButton->setVisible(false);
}

void NewDecorationPop::didAppear() {
    BasePopUp::didAppear();
    gotoAndPlay("show");
    auto sound =
        std::make_shared<lib::delay::Delay>(DECO_GET_SOUND_DELAY_FRAMES, [this] { playSE("DECO_GET_1"); });
    // The chained wait counts from the sound, so the button comes 25 + 40 = 65 frames after the
    // appearance.
    delays.add(sound->chain(CLOSE_BUTTON_DELAY_FRAMES, [this] {
        if (closeButton) closeButton->setVisible(true);
    }));
}

void NewDecorationPop::tapCloseButton() {
    // The visibility test also covers a call that arrives before the delay has shown the button.
    // The other tests stop a second close and keep this popup open beneath the share popup.
    if (!closeButton || !closeButton->visible() || shouldClose() || popUpProvider.isShowingPopup()) {
        Log::write(logName() + ": close tapped before it shows, while closing or over the share; ignored");
        return;
    }
    playSE("BUTTON");
    close();
}

void NewDecorationPop::tapShareButton() {
    if (shouldClose() || popUpProvider.isShowingPopup()) return;
    playSE("BUTTON");
    // Built on the first share and reused afterwards, so the landmark number has to be handed over
    // again before each showing.
    if (!sharePop) sharePop = std::make_shared<Common::SharePop>(*services);
    sharePop->initializeForNewDecoration(decoNo);
    popUpProvider.show(sharePop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void NewDecorationPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
    popUpProvider.playLoop();
    if (sharePop) sharePop->playLoop();
}

void NewDecorationPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    // The delayed steps capture this, so they are disposed of before the base part is.
    delays.dispose();
    popUpProvider.dispose();
    if (sharePop) sharePop->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Gacha
