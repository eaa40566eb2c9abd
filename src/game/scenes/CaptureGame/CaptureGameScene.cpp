/*
 * Runs one visit to a capture area, from building the screen through the per-frame loop to
 * disposal. A press on the footer's item creates a net that usingTool holds and toolsList also
 * keeps; the drag layer then moves it until a release drops it or a cancel takes it back, and the
 * net leaves the list when it reports itself hidden. New kinds wait in a queue and level-ups
 * behind a flag, and play_loop opens their popups when nothing else is showing. Two shared flags
 * pace this: isSuspendGame stops the charge game and the fleeing sheep, while isGuardPopup also
 * blocks new nets and the back button.
 */
#include "scenes/CaptureGame/CaptureGameScene.h"

#include <algorithm>
#include <cassert>

#include "Pro.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/Master.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/MouseEvent.h"
#include "scenes/CaptureGame/AmiChargeGame.h"
#include "scenes/CaptureGame/Footer.h"
#include "scenes/CaptureGame/FooterItem.h"
#include "scenes/CaptureGame/LevelUpPop.h"
#include "scenes/CaptureGame/NewSheepPop.h"
#include "scenes/CaptureGame/ResultPop.h"
#include "scenes/CaptureGame/Stage.h"
#include "scenes/CaptureGame/Tools/Ami.h"
#include "scenes/CaptureGame/Tools/Toami.h"
#include "scenes/CaptureGame/Veradi.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/CaptureHeader.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/Common/Sheep.h"
#include "scenes/Common/SheepListPop/SheepListPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "common/ArtSlot.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/IFSceneChanger.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::CaptureGame {

using lib::PopUp::PopUpType;
using platform::Log;

CaptureGameScene::CaptureGameScene(const common::Services& services)
    : BaseScene(services),
      chanceDraw(utilities::RandomUtils::range),
      links{services.fieldSprites, services.pro,
            [&sound = services.sound](const std::string& name) { sound.playSE(name); }},
      popUpProvider(this),
      popups(popUpProvider, popLayer, [this] { enableFooterAd(true); }),
      flightPool(static_cast<CaptureFlights::IFLanding&>(*this), links, TYPE),
      refill(services, popups) {
    // The art goes in first because build() looks up its layers and labels by name among this
    // scene's children.
    platform::ArtLibrary::instance().buildInto(*this, TYPE);
    build();
}

CaptureGameScene::~CaptureGameScene() = default;

Pro& CaptureGameScene::pro() const {
    return links.pro;
}

std::shared_ptr<platform::MovieClip> CaptureGameScene::part(const std::string& name) const {
    return Common::ArtPart::clip(this, name, TYPE);
}

// Offers the typed object to the art's slot of that name. If the slot can't be filled, the object
// takes the name itself and is added on top of the children present so far, so the caller gets a
// placed object either way.
template <class T>
std::shared_ptr<T> CaptureGameScene::placeTyped(const std::string& name, std::shared_ptr<T> typed) {
    if (!common::ArtSlot::fill(*this, name, typed, logName())) {
        typed->setName(name);
        addChild(typed);
    }
    return typed;
}

