/*
 * Builds the farm screen from its layout, ties the field model to the clips on screen and drives
 * both with one ordered step per frame. Construction swaps in the typed parts, lays the camera
 * over the field and prepares the arriving sheep; _start then registers the callbacks and runs one
 * frame, one second and one money step by hand, so the screen is up to date at once. Frame steps
 * read the camera's scale to choose looks, marks and names, while slower changes come through the
 * second and money callbacks. Leaving detaches the field and sets isLeft, which the callbacks and
 * the frame loop test before they act. Many handles may be null when the layout lacks a child, so
 * the steps test them before use.
 */
#include "scenes/MainGame/GameScene.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "Pro.h"
#include "data/AnimationDataMaster.h"
#include "data/DebugManager.h"
#include "data/FallingRainbowStone.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/IFMapUnlockButton.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/MyMultiDraggable.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/BleatEffect1.h"
#include "scenes/Common/BleatEffect2.h"
#include "scenes/Common/BleatEffect3.h"
#include "scenes/Common/Header.h"
#include "scenes/Common/ReviewPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/Gacha/GachaPop.h"
#include "scenes/HouchiBonus/HouchiBonusPop.h"
#include "scenes/MainGame/AttentionIcon.h"
#include "scenes/MainGame/FarmHints.h"
#include "scenes/MainGame/FeverButton.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/AreaBack.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "scenes/MainGame/Field/FieldViewFactory.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "scenes/MainGame/Field/MapUnlockButton.h"
#include "scenes/MainGame/Field/RainbowStone.h"
#include "scenes/MainGame/Footer.h"
#include "scenes/MainGame/HelpPop/HelpPop.h"
#include "scenes/MainGame/InformationBoard.h"
#include "scenes/MainGame/NewSheepPop/NewSheepPop.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop1.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop2.h"
#include "scenes/MainGame/ViewingArea.h"
#include "scenes/MainGame/ZoomLook.h"
#include "system/AdManager.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::MainGame {

using platform::Log;

namespace {

// The child a screen keeps a handle on while it is still that named child of `parent`, else the child
// found by name: the marks read on every frame need no search through the field's children.
template <class Kept>
std::shared_ptr<platform::DisplayObject> childNamed(const platform::DisplayObjectContainer& parent,
                                                    const std::shared_ptr<Kept>& kept, const std::string& name) {
    // The kept handle counts only while both parent and name still match; one that was moved or
    // renamed falls through to the search, which can also come back with null.
    if (kept && kept->parent() == &parent && kept->name() == name) return kept;
    return parent.getChildByName(name);
}

}  // namespace

