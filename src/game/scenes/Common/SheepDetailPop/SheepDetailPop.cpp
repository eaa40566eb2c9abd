/*
 * Wraps the detail panel in a popup with a close button, two paging arrows and a choice of two
 * backgrounds. The constructor builds the art and wires the taps; initialize has to follow, since
 * bgLayer returns null until it has picked a background. An arrow tap only calls the owner's
 * callback, which can call refresh to page.
 */
#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"

#include <cassert>

#include "common/ArtSlot.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/SheepDetailPop/SheepDetail.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepDetailPop {

namespace {

// Runs in the constructor's initializer list, so the sheep master must be loaded before the popup
// is created.
const data::Master::SheepMaster& kindsOf(const common::Services& services) {
    assert(services.master.sheep != nullptr);
    return *services.master.sheep;
}

}  // namespace

SheepDetailPop::SheepDetailPop(const common::Services& services)
    : BasePopUp(services), detail(std::make_shared<SheepDetail>(kindsOf(services), services.pro)) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepDetailPop.SheepDetailPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    common::ArtSlot::fill(*this, "detail", detail, logName());
    leftButton = ArtPart::clip(this, "leftButton", logName());
    rightButton = ArtPart::clip(this, "rightButton", logName());
    blurBackground = ArtPart::clip(this, "blurBackground", logName());
    whiteBackground = ArtPart::clip(this, "whiteBackground", logName());
    registerButtons({detail->closeButton, leftButton, rightButton});
    auto& taps = services.clickManager;
    taps.addEventListener(detail->closeButton, [this](platform::MouseEvent&) {
        if (shouldClose()) return;
        playSE("CANCEL");
        close();
    });
    taps.addEventListener(leftButton,
                          [this](platform::MouseEvent&) { tapArrow(leftButton, tapLeftButtonCallback); });
    taps.addEventListener(rightButton,
                          [this](platform::MouseEvent&) { tapArrow(rightButton, tapRightButtonCallback); });
}

void SheepDetailPop::initialize(uint32_t no, bool blur, bool arrows) {
    refresh(no);
    background = blur ? blurBackground : whiteBackground;
    const auto& other = blur ? whiteBackground : blurBackground;
    // A second initialize with the same choice finds this background already detached, hence the
    // parent check. Its member still owns it, so a later call with the other choice can add it
    // back.
    if (other->parent()) other->parent()->removeChild(other.get());
    addChildAt(background, 0);
    useArrowButton = arrows;
    for (const auto& arrow : {leftButton, rightButton}) {
        arrow->setVisible(arrows);
        arrow->setMouseEnabled(arrows);
    }
}

void SheepDetailPop::refresh(uint32_t no) {
    sheepNo = no;
    detail->initialize(no);
}

// The callback is passed by reference to the owner's member and read at tap time, so it may be set
// or replaced after construction; an empty one leaves just the sound and the push animation.
void SheepDetailPop::tapArrow(const std::shared_ptr<platform::MovieClip>& arrow, const std::function<void()>& callback) {
    if (!useArrowButton || shouldClose()) return;
    playSE("BUTTON");
    arrow->gotoAndPlay("push");
    if (callback) callback();
}

void SheepDetailPop::dispose() {
    tapLeftButtonCallback = nullptr;
    tapRightButtonCallback = nullptr;
    // The tap listeners capture this, so they must go before the popup does.
    services->clickManager.removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common::SheepDetailPop
