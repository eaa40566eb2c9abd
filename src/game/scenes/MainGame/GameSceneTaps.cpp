/*
 * Turns presses on the farm screen into game actions. registerTaps connects the field and the
 * buttons around it to their handlers; the field alone listens to down and up separately, so that
 * dragging the map is not taken for a tap. A release that counts as a tap goes to tapFieldObject,
 * which finds the object hit and starts a bleat, a pickup, an unlock popup or a button handler.
 * The tap handlers give up once isLeft is set, and many also while isGuardButton holds, before any
 * sound or popup. The camera methods and the attention icons all move the same multiDraggable.
 */
#include <cmath>
#include <string>

#include "Pro.h"
#include "data/FallingRainbowStone.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/IFFactoryClip.h"
#include "data/IFMapUnlockButton.h"
#include "data/Sheep.h"
#include "lib/MyMultiDraggable.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/Common/EffectSprite.h"
#include "scenes/Common/Header.h"
#include "scenes/Common/SettingsPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/Gacha/GachaPop.h"
#include "scenes/MainGame/AttentionIcon.h"
#include "scenes/MainGame/FeverButton.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "scenes/MainGame/Field/MapUnlockButton.h"
#include "scenes/MainGame/Field/RainbowStone.h"
#include "scenes/MainGame/Field/SheepObject.h"
#include "scenes/MainGame/Footer.h"
#include "scenes/MainGame/GameScene.h"
#include "scenes/MainGame/HelpPop/HelpPop.h"
#include "system/AdManager.h"
#include "system/IFSceneChanger.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame {

using platform::Log;

// The listeners capture a bare this, so none may fire after the scene is destroyed. The field,
// footer and header are checked because their members are read here; if one is missing at this
// moment, its listeners are skipped and the rest are still added.
void GameScene::registerTaps() {
    auto& taps = services->clickManager;
    if (fieldDraggableLayer && fieldDraggableLayer->field) {
        taps.addEventListenerDown(fieldDraggableLayer->field, [this](platform::MouseEvent& e) { tapDownField(e); });
        taps.addEventListenerUP(fieldDraggableLayer->field, [this](platform::MouseEvent& e) { tapUpField(e); });
    }
    taps.addEventListener(helpButton, [this](platform::MouseEvent&) { tapHelpButton(); });
    taps.addEventListener(rainbowStoneAutoButton, [this](platform::MouseEvent&) { tapRainbowStoneAutoButton(); });
    taps.addEventListener(factoryButton, [this](platform::MouseEvent&) { tapFactoryButton(); });
    taps.addEventListener(sheepListButton, [this](platform::MouseEvent&) { tapSheepListButton(); });
    taps.addEventListener(feverButton, [this](platform::MouseEvent&) { tapFeverButton(); });
    // The icons pass zero-based slots, 0 for attentionIcon1 and 1 for attentionIcon2, to match the
    // index into slots.slots().
    taps.addEventListener(attentionIcon1, [this](platform::MouseEvent&) { tapAttentionIcon(0); });
    taps.addEventListener(attentionIcon2, [this](platform::MouseEvent&) { tapAttentionIcon(1); });
    if (footer) {
        taps.addEventListener(footer->captureButton, [this](platform::MouseEvent&) { tapCaptureButton(); });
        taps.addEventListener(footer->mixRoomButton, [this](platform::MouseEvent&) { tapMixRoomButton(); });
        taps.addEventListener(footer->gachaButton, [this](platform::MouseEvent&) { tapGachaButton(); });
    }
    if (header) {
        taps.addEventListener(header->recommendButton, [this](platform::MouseEvent&) { tapRecommendButton(); });
        taps.addEventListener(header->achievementButton, [this](platform::MouseEvent&) { tapAchievementButton(); });
        taps.addEventListener(header->menuButton, [this](platform::MouseEvent&) { tapMenuButton(); });
    }
}

// The distance is a straight line and the limit is exclusive: a press at (100, 100) released at
// (103, 104) has moved 5, which is a tap only if TAP_DISTANCE is above 5. Without a pending press
// the answer is false wherever the points lie. How long the press lasted plays no part.
bool GameScene::isTap(bool pressPending, platform::Point press, platform::Point release) {
    return pressPending && std::hypot(release.x - press.x, release.y - press.y) < TAP_DISTANCE;
}

