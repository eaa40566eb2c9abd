#include "scenes/Gacha/NewDecorationPop.h"

#include <string>

#include "Main.h"
#include "data/Master/Master.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardRoad.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Common/SharePop.h"
#include "scenes/Gacha/DecorationIcon.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Gacha {

using Common::RewardRoad;
using platform::Log;
using platform::MovieClip;

NewDecorationPop::NewDecorationPop()
    : popUpLayer(std::make_shared<MovieClip>()), popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, "NewDecorationPop");
    // Transition clips are laid out for the stage; this popup stands at the stage's centre.
    popUpLayer->setX(-Main::stageWidth / 2.0);
    popUpLayer->setY(-Main::stageHeight / 2.0);
    addChild(popUpLayer);
    icon = getChildAs<MovieClip>("icon");
    nameText = Common::RewardText::field(getChildAs<MovieClip>("nameBoard").get(), "nameText", logName());
    descriptionText =
        Common::RewardText::field(getChildAs<MovieClip>("description").get(), "descriptionText", logName());
    closeButton = getChildAs<MovieClip>("closeButton");
    shareButton = getChildAs<MovieClip>("shareButton");
    registerButtons({closeButton, shareButton});
    if (!main || !main->myClickManager) return;
    main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    main->myClickManager->addEventListener(shareButton, [this](platform::MouseEvent&) { tapShareButton(); });
}

NewDecorationPop::~NewDecorationPop() = default;

void NewDecorationPop::initialize(uint32_t no) {
    decoNo = no;
    gotoAndStop("init");
    const data::Master::Master* master = main ? main->master.get() : nullptr;
    if (!master || !master->decoration || !master->facility) {
        Log::write(logName() + ": no master data; landmark " + std::to_string(no) + " shows no texts");
        return;
    }
    DecorationIcon::show(icon.get(), no, "", logName());
    if (nameText) nameText->setText(master->decoration->name(no));
    const uint32_t area = master->decoration->placementAreaNo(no);
    if (descriptionText) {
        descriptionText->setText("You built a new landmark in " + master->facility->name(area) + "!");
    }
}

void NewDecorationPop::willAppear() {
    BasePopUp::willAppear();
    if (closeButton) closeButton->setVisible(false);
}

void NewDecorationPop::didAppear() {
    BasePopUp::didAppear();
    gotoAndPlay("show");
    auto sound = std::make_shared<lib::delay::Delay>(DECO_GET_SOUND_DELAY_FRAMES,
                                                     [] { RewardRoad::playSE("DECO_GET_1"); });
    delays.add(sound->chain(CLOSE_BUTTON_DELAY_FRAMES, [this] {
        if (closeButton) closeButton->setVisible(true);
    }));
}

void NewDecorationPop::tapCloseButton() {
    if (!closeButton || !closeButton->visible() || shouldClose() || popUpProvider.isShowingPopup()) {
        Log::write(logName() + ": close tapped before it shows, while closing or over the share; ignored");
        return;
    }
    RewardRoad::playSE("BUTTON");
    close();
}

void NewDecorationPop::tapShareButton() {
    if (shouldClose() || popUpProvider.isShowingPopup()) return;
    RewardRoad::playSE("BUTTON");
    if (!sharePop) sharePop = std::make_shared<Common::SharePop>(*main->services());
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
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    delays.dispose();
    popUpProvider.dispose();
    if (sharePop) sharePop->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Gacha