// The collaborators are initialised while the clip handles passed to them are still empty:
// takeLayout fills those in the body. The handles are declared above the collaborators in the
// class, so they are at least constructed by then.
GameScene::GameScene(const common::Services& services)
    : BaseScene(services),
      spriteMasters(services.fieldSprites),
      popupProvider(this),
      arrivals(services.pro, static_cast<SheepArrivals::IFStage&>(*this)),
      farmOffers(services, static_cast<FarmStage&>(*this), rainbowStoneAutoButton,
                 rainbowStoneAutoInterruptScreen),
      unlock(services, static_cast<FarmStage&>(*this), factoryButton),
      farmTutorials(services, static_cast<FarmStage&>(*this), footer, rainbowStoneAutoButton),
      newArea(services, static_cast<FarmStage&>(*this), newAreaInterruptScreen) {
    // The order of these steps matters: takeLayout looks its children up by name, so the art has
    // to be in place first, and buildField needs the fieldViewArea clip that takeLayout finds.
    platform::ArtLibrary::instance().buildInto(*this, TYPE);
    services.ads.setHouchiOn(true);
    services.ads.setChudanFukkiOn(true);
    takeLayout();
    buildField();
    popupProvider.willDisappearCallback = [this](lib::PopUp::IFPopUp&) { anyPopupWillDisappear(); };
    popupProvider.didDisappearCallback = [this](lib::PopUp::IFPopUp&) { anyPopupDidDisappear(); };
    registerTaps();
    for (auto* clip : {rainbowStoneAutoInterruptScreen.get(), newAreaInterruptScreen.get()}) {
        if (clip) clip->setVisible(false);
    }
    const Pro& p = services.pro;
    // Strictly more than the capacity: with room for 100 sheep, 100 is still fine and 101 is over.
    // The flag is kept because _start opens the sheep-move list from it.
    isCapacityOver = p.totalSheepCount() > p.totalSheepCapacity();
    if (isCapacityOver) {
        Log::write(logName() + ": " + std::to_string(p.totalSheepCount()) + " sheep over a capacity of " +
                   std::to_string(p.totalSheepCapacity()) + "; nothing arrives in this visit");
        arrivals.markAllDone();
    } else {
        arrivals.makeAddSheepList();
    }
    // The ten effects are made up front and reused: four of kind 1 and three each of kinds 2 and
    // 3. Without a bleat layer they still join the list, but have no parent to be drawn in.
    for (uint32_t kind : BLEAT_KINDS) {
        std::shared_ptr<Common::EffectSprite> effect;
        if (kind == 1)
            effect = std::make_shared<Common::BleatEffect1>(services.animations);
        else if (kind == 2)
            effect = std::make_shared<Common::BleatEffect2>(services.animations);
        else
            effect = std::make_shared<Common::BleatEffect3>(services.animations);
        if (auto* layer = bleatLayer()) layer->addChild(effect);
        sheepBleatEffectList.push_back(effect);
    }
    if (header) header->refreshAchievementButtonAttention();
}

GameScene::~GameScene() = default;

// Only the name and the x and y of the placeholder carry over. If the child is missing, the new
// part is dropped and the member stays null.
template <typename T>
std::shared_ptr<T> GameScene::placeTyped(const std::string& name, std::shared_ptr<T> typed) {
    auto placed = getChildByName(name);
    if (!placed) {
        Log::write(logName() + " @ " + name + " がありません。");
        return nullptr;
    }
    typed->setName(name);
    typed->setX(placed->x());
    typed->setY(placed->y());
    // Inserting at the placeholder's index pushes it up by one, and removing it closes the gap. A
    // placeholder at depth 4 moves to 5 and goes away, the new part holds 4, and the other
    // children end where they began.
    addChildAt(typed, getChildIndex(placed.get()));
    removeChild(placed.get());
    return typed;
}

void GameScene::takeLayout() {
    header = placeTyped("header", std::make_shared<Common::Header>(*services));
    footer = placeTyped("footer", std::make_shared<Footer>(services->pro));
    information = placeTyped("information", std::make_shared<InformationBoard>());
    feverButton = placeTyped("feverButton", std::make_shared<FeverButton>(services->pro));
    attentionIcon1 = placeTyped("attentionIcon1", std::make_shared<AttentionIcon>());
    attentionIcon2 = placeTyped("attentionIcon2", std::make_shared<AttentionIcon>());
    auto clip = [this](const char* name) {
        auto found = getChildAs<platform::MovieClip>(name);
        if (!found) Log::write(logName() + " @ " + name + " がありません。");
        return found;
    };
    helpButton = clip("helpButton");
    factoryButton = clip("factoryButton");
    sheepListButton = clip("sheepListButton");
    rainbowStoneAutoButton = clip("rainbowStoneAutoButton");
    rainbowStoneAutoInterruptScreen = clip("rainbowStoneAutoInterruptScreen");
    newAreaInterruptScreen = clip("newAreaInterruptScreen");
    fieldViewArea = clip("fieldViewArea");
    popLayer = clip("popLayer");
    sky = clip("sky");
    sky2 = clip("sky2");
    ground = clip("ground");
    // Hidden until attentionIconPlayLoop finds a button to point at.
    for (auto* icon : {attentionIcon1.get(), attentionIcon2.get()}) {
        if (icon) icon->setVisible(false);
    }
}

