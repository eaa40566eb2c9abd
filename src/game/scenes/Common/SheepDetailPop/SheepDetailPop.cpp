#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"

#include "Main.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/RewardRoad.h"
#include "scenes/Common/SheepDetailPop/SheepDetail.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepDetailPop {

SheepDetailPop::SheepDetailPop() {
    platform::ArtLibrary::instance().buildInto(*this, "SheepDetailPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    detail = std::make_shared<SheepDetail>();
    detail->setName("detail");
    if (auto place = getChildByName("detail")) {
        detail->setX(place->x());
        detail->setY(place->y());
        addChildAt(detail, getChildIndex(place.get()));
        removeChild(place.get());
    } else {
        addChild(detail);
    }
    leftButton = getChildAs<platform::MovieClip>("leftButton");
    rightButton = getChildAs<platform::MovieClip>("rightButton");
    takeBackgrounds();
    auto closeButton = detail->getChildAs<platform::MovieClip>("closeButton");
    registerButtons({closeButton, leftButton, rightButton});
    if (!main || !main->myClickManager) return;
    main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) {
        if (shouldClose()) return;
        RewardRoad::playSE("CANCEL");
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
    if (blur) {
        useBlurBackground();
    } else {
        useWhiteBackground();
    }
    useArrowButton = arrows;
    for (const auto& arrow : {leftButton, rightButton}) {
        if (!arrow) continue;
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
    RewardRoad::playSE("BUTTON");
    if (arrow) arrow->gotoAndPlay("push");
    if (callback) callback();
}

void SheepDetailPop::dispose() {
    tapLeftButtonCallback = nullptr;
    tapRightButtonCallback = nullptr;
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common::SheepDetailPop