// Remembers the press for tapUpField. The time serves there as the mark of a pending press, with
// -1 for none. A second press before a release replaces the first.
void GameScene::tapDownField(const platform::MouseEvent& event) {
    if (isLeft) return;
    lastTapTime = platform::Clock::instance().monotonicMs();
    lastTapX = event.stageX();
    lastTapY = event.stageY();
}

void GameScene::tapUpField(const platform::MouseEvent& event) {
    if (isLeft) return;
    // Decided before the reset below, which wipes the press position. A release with no press on
    // the field before it finds lastTapTime at -1 and is no tap.
    const bool tap = isTap(lastTapTime != -1, {lastTapX, lastTapY}, {event.stageX(), event.stageY()});
    // Every release over the field ends the pending press.
    lastTapTime = -1;
    lastTapX = -1;
    lastTapY = -1;
    if (!tap) return;
    tapFieldObject(event.targetObject());
}

// The target can be a part deep inside an object's art, so the search climbs through the parents
// and stops at the field, or at the root if there is no field. The first match ends it even when
// its handler then refuses, so a guarded tap does not fall through to an object further up.
void GameScene::tapFieldObject(platform::DisplayObject* target) {
    if (isLeft) return;
    const platform::DisplayObject* field = fieldDraggableLayer ? fieldDraggableLayer->field.get() : nullptr;
    // The topmost tappable object under the release decides: the first of a known kind from the target up.
    for (platform::DisplayObject* node = target; node && node != field; node = node->parent()) {
        if (auto* sheep = dynamic_cast<Field::SheepObject*>(node)) {
            // The effect takes the sheep's own coordinates, lifted by BLEAT_ABOVE_SHEEP, so the
            // bleat effects have to live in the same coordinate space as the sheep.
            addBleatEffect(sheep->x(), sheep->y() - BLEAT_ABOVE_SHEEP);
            return;
        }
        if (auto* stone = dynamic_cast<Field::RainbowStone*>(node)) {
            pickUpRainbowStone(*stone);
            return;
        }
        if (dynamic_cast<Field::GoldenSheepButton*>(node)) {
            tapGoldenSheepButton();
            return;
        }
        if (dynamic_cast<Field::AmagoiWoolButton*>(node)) {
            tapAmagoiWoolButton();
            return;
        }
        if (dynamic_cast<data::IFFactoryClip*>(node)) {
            // A workshop on the field shares the factory button's handler, and with it the guard
            // and the level check.
            tapFactoryButton();
            return;
        }
        if (auto* button = dynamic_cast<Field::MapUnlockButton*>(node)) {
            // This branch opens its popup itself instead of calling a guarded handler, so it has
            // to ask for the guard here.
            if (isGuardButton()) return;
            playSE("BUTTON");
            unlock.showUnlockConfirmPop(button->facilityNo(), button->nextLevel());
            return;
        }
    }
}

// The effects form a pool: the first idle one is moved and started. When all are playing, the tap
// gives neither picture nor sound, so the list's size limits how many bleats overlap.
void GameScene::addBleatEffect(double x, double y) {
    for (size_t i = 0; i < sheepBleatEffectList.size(); ++i) {
        auto& effect = *sheepBleatEffectList[i];
        if (effect.isPlaying()) continue;
        effect.setX(x);
        effect.setY(y);
        effect.start();
        // The sound belongs to the pool slot, not to the sheep. BLEAT_KINDS is read with the
        // effect's index, so it needs an entry for each effect in the list.
        const uint32_t kind = BLEAT_KINDS[i];
        playSE(kind == 1 ? "BLEAT" : kind == 2 ? "BLEAT_LOW" : "BLEAT_LOW2");
        return;
    }
}