// The fieldViewArea clip serves as a marker: its depth places the draggable layer and its bounds
// become the camera's view, after which it is hidden. An early return leaves multiDraggable null,
// which is why the frame steps test for a camera.
void GameScene::buildField() {
    if (!fieldViewArea) return;
    fieldDraggableLayer = std::make_shared<Field::FieldDraggableLayer>();
    addChildAt(fieldDraggableLayer, getChildIndex(fieldViewArea.get()));
    if (!fieldDraggableLayer->field) return;
    multiDraggable =
        std::make_unique<lib::MyMultiDraggable>(fieldDraggableLayer->field, fieldDraggableLayer, *services);
    multiDraggable->setViewAreaRect(fieldViewArea->getBounds(this));
    multiDraggable->enableForceAdjust = true;
    setUpCamera();
    fieldViewArea->setVisible(false);
    attachField();
}

// Expects the draggable layer and its field to exist, as buildField has checked. The factory is
// made first because the field's setup takes its sprites and the model takes the factory itself.
void GameScene::attachField() {
    data::FieldManager* model = fieldManager();
    if (!model) return;
    fieldViewFactory = std::make_unique<Field::FieldViewFactory>(spriteMasters, &services->pro,
                                                                 services->master.price.get());
    fieldDraggableLayer->field->setup(&fieldViewFactory->sprites(), model);
    model->setClips(*fieldDraggableLayer->field, this, *fieldViewFactory);
}

// Runs on leaving and again on disposal. Comparing mcField with this screen's own field keeps a
// late call from taking away clips that the model has since received from another screen.
void GameScene::detachField() {
    data::FieldManager* model = fieldManager();
    if (!model || !fieldDraggableLayer) return;
    if (model->hasClip && model->mcField == fieldDraggableLayer->field.get()) model->removeClips();
}

void GameScene::setUpCamera() {
    // Every visit starts from this view of the farm.
    multiDraggable->setDisplayAreaRect({-3520, -3500, 6666, 7500});
    // The limit rectangle encloses the display one, reaching further by 480 on the left, 460
    // above, 860 on the right and 540 below.
    multiDraggable->setDisplayLimitAreaRect({-4000, -3960, 8006, 8500});
    // The resting minimum shows the display rectangle's whole width; the over-minimum the limit
    // rectangle's smaller side.
    multiDraggable->setScaleLimit(640.0 / 6666, 1);
    // The lower bounds come to about 0.096 and 0.080, so the over-range of 0.080 to 2 encloses the
    // resting range of 0.096 to 1. The starting scale of 0.65 lies inside both.
    multiDraggable->setScaleLimitOver(640.0 / 8006, 2);
    multiDraggable->setScale(0.65);
    multiDraggable->moveTo(-565, 2170);
}

// Shifts from the current position, so a second call would move everything twice. With an adjY of
// 40, the header group goes up by 40 and the footer group down by 40, towards the edges of a
// taller screen.
void GameScene::fitLayout() {
    const double adjY = services->adjY;
    for (platform::DisplayObject* top : std::initializer_list<platform::DisplayObject*>{
             header.get(), information.get(), helpButton.get(), feverButton.get()}) {
        if (top) top->setY(top->y() - adjY);
    }
    for (platform::DisplayObject* bottom : std::initializer_list<platform::DisplayObject*>{
             footer.get(), factoryButton.get(), rainbowStoneAutoButton.get(), sheepListButton.get()}) {
        if (bottom) bottom->setY(bottom->y() + adjY);
    }
}