// The order matters: registerTaps() needs the header, footer and layers, and selectTool() needs
// both the footer and the stage, so each of these is made before the call that uses it.
void CaptureGameScene::build() {
    enableFooterAd(true);
    services->ads.setHouchiOn(true);
    services->ads.setChudanFukkiOn(true);
    stageLayer = part("stageLayer");
    toolLayer = part("toolLayer");
    dragLayer = getChildByName("dragLayer");
    amiCancelLayer = getChildByName("amiCancelLayer");
    veradiCaptureArea = getChildByName("veradiCaptureArea");
    chargeEffect = part("amiChargeEffect");
    canNotCaptureLabel = part("canNotCaptureLabel");
    popLayer = part("popLayer");
    header_ = placeTyped("header", std::make_shared<Common::CaptureHeader>(pro()));
    footer_ = placeTyped("footer", std::make_shared<Footer>(pro()));
    veradi_ = placeTyped("veradi", std::make_shared<Veradi>());
    registerTaps();

    hideObject(dragLayer.get());
    hideObject(toolLayer->getChildByName("shape").get());
    hideObject(amiCancelLayer.get());
    hideObject(veradiCaptureArea.get());
    // These two come from a plain name lookup and may be null, so they are checked here and
    // wherever they are used later. They stay deaf to the pointer until a drag starts; otherwise
    // the drag layer would take the presses meant for what lies under it.
    for (const auto& quiet : {dragLayer, amiCancelLayer}) {
        if (quiet) quiet->setMouseEnabled(false);
    }
    for (const auto& quiet : {toolLayer, chargeEffect, canNotCaptureLabel}) {
        quiet->setMouseEnabled(false);
        quiet->setMouseChildren(false);
    }

    // A player who has not finished the tutorial but is already past level 1 can't see a first
    // level-up any more. At level 3, for example, the level-up lesson counts as finished from the
    // start, so finishTutorialFlagRule() does not wait for it.
    if (!pro().progress().isFinished(Tutorial::Capture)) {
        isFirstPlay = true;
        isFirstLevelUp = pro().captures().captureLevel() == 1;
        isFinishedLevelUpTutorial = pro().captures().captureLevel() != 1;
    }
    // The player state keeps a callback that captures this scene, so _remove() and dispose() both
    // clear it.
    pro().charges().setAmiChargeCallback([this] { amiChargeNotice(); });

    assert(services->master.capture);
    const auto& capture = *services->master.capture;
    const int32_t selected = pro().screens().lastSelectedCaptureAreaNo();
    // The tests run from left to right: 0 or a negative number stops at the first one, before the
    // cast to size_t could turn -1 into a huge value, and the kinds are looked up only for a
    // number within the table.
    const bool known = selected >= 1 && static_cast<size_t>(selected) <= data::Master::CaptureMaster::table.size() &&
                       !capture.popSheepNoList(static_cast<uint32_t>(selected)).empty();
    if (!known) {
        Log::write(logName() + ": capture area " + std::to_string(selected) +
                   " is not in the table or has no kinds; area 1 instead");
    }
    currentAreaNo = known ? static_cast<uint32_t>(selected) : 1;
    // front() and back() need a list that is not empty. The check above proves that for the
    // selected area; for the fallback, area 1 must have kinds in the master data.
    const auto& kinds = capture.popSheepNoList(currentAreaNo);
    stageArea = std::make_shared<Stage>(links);
    stageArea->initialize(currentAreaNo, kinds.front(), kinds.back(), !isFirstPlay);
    stageArea->refreshNewStatus();

    chargeGame = std::make_shared<AmiChargeGame>(*services);
    // The timer goes as soon as a cleared game begins to close, while the charge effect waits for
    // didCloseCallback, so that it does not play under the closing game.
    chargeGame->willCloseCallback = [this](bool cleared) {
        if (cleared) footer_->itemIcon->hideTimer();
    };
    chargeGame->didCloseCallback = [this](bool cleared) {
        if (cleared) {
            needsAmiChargeEffect = true;
        } else {
            // tapChargeButton() hid this button when the game opened; a game closed without being
            // cleared has to bring it back for another try.
            footer_->itemIcon->showChargeButton();
        }
        // Having a parent is how the rest of the scene tells that the charge game is open, so it
        // must be taken off here for the header to run again. The chargeGame member keeps the
        // object for the next round.
        if (chargeGame->parent()) removeChild(chargeGame.get());
    };
    chargeGame->setX(AmiChargeGame::STAGE_X);
    chargeGame->setY(AmiChargeGame::STAGE_Y);

    stageLayer->removeChildren();
    stageLayer->addChild(stageArea);
    buildPools();

    header_->setForCaptureGame();
    header_->setLevel(pro().captures().captureLevel());
    header_->setExp(pro().captures().captureExp(), pro().captures().captureNextExp());
    header_->setStageName(currentAreaNo, capture.name(currentAreaNo), capture.recommendCaptureLevel(currentAreaNo));
    header_->setCountBoard(0);
    // The gauge only raises a flag, after a delay of 10 steps; levelUpPopPlayLoop() opens the
    // popup once no other one is showing.
    header_->expGaugeMaxCallback = [this] {
        delays.newDelay(LEVEL_UP_POP_DELAY, [this] { needsShowLevelUpPop = true; });
    };
    header_->expGaugeAnimationFinishedCallback = [this] { expGaugeAnimationFinishedCallback(); };
    selectTool(FooterItem::AMI);
    // These parts are left to the base class to dispose of. Tools, popups, flights and the refill
    // are not in the bag, so dispose() handles them itself.
    addToDisposeBag({stageArea, header_, footer_, veradi_, chargeGame});
}

