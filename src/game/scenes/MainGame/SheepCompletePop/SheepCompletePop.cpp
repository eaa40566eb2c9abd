/*
 * Runs the timetable of an ending popup and the share popup that opens over it. The constructor
 * builds the art named by the subclass and wires both buttons; didAppear starts a chain of delays
 * for fireworks and buttons. playLoop must run each frame, as it steps the delays, the inner
 * presenter and the share popup.
 */
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop.h"

#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "lib/delay/Delay.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "scenes/Common/SharePop.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::SheepCompletePop {

SheepCompletePop::SheepCompletePop(const common::Services& services, const std::string& symbol)
    : BasePopUp(services),
      popUpLayer(std::make_shared<platform::MovieClip>()),
      popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, symbol);
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    // Cancels the popup's own offset to the centre, so the layer's origin falls on the stage's
    // origin.
    popUpLayer->setX(-x());
    popUpLayer->setY(-y());
    addChild(popUpLayer);
    shareButton = getChildAs<platform::MovieClip>("shareButton");
    okButton = getChildAs<platform::MovieClip>("okButton");
    if (shareButton) shareButton->gotoAndStop(1);
    if (okButton) okButton->gotoAndStop(1);
    // Made here so that the subclass constructors can prepare it in their bodies.
    sharePop = std::make_shared<Common::SharePop>(services);
    registerButtons({okButton});
    auto& taps = services.clickManager;
    taps.addEventListener(shareButton, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        popUpProvider.show(sharePop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    });
    taps.addEventListener(okButton, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        close();
    });
}

void SheepCompletePop::didAppear() {
    // The OK button stays dead until it has come up.
    playSE("ED");
    // Each delay counts from the end of the one before: fireworks at 20, 40 and 50, the share
    // button 15 later at 65, the OK button another 15 later at 80. The 50 below is the sum of the
    // first three and must change with them.
    auto first = std::make_shared<lib::delay::Delay>(20, [this] { playSE("ED_FIREWORKS"); });
    auto last = first->chain(20, [this] { playSE("ED_FIREWORKS"); })
        ->chain(10, [this] { playSE("ED_FIREWORKS"); })
        ->chain(SHARE_BUTTON_FRAMES - 50, [this] {
            if (shareButton) shareButton->gotoAndPlay("show");
        })
        ->chain(OK_BUTTON_FRAMES - SHARE_BUTTON_FRAMES, [this] {
            if (okButton) okButton->gotoAndPlay("show");
            enableButtons();
        });
    delays.add(last);
}

void SheepCompletePop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
    popUpProvider.playLoop();
    if (sharePop) sharePop->playLoop();
}

void SheepCompletePop::dispose() {
    // The handlers capture this, so they go before the members they use.
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    popUpProvider.dispose();
    if (sharePop) sharePop->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::SheepCompletePop