// The first steps prepare the parts, the middle registers the callbacks and the rest decides what
// greets the player. fitLayout comes before the first frame step so that nothing is drawn at the
// unshifted places.
void GameScene::_start() {
    BaseScene::_start();
    fitLayout();
    Pro& p = pro();
    services->sound.playBGM(p.screens().selectedBGM());
    if (feverButton) feverButton->initialize();
    if (factoryButton) {
        // Resting at "hidden" the button is drawn transparent; it takes no tap until a workshop exists.
        const bool workshop = p.currentFactoryAreaLevel() >= 1;
        factoryButton->setVisible(workshop);
        if (workshop) factoryButton->gotoAndStop("showed");
    }
    if (sheepListButton) sheepListButton->gotoAndStop("showed");
    if (footer) footer->refreshCage();
    services->gameManager.addEverySecCallbacks(this);
    p.addMoneyAndRainbowStoneChangedCallbacks(this);
    p.charges().setFeverChargedCallback([this] { feverChargedCallback(); });
    // Tells _remove that there are callbacks to take back; a screen that was left without starting
    // has none.
    observing = true;
    if (auto* field = fieldManager()) {
        field->newFacilityUnlockableCallback = [this](uint32_t no) { newArea.facilityUnlockable(no); };
    }
    // One pass of each recurring step by hand, so the marks, countdowns and messages do not wait
    // for their first regular call.
    platform::Event frameEvent(platform::Event::ENTER_FRAME);
    play_loop(frameEvent);
    everySecCallback();
    moneyAndStoneChangedCallback();
    // The idle bonus is read only after this check has run. houchiShown means that a bonus is
    // waiting, even if its popup has to stand behind another one.
    p.houchiCheck();
    const bool houchiShown = p.idleBonus().unReceivedHouchiBonusPrice() > 0;
    if (houchiShown) showHouchiBonusPop();
    if (isCapacityOver) showSheepMoveListPop(true);
    farmTutorials.requestStart(houchiShown);
    // The field's reward buttons come up with their own open, close or icon change after the fever tutorial.
    if (!p.progress().isFinished(Tutorial::Fever) && fieldDraggableLayer && fieldDraggableLayer->field) {
        const auto& view = *fieldDraggableLayer->field;
        if (view.amagoiWoolButton) view.amagoiWoolButton->setVisible(false);
        if (view.goldenSheepButton) view.goldenSheepButton->setVisible(false);
    }
    if (p.needsShowReview()) {
        reviewPop = std::make_shared<Common::ReviewPop>(*services);
        reviewPop->useBlurBackground();
        showPopup(reviewPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN, {.closed = [this](Common::ReviewPop&) {
                      pro().adState().setFinishedReview(true);
                      release(reviewPop);
                  }});
    }
    // The completion check is skipped while a scenario is still to be shown (-1 means none) or
    // while a new kind of sheep waits in the arrival lists.
    if (p.progress().scenarioToShow() == -1 && p.sheepLists().empty(SheepLists::Arrival::NewKind))
        checkEDPop();
}

// Popups step first, even during a tutorial. A showing tutorial then ends the frame here, so the
// simulation, camera, delays, effects and arrivals all stand still together.
void GameScene::play_loop(platform::Event&) {
    if (isLeft) return;
    popupProvider.playLoop();
    if (farmTutorials.playLoop()) return;
    farmTutorials.showRequested();
    newArea.showWaiting();
    // Pairs with endPlayLoop at the bottom; the steps between them read the camera's scale. There
    // is no return in between, and a new one would leave the camera's frame open.
    if (multiDraggable) multiDraggable->beginPlayLoop();
    const bool zooming = isZooming();
    if (zooming) {
        // Counts the frames in which the simulation was skipped. After 12 zoom frames, the first
        // normal one logs 12, resets the count and steps the farm again. Delays, effects and
        // arrivals run on during a zoom.
        ++zoomFrames;
    } else {
        if (zoomFrames > 0) {
            Log::write(logName() + ": the field stood still for " + std::to_string(zoomFrames) + " zoom frames");
        }
        zoomFrames = 0;
        services->gameManager.playLoop(true);
    }
    // Sheep and wool share one switch, taken from the scale of this frame, so both stop or resume
    // animating together.
    if (auto* field = fieldManager(); field && multiDraggable) {
        const bool animate = ZoomLook::animates(multiDraggable->scale());
        field->enableSheepAnimation = animate;
        field->enableWoolAnimation = animate;
    }
    delayProvider.playLoop();
    for (const auto& effect : sheepBleatEffectList) effect->playLoop();
    attentionIconPlayLoop();
    markerLookPlayLoop();
    viewingAreaLoop();
    popupPlayLoop();
    if (header) header->playLoop();
    if (information) information->playLoop();
    arrivals.playLoop();
    backgroundFollow();
    if (multiDraggable) multiDraggable->endPlayLoop();
}