// Needs popLayer, whose current index is where the flight layer is inserted. The wool effects are
// looked up as woolEffect_0 to woolEffect_4, one for each slot of the pool.
void CaptureGameScene::buildPools() {
    // Flights and coin effects run on a layer of their own above the header and below the popups.
    flightPool.build(*this, getChildIndex(popLayer.get()));
    for (size_t i = 0; i < POOL_SIZE; ++i) {
        woolEffects_[i] = part("woolEffect_" + std::to_string(i));
        woolEffects_[i]->setMouseEnabled(false);
    }
}

void CaptureGameScene::registerTaps() {
    auto& taps = services->clickManager;
    taps.addEventListener(header_->backButton, [this](platform::MouseEvent&) { tapBackButton(); });
    taps.addEventListener(header_->sheepListButton, [this](platform::MouseEvent&) { tapSheepListButton(); });
    taps.addEventListener(footer_->itemIcon->chargeButton, [this](platform::MouseEvent&) { tapChargeButton(); });
    taps.addEventListener(footer_->leftButtonTapLayer, [this](platform::MouseEvent&) { tapArrow(true); });
    taps.addEventListener(footer_->rightButtonTapLayer, [this](platform::MouseEvent&) { tapArrow(false); });
    taps.addEventListener(footer_->showRankButton, [this](platform::MouseEvent&) { tapShowRankButton(); });
    taps.addEventListener(veradiCaptureArea, [this](platform::MouseEvent&) { tapVeradi(); });
    // This listens for the press and not for a finished tap, because the net has to appear under
    // the finger and follow the same gesture.
    taps.addEventListenerDown(footer_->itemTapLayer, [this](platform::MouseEvent& e) {
        pressItem({e.stageX(), e.stageY()}, e.timeMs());
    });
    // The drag layer hears the pointer only while it takes taps, which it does only during a drag.
    if (!dragLayer) return;
    using platform::MouseEvent;
    // The listener ids are kept because these handlers are added directly to the layer, not
    // through the click manager, so dispose() must remove them one by one.
    dragListeners.push_back(dragLayer->addEventListener(MouseEvent::MOUSE_MOVE, [this](platform::Event& e) {
        const auto& pointer = static_cast<MouseEvent&>(e);
        dragMove({pointer.stageX(), pointer.stageY()});
    }));
    dragListeners.push_back(dragLayer->addEventListener(MouseEvent::MOUSE_UP, [this](platform::Event& e) {
        dragRelease(static_cast<MouseEvent&>(e).timeMs());
    }));
    // Leaving the layer or the window counts as a cancel, since no release may arrive afterwards.
    // If both events come, the second finds no held net and does nothing.
    dragListeners.push_back(dragLayer->addEventListener(MouseEvent::ROLL_OUT, [this](platform::Event&) { dragLeave(); }));
    dragListeners.push_back(dragLayer->addEventListener(platform::Event::MOUSE_LEAVE, [this](platform::Event&) { dragLeave(); }));
}