void GameScene::pickUpRainbowStone(Field::RainbowStone& stone) {
    auto* field = fieldManager();
    // areaNo counts from 1 and id from 0, so stone 2/0 is kept at [1][0]. The area is tested
    // first; once it passes, the list has at least one entry and [0] can be read for the id limit.
    if (!field || stone.areaNo < 1 || stone.areaNo > field->fallingRainbowStones.size() ||
        stone.id >= field->fallingRainbowStones[0].size()) {
        Log::write(logName() + ": a tapped stone at " + std::to_string(stone.areaNo) + "/" + std::to_string(stone.id) +
                   " has no place; ignored");
        return;
    }
    auto& place = field->fallingRainbowStones[stone.areaNo - 1][stone.id];
    // A stone that is not showing (already picked up or vanishing) is ignored.
    if (!place || !place->isAppearing()) return;
    playSE("RAINBOW_STONE");
    Pro& p = pro();
    // The pickup is recorded before saveData runs, so that the saved state includes this stone.
    p.pickedUpRainbowStone(stone.areaNo, stone.id);
    place->disappear();
    // A stone in hand is kept even if the app is closed before the next save.
    p.saveData();
    // The auto button leaves with the last stone on the field. Testing the label starts the hide
    // from "show" or "showed" alone; otherwise a button already going or gone would play it again.
    if (p.fieldRainbowStoneCount() == 0 && rainbowStoneAutoButton) {
        const std::string label = rainbowStoneAutoButton->currentLabel();
        if (label == "show" || label == "showed") rainbowStoneAutoButton->gotoAndPlay("hide");
    }
    // Asked for again at each pickup until the tutorial is finished, not just at the first.
    if (!p.progress().isFinished(Tutorial::RainbowStone))
        p.progress().queueScenario(Common::TutorialPop::RAINBOW_STONE);
}

// Sheep positions are relative to sheepLayer, so the layer's offset is added, or 0 without a
// layer. The sum is scaled and negated because the map moves opposite to the view: layer (10, 20),
// sheep (100, 50) and scale 2 give a target of (-220, -140).
void GameScene::moveScreenToSheep(const data::Sheep& sheep) {
    if (!multiDraggable || !fieldDraggableLayer || !fieldDraggableLayer->field) return;
    auto layer = fieldDraggableLayer->field->getChildByName("sheepLayer");
    const double layerX = layer ? layer->x() : 0;
    const double layerY = layer ? layer->y() : 0;
    const double scale = multiDraggable->scale();
    multiDraggable->slideTo(-(layerX + sheep.x) * scale, -(layerY + sheep.y) * scale);
}

// Takes zoom and position from the field model as they are, without the negation and scaling that
// moveScreenToSheep applies. If the model has no focus for this facility and level, the camera
// stays where it is.
void GameScene::moveScreenToFacility(uint32_t facilityNo, uint32_t level) {
    auto* field = fieldManager();
    if (!field || !multiDraggable) return;
    const auto focus = field->unlockFocusPos(facilityNo, level);
    if (!focus) return;
    multiDraggable->setScale(focus->scale);
    multiDraggable->moveTo(focus->x, focus->y);
}

void GameScene::moveScreenToDecoration(uint32_t decoNo) {
    auto* field = fieldManager();
    if (!field || !multiDraggable) return;
    // This focus is a plain value, not an optional as for facilities, so there is no "not found"
    // case to handle here.
    const auto focus = field->unlockFocusDecoPos(decoNo);
    multiDraggable->setScale(focus.scale);
    multiDraggable->moveTo(focus.x, focus.y);
}

// Slides to the unlock button that the slot points at. A slot may be empty, and its buttonIndex is
// checked against the present list before use. A button at (300, -200) with scale 0.5 gives a
// target of (-150, 100).
void GameScene::tapAttentionIcon(size_t slot) {
    auto* field = fieldManager();
    if (isLeft || !field || !multiDraggable || slot >= AttentionSlots::SLOT_COUNT) return;
    const auto& chosen = slots.slots()[slot];
    if (!chosen || chosen->buttonIndex >= field->unlockButtons.size()) return;
    const auto& button = *field->unlockButtons[chosen->buttonIndex];
    const auto at = field->unlockButtonPos(button.facilityNo(), button.nextLevel());
    if (!at) return;
    const double scale = multiDraggable->scale();
    multiDraggable->slideTo(-at->x * scale, -at->y * scale);
}