bool GameScene::isZooming() const {
    return !isLeft && multiDraggable && multiDraggable->isZooming();
}

// Without a field model, its clips or a camera the icons keep the state of the last frame.
void GameScene::attentionIconPlayLoop() {
    auto* field = fieldManager();
    if (!field || !field->hasClip || !multiDraggable) return;
    std::vector<platform::Point> positions;
    // Runs parallel to positions: a slot's buttonIndex is used on both, so each button adds one
    // entry to each list, null included.
    std::vector<const Field::MapUnlockButton*> buttons;
    for (const auto& button : field->unlockButtons) {
        const auto* shown = dynamic_cast<const Field::MapUnlockButton*>(button.get());
        buttons.push_back(shown);
        // A button of another kind has no place on screen and is never off screen.
        positions.push_back(shown ? shown->globalPoint() : platform::Point{320, 560});
    }
    slots.update(positions, multiDraggable->scale(), services->adjY);
    for (size_t i = 0; i < AttentionSlots::SLOT_COUNT; ++i) {
        auto* icon = (i == 0 ? attentionIcon1 : attentionIcon2).get();
        if (!icon) continue;
        const auto& slot = slots.slots()[i];
        if (!slot) {
            icon->setVisible(false);
            continue;
        }
        const auto* button = buttons[slot->buttonIndex];
        // A slot can be taken by a button that wants no attention; the icon is then moved but
        // stays hidden.
        icon->setVisible(button && button->showAttention());
        const auto at = AttentionSlots::iconPosition(slot->direction, services->adjY);
        icon->setX(at.x);
        icon->setY(at.y);
        icon->showFrame(AttentionSlots::iconFrame(slot->direction));
    }
}

// Switches the unlock buttons, reward buttons and stones between their normal and far-zoom looks.
// The first two need the model's clips; stones are reached through their own views.
void GameScene::markerLookPlayLoop() {
    auto* field = fieldManager();
    if (!field || !multiDraggable) return;
    const double scale = multiDraggable->scale();
    const bool minimum = ZoomLook::isMinimumIcon(scale);
    const double iconScale = ZoomLook::minimumIconScale(scale);
    if (field->hasClip) {
        for (const auto& button : field->unlockButtons) {
            auto* shown = dynamic_cast<Field::MapUnlockButton*>(button.get());
            if (!shown) continue;
            if (minimum) shown->changeMinimumIcon(iconScale);
            else shown->changeNormalButton();
        }
        auto* view = fieldDraggableLayer ? fieldDraggableLayer->field.get() : nullptr;
        const bool offered = rewardButtonsOffered();
        for (Field::FieldRewardButton* button : {static_cast<Field::FieldRewardButton*>(view ? view->goldenSheepButton.get() : nullptr),
                                                 static_cast<Field::FieldRewardButton*>(view ? view->amagoiWoolButton.get() : nullptr)}) {
            if (!button) continue;
            if (!offered) {
                // Their icon switch would show them again: they stay away until the fever tutorial ends.
                button->hide();
                continue;
            }
            // Runs in the first frame in which the buttons are offered, whether the fever tutorial
            // has just ended or was over before this visit. The lines after it then set the look
            // for the current zoom, and from the next frame on only those run.
            if (!rewardButtonsShown) button->changeNormalIcon(true);
            if (minimum) button->changeMinimumIcon(iconScale);
            else button->changeNormalIcon();
        }
        rewardButtonsShown = offered;
    }
    // Once a frame nearer than the farthest zoom has put every stone back to normal, the next such
    // frames have nothing to change.
    if (!minimum && !stonesMayBeMinimum) return;
    stonesMayBeMinimum = minimum;
    for (const auto& area : field->fallingRainbowStones) {
        for (const auto& place : area) {
            auto* stone = place ? dynamic_cast<Field::RainbowStone*>(place->view()) : nullptr;
            if (!stone) continue;
            if (minimum) stone->changeMinimumIcon(iconScale);
            else stone->changeNormalIcon();
        }
    }
}