// Fits the screen to its height: header pieces move up by adjY and footer pieces down by the same
// amount. The shifts are relative, so this must run once per scene; a second call would move
// everything again.
void CaptureGameScene::_start() {
    BaseScene::_start();
    const double adjY = services->adjY;
    header_->setY(header_->y() - adjY);
    for (const auto& effect : woolEffects_) effect->setY(effect->y() - adjY);
    // The landing points follow the header so that flights still end on it. With an adjY of 40,
    // the sheep's default target goes from y 140 to 100 and the coin's from 40 to 0.
    flightPool.sheepDestination.y -= adjY;
    flightPool.coinDestination.y -= adjY;
    for (const std::shared_ptr<platform::DisplayObject>& down :
         {std::shared_ptr<platform::DisplayObject>(footer_), std::shared_ptr<platform::DisplayObject>(veradi_),
          std::shared_ptr<platform::DisplayObject>(chargeEffect), amiCancelLayer, veradiCaptureArea}) {
        if (down) down->setY(down->y() + adjY);
    }
    stageArea->adjustUI(services->adjY);
    setInfoMode(pro().screens().uiCaptureGameInfoMode());
    services->sound.playBGM("BGM_Capture");
    delays.newDelay(HEADER_SHOW_DELAY, [this] { header_->show(!isFirstPlay); });
    if (isFirstPlay && !isFinishedStartTutorial) {
        showTutorial(Common::TutorialPop::CAPTURE_1);
        isFinishedStartTutorial = true;
    }
}

// The count is compared with a strict less-than: at a limit of 999 a net may still be taken with
// 998 caught, but not with 999. Several sheep in one net are not considered here.
bool CaptureGameScene::canAction() const {
    return capturedCount < captureLimit && !popUpProvider.isShowingPopup() && newSheepPopQueue.count() == 0 &&
           !waitingShowLevelUpPop && !isGuardPopup;
}

// Delays and popups step first, because they must go on while everything else is held. An open
// tutorial then stops the rest of the step, including nets, sheep and flights. The later returns
// hold back less and less of the scene, so moving a call across one of them changes what a popup
// freezes.
void CaptureGameScene::play_loop(platform::Event& event) {
    BaseScene::play_loop(event);
    delays.playLoop();
    popUpProvider.playLoop();
    if (tutorial) {
        tutorial->playLoop();
        return;
    }
    uiPlayLoop();
    popupsPlayLoop();
    flightPool.playLoop();
    veradi_->playLoop();
    stageArea->playLoop();
    newSheepPopPlayLoop();
    // Backwards: a tool may take itself out of the list during its step.
    for (size_t i = toolsList.size(); i-- > 0;) {
        // The size is checked again in case one step shortens the list by more than one. The local
        // copy keeps the tool alive until its playLoop() returns, even when toolHiddenCallback()
        // erases it from the list during that call.
        if (i < toolsList.size()) {
            auto tool = toolsList[i];
            tool->playLoop();
        }
    }
    // While the guard is up a due level-up is not even looked at; it keeps its flag and opens
    // after the guard falls.
    if (isGuardPopup) return;
    levelUpPopPlayLoop();
    // newSheepPopPlayLoop() and levelUpPopPlayLoop() may have set this flag earlier in the same
    // step, and then the game stops at once. holdLogged limits the log to one line per hold
    // instead of one per frame.
    if (isSuspendGame) {
        if (!holdLogged) Log::write(logName() + ": a popup holds the game");
        holdLogged = true;
        return;
    }
    holdLogged = false;
    chargeGame->playLoop();
    if (usingTool) stageArea->escapeFromHeldTool(*usingTool->captureArea(), toolBonusLevel);
}

// Steps the popups that exist, skipping those not created yet. The tutorial is left out because
// play_loop() steps it alone. The vector holds its own references, so a popup replaced during a
// step lives until the loop ends.
void CaptureGameScene::popupsPlayLoop() {
    for (const std::shared_ptr<lib::PopUp::BasePopUp>& pop :
         std::vector<std::shared_ptr<lib::PopUp::BasePopUp>>{sheepList, levelUp, newSheep, result}) {
        if (pop) pop->playLoop();
    }
    refill.playLoop();
}

void CaptureGameScene::uiPlayLoop() {
    if (needsAmiChargeEffect) showAmiChargeEffect();
    auto& icon = *footer_->itemIcon;
    icon.playLoop();
    // While the charge game is open or its effect is at the start label, the header does not step,
    // so its gauge waits until the player can see it again.
    if (chargeGame->parent() || chargeEffect->currentLabel() == "start") {
        icon.refresh(true);
        return;
    }
    header_->playLoop();
    icon.refresh();
}

