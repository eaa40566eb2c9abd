#include "scenes/MainGame/GameScene.h"

#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "lib/MyMultiDraggable.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/core/Log.h"
#include "scenes/Gacha/GachaPop.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "scenes/MainGame/Field/FieldViewFactory.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame {

GameScene::GameScene()
    : PlaceholderScene(TYPE,
                       {{"backButton", "TitleScene"},
                        {"captureButton", "CaptureAreaSelectScene"},
                        {"mixButton", "MixRoomScene"},
                        {"feverButton", "FeverScene"}},
                       true),
      popUpProvider(this) {
    buildField();
    popUpProvider.willDisappearCallback = [this](lib::PopUp::IFPopUp& popup) { popupWillDisappear(popup); };
    popUpProvider.didDisappearCallback = [this](lib::PopUp::IFPopUp& popup) { popupDidDisappear(popup); };
}

GameScene::~GameScene() = default;

void GameScene::buildField() {
    auto viewArea = getChildByName("fieldViewArea");
    if (!viewArea) {
        platform::Log::write(logName() + " @ fieldViewArea がありません。");
        return;
    }
    fieldDraggableLayer = std::make_shared<Field::FieldDraggableLayer>();
    addChildAt(fieldDraggableLayer, getChildIndex(viewArea.get()));
    if (!main || !fieldDraggableLayer->field) return;
    multiDraggable = std::make_unique<lib::MyMultiDraggable>(fieldDraggableLayer->field, fieldDraggableLayer);
    multiDraggable->setViewAreaRect(viewArea->getBounds(this));
    multiDraggable->enableForceAdjust = true;
    setUpCamera();
    viewArea->setVisible(false);
    attachField();
}

void GameScene::attachField() {
    if (!main->gameManager || !main->gameManager->fieldManager || !main->fieldSpriteMasters) return;
    data::FieldManager& model = *main->gameManager->fieldManager;
    const data::Master::PriceMaster* prices = main->master ? main->master->price.get() : nullptr;
    fieldViewFactory = std::make_unique<Field::FieldViewFactory>(*main->fieldSpriteMasters, main->pro.get(), prices);
    fieldDraggableLayer->field->setup(&fieldViewFactory->sprites(), &model);
    model.setClips(*fieldDraggableLayer->field, this, *fieldViewFactory);
}

void GameScene::detachField() {
    if (!main || !main->gameManager || !main->gameManager->fieldManager || !fieldDraggableLayer) return;
    data::FieldManager& model = *main->gameManager->fieldManager;
    if (model.hasClip && model.mcField == fieldDraggableLayer->field.get()) model.removeClips();
}

bool GameScene::isZooming() const {
    return multiDraggable && multiDraggable->isZooming();
}

void GameScene::_remove() {
    detachField();
    PlaceholderScene::_remove();
}

void GameScene::setUpCamera() {
    // Every visit starts from this view of the farm.
    multiDraggable->setDisplayAreaRect({-3520, -3500, 6666, 7500});
    multiDraggable->setDisplayLimitAreaRect({-4000, -3960, 8006, 8500});
    // The resting minimum shows the display rectangle's whole width; the over-minimum the limit
    // rectangle's smaller side.
    multiDraggable->setScaleLimit(640.0 / 6666, 1);
    multiDraggable->setScaleLimitOver(640.0 / 8006, 2);
    multiDraggable->setScale(0.65);
    multiDraggable->moveTo(-565, 2170);
}

void GameScene::_start() {
    PlaceholderScene::_start();
    auto button = getChildByName("gachaButton");
    if (!button || !main || !main->myClickManager) {
        platform::Log::write(logName() + " @ gachaButton がありません。");
        return;
    }
    main->myClickManager->addEventListener(button, [this](platform::MouseEvent&) { tapWumbButton(); });
}

void GameScene::tapWumbButton() {
    if (popUpProvider.isShowingPopup()) return;
    if (main && main->soundMaster) main->soundMaster->playSE("BUTTON");
    if (!wumbPop) wumbPop = std::make_shared<Gacha::GachaPop>();
    popUpProvider.show(wumbPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
}

void GameScene::popupWillDisappear(lib::PopUp::IFPopUp& popup) {
    if (!wumbPop || &popup != wumbPop.get() || !wumbPop->isDropNewDeco) return;
    if (fieldDraggableLayer && fieldDraggableLayer->field) fieldDraggableLayer->field->updateDecoration();
    // The camera's move to the landmark comes with the farm screen; until then the landmark is reported.
    platform::Log::write(logName() + ": new landmark " + std::to_string(wumbPop->dropDecoNo) + " to show on the field");
}

void GameScene::popupDidDisappear(lib::PopUp::IFPopUp& popup) {
    if (!main || !main->pro) return;
    main->pro->saveData();
    if (wumbPop && &popup == wumbPop.get() && wumbPop->isDropNewDeco) {
        main->pro->showInterstitialNow("GetNewDecoration");
    }
}

void GameScene::play_loop(platform::Event&) {
    popUpProvider.playLoop();
    if (wumbPop) wumbPop->playLoop();
    if (multiDraggable) multiDraggable->beginPlayLoop();
    const bool zooming = multiDraggable && multiDraggable->isZooming();
    if (zooming) {
        ++zoomFrames;
    } else {
        if (zoomFrames > 0) {
            platform::Log::write(logName() + ": the field stood still for " + std::to_string(zoomFrames) +
                                 " zoom frames");
        }
        zoomFrames = 0;
        if (main && main->gameManager) main->gameManager->playLoop(true);
    }
    if (multiDraggable && main && main->gameManager && main->gameManager->fieldManager) {
        const bool animate = multiDraggable->scale() >= ANIMATION_MIN_SCALE;
        main->gameManager->fieldManager->enableSheepAnimation = animate;
        main->gameManager->fieldManager->enableWoolAnimation = animate;
    }
    if (multiDraggable) multiDraggable->endPlayLoop();
}

void GameScene::dispose() {
    popUpProvider.dispose();
    if (wumbPop) wumbPop->dispose();
    detachField();
    if (multiDraggable) multiDraggable->dispose();
    multiDraggable.reset();
    if (fieldDraggableLayer) fieldDraggableLayer->dispose();
    PlaceholderScene::dispose();
}

}  // namespace tovinka::scenes::MainGame