// Finds which pasture the camera looks at and hands its number to the header. Pastures count from
// 1; viewingAreaNo 0 means none, which the header takes as -1.
void GameScene::viewingAreaLoop() {
    if (!multiDraggable || !header || !fieldDraggableLayer || !fieldDraggableLayer->field) return;
    const double scale = multiDraggable->scale();
    // Zoomed out this far no single pasture is in view, so the marks need not be measured.
    if (ZoomLook::showsWholeFarmName(scale)) {
        viewingAreaNo = 0;
        header->updateAreaName(-1);
        return;
    }
    const auto& field = *fieldDraggableLayer->field;
    std::array<std::optional<ViewingArea::Mark>, ViewingArea::AREA_COUNT> marks;
    // Indexed by pasture number minus one, in the same order as the field's areaBacks. A name out
    // of place would measure one pasture and report another.
    static const std::array<std::string, ViewingArea::AREA_COUNT> BACK_CLIPS = {
        "firstAreaBack", "trainAreaBack", "miningAreaBack", "boatAreaBack", "airshipAreaBack"};
    static const std::string MARK = "viewingArea";
    for (uint32_t area = 1; area <= ViewingArea::AREA_COUNT; ++area) {
        const auto& keptBack = field.areaBacks[area - 1];
        auto back = childNamed(field, keptBack, BACK_CLIPS[area - 1]);
        // Asked of every frame: the kind says what a cast across the display classes would, cheaply.
        auto* holder = back && back->isContainer() ? static_cast<platform::DisplayObjectContainer*>(back.get()) : nullptr;
        static const std::shared_ptr<platform::DisplayObject> none;
        // The kept mark belongs to the kept back, so it is tried only when that same back was
        // found. The test on keptBack also keeps a missing one from being dereferenced.
        const auto& keptMark = keptBack && back == keptBack ? keptBack->viewingArea : none;
        auto mark = holder ? childNamed(*holder, keptMark, MARK) : nullptr;
        if (!mark) continue;
        // Turns field coordinates into the view's by scaling the two offsets and adding the
        // field's own position. With the field at -565, a back at 1000, a mark at 200 and a scale
        // of 0.65, x is -565 + 780 = 215. Width and height go in unscaled; viewedArea gets the
        // scale separately.
        marks[area - 1] = ViewingArea::Mark{{field.x() + (back->x() + mark->x()) * scale,
                                             field.y() + (back->y() + mark->y()) * scale},
                                            mark->width(),
                                            mark->height()};
    }
    // The view grows by adjY at both ends to match the taller screen: with an adjY of 40, a view
    // from 0 with height 1120 becomes one from -40 with height 1200.
    platform::Rect view = multiDraggable->viewAreaRect().value_or(platform::Rect{0, 0, 640, 1120});
    view.y -= services->adjY;
    view.height += 2.0 * services->adjY;
    viewingAreaNo = ViewingArea::viewedArea(marks, view, scale);
    header->updateAreaName(viewingAreaNo == 0 ? -1 : static_cast<int32_t>(viewingAreaNo));
}

void GameScene::backgroundFollow() {
    if (!fieldDraggableLayer || !fieldDraggableLayer->field) return;
    static const std::string markName = "horizontalLineMark";
    const auto& field = *fieldDraggableLayer->field;
    auto mark = childNamed(field, field.horizontalLineMark, markName);
    if (!mark) return;
    // The strips follow the horizon mark as the camera moves, but stay within the stage's height:
    // a mark at -50 puts them at 0.
    const double top =
        std::clamp(mark->localToGlobal({0, 0}).y, 0.0, static_cast<double>(platform::Stage::DESIGN_HEIGHT));
    for (auto* strip : {sky.get(), sky2.get(), ground.get()}) {
        if (strip) strip->setY(top);
    }
}