void CaptureGameScene::showAmiChargeEffect() {
    needsAmiChargeEffect = false;
    // The request was already cleared above, so with the other net selected the effect is dropped,
    // not saved for later.
    if (footer_->itemIcon->selectedItemName != FooterItem::AMI) return;
    auto& icon = *footer_->itemIcon;
    icon.hideTimer();
    icon.hideChargeButton();
    chargeEffect->gotoAndPlay("start");
    icon.amiIconChargeAnimation();
    playSE("VERADI_FADE");
    delays.newDelay(CHARGE_SOUND_DELAY, [this] { playSE("AMI_CHARGE"); });
}

// Called by the player state when the nets are refilled. If the charge game is open, nothing is
// requested here, since its own close asks for the effect when it was cleared.
void CaptureGameScene::amiChargeNotice() {
    if (capturedCount >= captureLimit) return;
    if (!chargeGame->parent()) needsAmiChargeEffect = true;
}

void CaptureGameScene::pressItem(platform::Point at, int64_t pressedAtMs) {
    if (!canAction()) {
        Log::write(logName() + ": no net now (guard " + std::to_string(isGuardPopup) + ", limit reached " +
                   std::to_string(capturedCount >= captureLimit) + ", queued new kinds " +
                   std::to_string(newSheepPopQueue.count()) + ", level-up due " +
                   std::to_string(needsShowLevelUpPop) + ", level-up waiting " +
                   std::to_string(waitingShowLevelUpPop) + ")");
        return;
    }
    // The tap manager hands the press over a frame later; the gesture is timed from the press itself.
    itemTapStartTime = pressedAtMs;
    const std::string item = footer_->itemIcon->selectedItemName;
    // One net at a time may be held. The stock is only checked at the press and is spent in
    // dragRelease(), so a cancelled drag costs nothing.
    if (usingTool || !footer_->itemIcon->canUse()) return;
    if (item == FooterItem::AMI && pro().amiStock() == 0) return;
    if (item == FooterItem::TOAMI && pro().toamiStock() == 0) return;
    std::shared_ptr<Tools::IFCaptureTool> tool;
    std::shared_ptr<platform::DisplayObject> shown;
    if (item == FooterItem::TOAMI) {
        auto net = std::make_shared<Tools::Toami>(links);
        tool = net;
        shown = net;
    } else {
        auto net = std::make_shared<Tools::Ami>(links);
        tool = net;
        shown = net;
    }
    shown->setMouseEnabled(false);
    // Two owners on purpose: usingTool is the net in the hand and is dropped at release, while
    // toolsList keeps stepping the net until it reports itself hidden.
    usingTool = tool;
    tool->setDownedCallback([this](Tools::IFCaptureTool& t) { amiDownedCallback(t); });
    tool->setSheepEscapedCallback([this](Tools::IFCaptureTool& t) { sheepEscapedCallback(t); });
    tool->setHiddenCallback([this](Tools::IFCaptureTool& t) { toolHiddenCallback(t); });
    tool->show(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    tool->setCapturedSheepList({});
    toolLayer->addChild(shown);
    toolsList.push_back(tool);
    playSE("AMI_POP");
    if (dragLayer) dragLayer->setMouseEnabled(true);
}

void CaptureGameScene::dragMove(platform::Point at) {
    if (!usingTool) return;
    usingTool->move(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    const platform::Point shade = usingTool->shadeCenterGlobalPoint();
    // The net's shade decides, not the pointer, and it is read after the move so that it belongs
    // to the new position.
    if (amiCancelLayer && amiCancelLayer->hitTestPoint(shade.x, shade.y)) cancelDrag();
}

void CaptureGameScene::dragLeave() {
    if (usingTool) cancelDrag();
}

// Lets go of the net without removing it: it stays in toolsList and on the tool layer until
// toolHiddenCallback() clears it away.
void CaptureGameScene::endDrag() {
    if (dragLayer) dragLayer->setMouseEnabled(false);
    usingTool.reset();
}

// The caller must have checked that a net is held, as usingTool is used here without a test.
void CaptureGameScene::cancelDrag() {
    playSE("AMI_CANCEL");
    usingTool->cancel();
    endDrag();
}

void CaptureGameScene::dragRelease(int64_t releasedAtMs) {
    if (!usingTool) {
        Log::write(logName() + ": a release with no net held");
        return;
    }
    if (dragLayer) dragLayer->setMouseEnabled(false);
    // A very short press counts as a slip and not as a throw. Pressed at 1000 ms, a release at
    // 1149 cancels the net, and one at 1150 goes on to the capture.
    if (releasedAtMs - itemTapStartTime < MISTAP_MS) {
        cancelDrag();
        return;
    }
    // A copy, because down() may lead to a callback that clears usingTool and the list entry while
    // the net is still in use here.
    auto tool = usingTool;
    const platform::Point shade = tool->shadeCenterGlobalPoint();
    // Veradi is tested before the sheep: a net dropped there returns early, so it catches no sheep
    // and no stock is spent.
    if (veradiCaptureArea && veradiCaptureArea->hitTestPoint(shade.x, shade.y)) {
        tool->setIsCapturedVeradi(true);
        tool->down();
        endDrag();
        return;
    }
    // The result is not used: a net that catches nothing is spent like one that does. The sheep
    // are settled before down(), so the net already knows its catch when it falls.
    capturingSheep(*tool);
    if (tool->toolName() == Tools::Toami::TOOL_NAME) {
        pro().toamiUsed();
    } else {
        pro().amiUsed();
    }
    tool->down();
    endDrag();
}

void CaptureGameScene::toolHiddenCallback(Tools::IFCaptureTool& tool) {
    const auto it = std::find_if(toolsList.begin(), toolsList.end(), [&](const auto& t) { return t.get() == &tool; });
    if (it == toolsList.end()) {
        Log::write(logName() + ": a report from a tool no longer on the scene; ignored");
        return;
    }
    // Erasing the entry may drop the last owner but this one, and the tool parameter refers to the
    // same object, so this copy has to live through the removal and dispose().
    auto keep = *it;
    toolsList.erase(it);
    if (usingTool == keep) endDrag();
    if (auto shown = std::dynamic_pointer_cast<platform::DisplayObject>(keep); shown && shown->parent()) {
        shown->parent()->removeChild(shown.get());
    }
    if (auto disposable = std::dynamic_pointer_cast<interfaces::IFDisposable>(keep)) disposable->dispose();
}

// Compares addresses, so it tells whether this very tool is still on the scene, not one of the
// same kind.
bool CaptureGameScene::isToolListed(const Tools::IFCaptureTool& tool) const {
    return std::any_of(toolsList.begin(), toolsList.end(), [&](const auto& t) { return t.get() == &tool; });
}

// Any name other than TOAMI selects the ordinary net. The bonus level belongs to the selection: it
// feeds the level icons on the stage and the fleeing of sheep from a held net, so both must change
// together.
void CaptureGameScene::selectTool(const std::string& name) {
    auto& icon = *footer_->itemIcon;
    if (name == FooterItem::TOAMI) {
        icon.changeToToami();
        toolBonusLevel = 1;
    } else {
        icon.changeToAmi();
        toolBonusLevel = 0;
    }
    stageArea->refreshLevelIcon(toolBonusLevel);
}

void CaptureGameScene::tapArrow(bool left) {
    playSE("BUTTON");
    (left ? footer_->leftButton : footer_->rightButton)->gotoAndPlay("push");
    // With two tools to choose from, both arrows do the same switch; the side only decides which
    // button plays its animation.
    selectTool(footer_->itemIcon->selectedItemName == FooterItem::AMI ? FooterItem::TOAMI : FooterItem::AMI);
}

void CaptureGameScene::tapShowRankButton() {
    playSE("BUTTON");
    // Steps through the modes from 1 up to SHOW_LEVEL and around again. If the top mode were 3,
    // then 1 gives 2, 2 gives 3, and 3 leaves a remainder of 0 and gives 1.
    setInfoMode(stageArea->infoMode % Stage::SHOW_LEVEL + 1);
}

// The mode may come from the remembered player state, so a value out of range becomes SHOW_NONE.
// The corrected mode is what gets remembered, and the bad one does not return on the next visit.
void CaptureGameScene::setInfoMode(uint32_t mode) {
    if (mode < Stage::SHOW_NONE || mode > Stage::SHOW_LEVEL) {
        Log::write(logName() + ": info mode " + std::to_string(mode) + " is unknown; none instead");
        mode = Stage::SHOW_NONE;
    }
    stageArea->infoMode = mode;
    footer_->showRankButton->gotoAndStop(Footer::infoModeFrame(mode));
    if (mode == Stage::SHOW_LEVEL) {
        veradi_->captureLevelIcon->gotoAndPlay("show");
    } else {
        veradi_->captureLevelIcon->gotoAndStop("init");
    }
    pro().screens().rememberCaptureGameInfoMode(mode);
}

void CaptureGameScene::tapSheepListButton() {
    playSE("BUTTON");
    if (!sheepList) sheepList = std::make_shared<Common::SheepListPop::SheepListPop>();
    // The popup is created once and reused, so it is filled anew at each tap with the kinds
    // appearing now.
    sheepList->initialize(currentAreaNo, stageArea->appearingSheepNos());
    popups.show(sheepList, PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void CaptureGameScene::tapVeradi() {
    playSE("TAP_VERADI");
    veradi_->tap();
}

void CaptureGameScene::tapChargeButton() {
    if (!canAction()) return;
    playSE("BUTTON");
    if (footer_->itemIcon->selectedItemName == FooterItem::AMI) {
        addChild(chargeGame);
        chargeGame->gameStart();
        footer_->itemIcon->hideChargeButton();
        return;
    }
    refill.offer();
}

void CaptureGameScene::showTutorial(uint32_t scenario) {
    tutorial = std::make_shared<Common::TutorialPop>();
    tutorial->initialize(scenario);
    // Clearing the member is what lets play_loop() go past its early return; until then the whole
    // scene stands still behind the tutorial.
    popups.show(tutorial, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](Common::TutorialPop&) {
                tutorial->dispose();
                tutorial.reset();
            }});
}

// Waits until no sheep is flying, so the popup does not cover a flight, and shows one kind at a
// time.
void CaptureGameScene::newSheepPopPlayLoop() {
    if (newSheepPopQueue.count() == 0 || flightPool.flyingCount() > 0 || popUpProvider.isShowingPopup()) return;
    if (!newSheep) newSheep = std::make_shared<NewSheepPop>(*services);
    newSheep->initialize(newSheepPopQueue.dequeue());
    popups.show(newSheep, PopUpType::FADE_AND_UP_DOWN_QUICK, {.closed = [this](NewSheepPop&) {
                isSuspendGame = false;
                // The kind on show has already left the queue. With two queued, the first close
                // still finds one and keeps the guard, so no net can be taken in between; the
                // second finds none and releases it.
                if (newSheepPopQueue.count() == 0) isGuardPopup = false;
            }});
    isSuspendGame = true;
}

// The flag outlives the wait for other popups and is cleared only once this one is shown. Setting
// the guard does not stop the popup itself, because popupsPlayLoop() runs before the guard is
// tested.
void CaptureGameScene::levelUpPopPlayLoop() {
    if (!needsShowLevelUpPop || popUpProvider.isShowingPopup()) return;
    isSuspendGame = true;
    isGuardPopup = true;
    if (!levelUp) {
        levelUp = std::make_shared<LevelUpPop>(*services);
        levelUp->setX(LEVEL_UP_POP_X);
        levelUp->setY(LEVEL_UP_POP_Y);
    }
    levelUp->initialize(pro().captures().captureLevel());
    popups.show(levelUp, PopUpType::NONE, {.closed = [this](LevelUpPop&) { levelUpPopClosed(); }});
    waitingShowLevelUpPop = false;
    needsShowLevelUpPop = false;
    isFirstLevelUp = false;
}

// Both holds are lifted before anything else, then the gauge and the level icons catch up with the
// new level. The level-up lesson follows only during a first play, and once.
void CaptureGameScene::levelUpPopClosed() {
    isSuspendGame = false;
    isGuardPopup = false;
    header_->refreshGaugeForAfterLevelUp();
    stageArea->refreshLevelIcon(toolBonusLevel);
    if (isFirstPlay && !isFinishedLevelUpTutorial) {
        showTutorial(Common::TutorialPop::CAPTURE_3);
        isFinishedLevelUpTutorial = true;
    }
}

void CaptureGameScene::tapBackButton() {
    if (isGuardPopup) return;
    playSE("BUTTON");
    // Coins are not in the list of caught sheep, so a visit that brought only coins needs the
    // second test to get its result popup. An empty visit goes straight back to the area
    // selection.
    if (isCapturedSheep() || gotCoinBonus > 0) {
        pro().adState().record(AdMoment::Captured);
        showResultPop();
        return;
    }
    services->scenes.toScene("CaptureAreaSelectScene");
}

void CaptureGameScene::showResultPop() {
    if (popUpProvider.isShowingPopup()) {
        Log::write(logName() + ": another popup is showing; the result waits for the next tap");
        return;
    }
    // A result is built from scratch each time, as the lists and the bonus may have grown since
    // the last one; the old popup is disposed of before its pointer is replaced.
    if (result) result->dispose();
    result = std::make_shared<ResultPop>(*services);
    result->initialize(capturedSheepNoList, capturedNewSheepNoList, gotCoinBonus);
    // The banner goes away as the result appears; the close handler given to popups in the
    // constructor brings it back.
    popups.show(result, PopUpType::FADE_AND_UP_DOWN_QUICK, {.appearing = [this](ResultPop&) { enableFooterAd(false); }});
}

// All three lessons must be done. Leaving early saves nothing, so the next visit is a first play
// again.
void CaptureGameScene::finishTutorialFlagRule() {
    if (!pro().progress().isFinished(Tutorial::Capture) && isFinishedStartTutorial && isFinishedCaptureTutorial &&
        isFinishedLevelUpTutorial) {
        pro().progress().finish(Tutorial::Capture);
    }
}

void CaptureGameScene::_remove() {
    pro().charges().setAmiChargeCallback(nullptr);
    finishTutorialFlagRule();
    BaseScene::_remove();
}

// An interruption may be the last the scene hears, so a finished tutorial is saved here as well as
// in _remove().
void CaptureGameScene::_chudan() {
    finishTutorialFlagRule();
    BaseScene::_chudan();
}

// Everything that could call back into the scene is cut first: the charge notice, the taps, the
// drag listeners and the pending delays, whose handlers capture this. The tools, popups and
// flights follow, and the base class comes last because the earlier steps still use its services.
void CaptureGameScene::dispose() {
    if (pro().charges().amiChargeCallback()) pro().charges().setAmiChargeCallback(nullptr);
    services->clickManager.removeEventListenerAll(this);
    if (dragLayer) {
        for (auto id : dragListeners) dragLayer->removeEventListener(id);
    }
    dragListeners.clear();
    delays.dispose();
    popUpProvider.dispose();
    for (const auto& tool : toolsList) {
        if (auto disposable = std::dynamic_pointer_cast<interfaces::IFDisposable>(tool)) disposable->dispose();
    }
    toolsList.clear();
    usingTool.reset();
    // The tutorial is in this list, unlike in popupsPlayLoop(), because a scene may be closed
    // while it is still open.
    for (const std::shared_ptr<lib::PopUp::BasePopUp>& pop :
         std::vector<std::shared_ptr<lib::PopUp::BasePopUp>>{tutorial, sheepList, levelUp, newSheep, result}) {
        if (pop) pop->dispose();
    }
    refill.dispose();
    flightPool.dispose();
    BaseScene::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