void GameScene::tapHelpButton() {
    // helpPop itself marks the popup as open: it stays set until the closed callback releases it,
    // so further taps are ignored until then.
    if (isLeft || isGuardButton() || helpPop) return;
    playSE("BUTTON");
    if (!helpPop) helpPop = std::make_shared<HelpPop::HelpPop>(*services);
    showPopup(helpPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN,
              {.closed = [this](HelpPop::HelpPop&) { release(helpPop); }});
}

void GameScene::tapCaptureButton() {
    if (isLeft || isGuardButton()) return;
    playSE("BUTTON");
    if (footer) footer->pushedCaptureButton();
    services->scenes.toScene("CaptureAreaSelectScene");
}

void GameScene::tapMixRoomButton() {
    if (isLeft || isGuardButton()) return;
    playSE("BUTTON");
    if (footer) footer->pushedMixRoomButton();
    services->scenes.toScene("MixRoomScene");
}

void GameScene::tapGachaButton() {
    // The test here is isShowing, not mere existence, so a pop that is still held but no longer
    // showing is opened again instead of built anew.
    if (isLeft || isGuardButton() || (wumbPop && wumbPop->isShowing())) return;
    playSE("BUTTON");
    if (!wumbPop) wumbPop = std::make_shared<Gacha::GachaPop>(*services);
    showPopup(wumbPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN,
              {.closing = [this](Gacha::GachaPop& pop) { wumbPopClosing(pop); },
               .closed = [this](Gacha::GachaPop& pop) { wumbPopClosed(pop); }});
}

// A charged fever goes straight to its scene. Without a charge, the offer appears if the interval
// has passed; if it has not, the tap does nothing. The charge is tested first, so a charged fever
// does not lead to the offer.
void GameScene::tapFeverButton() {
    if (isLeft || isGuardButton()) return;
    const Pro& p = pro();
    if (p.isChargedFever()) {
        services->scenes.toScene("FeverScene");
    } else if (p.isPassedFeverInterval()) {
        farmOffers.showFeverOffer();
    }
}

void GameScene::tapFactoryButton() {
    // The button stands hidden until the first workshop.
    if (isLeft || isGuardButton() || pro().currentFactoryAreaLevel() < 1) return;
    playSE("BUTTON");
    showFactoryPop();
}

void GameScene::tapSheepListButton() {
    // Waits for every arrival queue, not only the new kinds.
    if (isLeft || !arrivals.isAllFinished()) return;
    playSE("BUTTON");
    showSheepMoveListPop(false);
}

void GameScene::tapRecommendButton() {
    if (isLeft || isGuardButton()) return;
    playSE("BUTTON");
    services->ads._start_jishaWall();
}

void GameScene::tapAchievementButton() {
    if (isLeft || isGuardButton()) return;
    if (achievementPop && achievementPop->isShowing()) return;
    playSE("BUTTON");
    if (!achievementPop) achievementPop = std::make_shared<Achievement::AchievementPop>(*services);
    // The pop is kept between openings, so it is set up again each time, and before showPopup puts
    // it on screen.
    achievementPop->initialize();
    showPopup(achievementPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void GameScene::tapMenuButton() {
    if (isLeft || isGuardButton()) return;
    if (settingsPop && settingsPop->isShowing()) return;
    playSE("BUTTON");
    if (!settingsPop) settingsPop = std::make_shared<Common::SettingsPop>(*services);
    // Runs for a new pop and a kept one alike, as with the achievements.
    settingsPop->initialize();
    showPopup(settingsPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void GameScene::tapRainbowStoneAutoButton() {
    if (isLeft || isGuardButton()) return;
    playSE("BUTTON");
    farmOffers.showRainbowStoneAutoOffer();
}

// Called from tapFieldObject, which does not ask for the guard on this path, so the check has to
// stay here.
void GameScene::tapGoldenSheepButton() {
    if (isLeft || isGuardButton()) return;
    playSE("BUTTON");
    farmOffers.showGoldenSheepOffer();
}

void GameScene::tapAmagoiWoolButton() {
    if (isLeft || isGuardButton()) return;
    playSE("BUTTON");
    farmOffers.showRainbowStoneOffer();
}

}  // namespace tovinka::scenes::MainGame