// The position is worked out from the clock and not added up step by step, so a missed second or a
// new visit leaves no drift.
void GameScene::skyScroll() {
    if (!sky || !sky2) return;
    sky->setX(-(pro().clock().elapsedSec() * SKY_SPEED));
    // The second strip overlaps the first by one pixel, so no gap shows at the seam.
    sky2->setX(sky->x() + sky->width() - 1);
    // Once the second strip reaches the left edge it becomes the first. With a width of 1000, 150
    // seconds give -1038 and -39; the strips then move to -39 and 960.
    if (sky2->x() <= 0) {
        sky->setX(sky2->x());
        sky2->setX(sky->x() + sky->width() - 1);
    }
}

void GameScene::everySecCallback() {
    if (isLeft) return;
    skyScroll();
    Pro& p = pro();
    // The same gate as in markerLookPlayLoop; without it a charged button could open here while it
    // is meant to be hidden.
    if (rewardButtonsOffered() && fieldDraggableLayer && fieldDraggableLayer->field) {
        const auto& view = *fieldDraggableLayer->field;
        followCharge(view.amagoiWoolButton.get(), p.isChargedAmagoi(),
                     p.charges().amagoiChargeRemainingSec());
        followCharge(view.goldenSheepButton.get(), p.isChargedGoldenSheep(),
                     p.charges().goldenSheepChargeRemainingSec());
    }
    if (rainbowStoneAutoButton) {
        const std::string label = rainbowStoneAutoButton->currentLabel();
        // "show" and "showed" mean that the button is appearing or already there, so the animation
        // is not restarted each second. If a popup is in front, the next second tries again.
        if (label != "show" && label != "showed" && !popupProvider.isShowingPopup() &&
            p.shouldShowRainbowStoneAutoButton() && p.progress().isFinished(Tutorial::RainbowStoneAuto)) {
            rainbowStoneAutoButton->gotoAndPlay("show");
        }
    }
    if (feverButton) feverButton->updateEverySec();
}

bool GameScene::rewardButtonsOffered() {
    return pro().progress().isFinished(Tutorial::Fever);
}

// The clip's current label serves as the button's state, so no separate flag can disagree with
// what is drawn. A label other than the three tested here changes nothing until a later second.
void GameScene::followCharge(Field::FieldRewardButton* button, bool charged, uint32_t remainingSec) {
    if (!button) return;
    const std::string label = button->currentLabel();
    if (label == "close") {
        if (charged) {
            button->open();
        } else if (auto* time = dynamic_cast<platform::TextField*>(button->getChildByName("timeText").get())) {
            time->setText(utilities::Utils::sec2HMS(remainingSec, ":", false));
        }
    } else if ((label == "open" || label == "open_minimum") && !charged) {
        button->close();
    }
}

// Works everything out afresh from the player state and not from the amount that changed, which
// lets _start call it for the first display. Without the price master nothing is updated.
void GameScene::moneyAndStoneChangedCallback() {
    if (isLeft) return;
    const Pro& p = pro();
    const auto* prices = services->master.price.get();
    if (!prices) return;
    if (information) information->setMessage(FarmHints::informationMessage(p, *prices));
    if (footer) footer->setCaptureButtonAttentionIcon(FarmHints::canUnlockCaptureArea(p, *prices));
    if (factoryButton) {
        if (auto mark = factoryButton->getChildByName("attentionIcon"))
            mark->setVisible(p.existsCanGradeUpFactory());
    }
}

void GameScene::feverChargedCallback() {
    if (feverButton && !isLeft) feverButton->initialize();
}

void GameScene::switchDebug() {
    isDebug = !isDebug;
    Log::write(logName() + ": debug " + (isDebug ? "on" : "off"));
}

