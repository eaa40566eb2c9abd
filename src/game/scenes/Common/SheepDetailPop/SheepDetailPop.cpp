#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"

#include "Main.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/SheepDetailPop/SheepDetail.h"
#include "common/ArtSlot.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepDetailPop {

SheepDetailPop::SheepDetailPop() : detail(std::make_shared<SheepDetail>()) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepDetailPop.SheepDetailPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    common::ArtSlot::fill(*this, "detail", detail, logName());
    leftButton = ArtPart::clip(this, "leftButton", logName());
    rightButton = ArtPart::clip(this, "rightButton", logName());
    blurBackground = ArtPart::clip(this, "blurBackground", logName());
    whiteBackground = ArtPart::clip(this, "whiteBackground", logName());
    registerButtons({detail->closeButton, leftButton, rightButton});
    if (!main || !main->myClickManager) return;
    main->myClickManager->addEventListener(detail->closeButton, [this](platform::MouseEvent&) {
        if (shouldClose()) return;
        playSE("CANCEL");
        close();
    });
    main->myClickManager->addEventListener(leftButton, [this](platform::MouseEvent&) {
        tapArrow(leftButton, tapLeftButtonCallback);
    });
    main->myClickManager->addEventListener(rightButton, [this](platform::MouseEvent&) {
        tapArrow(rightButton, tapRightButtonCallback);
    });
}

void SheepDetailPop::initialize(uint32_t no, bool blur, bool arrows) {
    refresh(no);
    background = blur ? blurBackground : whiteBackground;
    const auto& other = blur ? whiteBackground : blurBackground;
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

void SheepDetailPop::tapArrow(const std::shared_ptr<platform::MovieClip>& arrow, const std::function<void()>& callback) {
    if (!useArrowButton || shouldClose()) return;
    playSE("BUTTON");
    arrow->gotoAndPlay("push");
    if (callback) callback();
}

void SheepDetailPop::dispose() {
    tapLeftButtonCallback = nullptr;
    tapRightButtonCallback = nullptr;
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common::SheepDetailPop