// The camera is read before the field is let go, and isLeft is set before the rest is torn down,
// so callbacks that still arrive from there on do nothing.
void GameScene::_remove() {
    stopPlayLoop();
    // The player state keeps the view the farm was left with (for the run only); each visit starts anew.
    if (multiDraggable)
        pro().screens().rememberFarmCamera(multiDraggable->tx(), multiDraggable->ty(), multiDraggable->scale());
    detachField();
    isLeft = true;
    // Steps still queued on the field model find the screen gone.
    alive.reset();
    farmOffers.leave();
    Pro& p = pro();
    auto* field = fieldManager();
    // Clearing the flag makes a second call skip this block.
    if (observing) {
        services->gameManager.removeEverySecCallbacks(this);
        p.removeMoneyAndRainbowStoneChangedCallbacks(this);
        p.charges().setFeverChargedCallback(nullptr);
        observing = false;
    }
    if (field) field->newFacilityUnlockableCallback = nullptr;
    if (newSheepPop) {
        newSheepPop->dispose();
        newSheepPop.reset();
    }
    // Sheep still waiting to return go straight into the model, which no longer holds this
    // screen's clips. The lambda reports whether the field took the sheep: a null from addSheep
    // becomes false.
    if (field) {
        SheepArrivals::flushReturningSheep(
            p, [field](uint32_t no, bool isGrown) { return field->addSheep(no, isGrown) != nullptr; });
    }
    BaseScene::_remove();
}

// A bonus may have come due while the game was inactive. showHouchiBonusPop itself deals with a
// popup that is already in front.
void GameScene::_active() {
    BaseScene::_active();
    if (!isLeft && pro().idleBonus().unReceivedHouchiBonusPrice() > 0) showHouchiBonusPop();
}

// Goes from users to used: the model lets go of the field, then the camera built over it goes,
// then the popups and effects, and the draggable layer last before the base. Disposing of the
// layer earlier would leave the camera and the model on dead clips.
void GameScene::dispose() {
    detachField();
    if (multiDraggable) multiDraggable->dispose();
    multiDraggable.reset();
    if (wumbPop) wumbPop->dispose();
    wumbPop.reset();
    releasePopups();
    for (const auto& effect : sheepBleatEffectList) effect->dispose();
    sheepBleatEffectList.clear();
    popupProvider.dispose();
    delayProvider.dispose();
    if (header) header->dispose();
    if (footer) footer->dispose();
    if (fieldDraggableLayer) fieldDraggableLayer->dispose();
    BaseScene::dispose();
}

// Falls back to the field itself when it has no layer of that name, so bleats still show. The
// returned pointer is not owned: the display tree keeps the clip alive.
platform::MovieClip* GameScene::bleatLayer() const {
    if (!fieldDraggableLayer || !fieldDraggableLayer->field) return nullptr;
    auto layer = fieldDraggableLayer->field->getChildAs<platform::MovieClip>("sheepBleatLayer");
    return layer ? layer.get() : fieldDraggableLayer->field.get();
}

// Null when the game holds no field model, so callers test the result.
data::FieldManager* GameScene::fieldManager() const {
    assert(services != nullptr);
    return services->gameManager.fieldManager.get();
}

Field::Field* GameScene::fieldView() const {
    return fieldDraggableLayer ? fieldDraggableLayer->field.get() : nullptr;
}

Pro& GameScene::pro() const {
    assert(services != nullptr);
    return services->pro;
}

// A number is known when the master has a name for it. 0 is refused before the lookup, and without
// a master no sheep is known.
bool GameScene::isKnownSheep(uint32_t sheepNo) const {
    const auto* sheepMaster = services->master.sheep.get();
    return sheepMaster && sheepNo >= 1 && !sheepMaster->name(sheepNo).empty();
}

// Null means that no sheep was placed, either for want of a field model or because addSheep
// returned none.
data::Sheep* GameScene::placeSheep(uint32_t sheepNo, bool isGrown, bool showLandOnEffect, uint32_t landOnDelay) {
    auto* field = fieldManager();
    return field ? field->addSheep(sheepNo, isGrown, showLandOnEffect, landOnDelay) : nullptr;
}

// The sound marks each landing; the camera moves only for a landing that asks for the glide.
void GameScene::sheepLanded(data::Sheep& sheep, bool glide) {
    if (glide) moveScreenToSheep(sheep);
    playSE("COUNT_UP");
}

void GameScene::setCameraTouch(bool enabled) {
    if (!multiDraggable) return;
    if (enabled) multiDraggable->enableTouch();
    else multiDraggable->disableTouch();
}

}  // namespace tovinka::scenes::MainGame
