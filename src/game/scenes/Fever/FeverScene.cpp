/*
 * Runs the shearing round from its opening banner to the result popup. The constructor builds the
 * clip tree and places the sheep, _start goes through the tutorial or straight into the banner
 * chain, and that chain lifts touchSuspended and starts the countdown. Meanwhile play_loop
 * advances delays, popups and sheep frame by frame, and finger moves carry the clippers, whose
 * position decides which sheep are cut. The end of the countdown suspends touches and leads to
 * ResultPop, whose closing stores the stock and changes the scene. touchSuspended, finishing and
 * leaving keep these phases from overlapping or repeating.
 */
#include "scenes/Fever/FeverScene.h"

#include <algorithm>
#include <cassert>

#include "Pro.h"
#include "data/DebugManager.h"
#include "data/Master/Master.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/Fever/DroppedWool.h"
#include "scenes/Fever/PoppingWool.h"
#include "scenes/Fever/ResultPop.h"
#include "scenes/Fever/Sheep.h"
#include "scenes/Fever/WoolPointObject.h"
#include "system/IFSceneChanger.h"
#include "system/MyClickManager.h"
#include "utilities/ArrayUtils.h"
#include "utilities/MoveUtils.h"

namespace tovinka::scenes::Fever {

using platform::Log;

namespace {

// The first finished effect of the pool, else a new one appended to the pool and to the layer.
template <typename T>
std::shared_ptr<T> reuseOrMake(std::vector<std::shared_ptr<T>>& pool, platform::MovieClip* layer) {
    // A finished effect stays finished until show() restarts it, so the caller has to show it
    // before it asks the pool again, or it gets the same one twice. The pool grows only while all
    // its effects are still playing.
    for (const auto& one : pool) {
        if (one->isFinished()) return one;
    }
    auto made = std::make_shared<T>();
    pool.push_back(made);
    if (layer) layer->addChild(made);
    return made;
}

}  // namespace

FeverScene::FeverScene(const common::Services& services) : FeverScene(services, FeverRules::seeded()) {}

FeverScene::FeverScene(const common::Services& services, FeverRules::Draw draw)
    : BaseScene(services), draw(std::move(draw)), popUpProvider(this) {
    // The art has to be in place before build(), which finds its clips by name among the children.
    platform::ArtLibrary::instance().buildInto(*this, TYPE);
    build();
}

FeverScene::~FeverScene() {
    stopTimer();
}

void FeverScene::build() {
    swipeLayer = part("swipeLayer");
    background = part("background");
    sheepLayer = background ? background->getChildAs<platform::MovieClip>("sheepLayer") : nullptr;
    droppedWoolLayer = background ? background->getChildAs<platform::MovieClip>("droppedWoolLayer") : nullptr;
    woolLayer = part("woolLayer");
    header = part("header");
    headerMc = header ? header->getChildAs<platform::MovieClip>("mc") : nullptr;
    bonusGauge = headerMc ? headerMc->getChildAs<platform::MovieClip>("bonusGauge") : nullptr;
    startBanner = part("startAnimation");
    finishBanner = part("finishAnimation");
    remainingTimer = part("remainingTimer");
    bonusGetIcon = part("bonusGetIcon");
    clippers = part("clippers");
    popLayer = part("popLayer");
    // The clippers follow the finger, so they must not take the touches meant for swipeLayer.
    if (clippers) clippers->setMouseEnabled(false);

    if (swipeLayer) {
        auto& taps = services->clickManager;
        taps.addEventListenerDown(swipeLayer, [this](platform::MouseEvent& e) { tapDownSwipeLayer(e); });
        taps.addEventListenerMove(swipeLayer, [this](platform::MouseEvent& e) { tapMoveSwipeLayer(e); });
        taps.addEventListenerUP(swipeLayer, [this](platform::MouseEvent& e) { tapUpSwipeLayer(e); });
        taps.addEventListenerOut(swipeLayer, [this](platform::MouseEvent& e) { tapOutSwipeLayer(e); });
    }
    hideObject(swipeLayer.get());
    for (const auto& layer : {sheepLayer, droppedWoolLayer, woolLayer}) {
        if (layer) hideObject(layer->getChildByName("shape").get());
    }

    // Each sheep is built from this master data, so it has to be loaded before the scene is
    // created.
    assert(services->master.sheep);
    std::vector<double> xs = FeverRules::START_X;
    // The shuffle uses the seeded source like every other draw of the run.
    utilities::ArrayUtils::Randomize(xs);
    // A sheep joins the list only after its line is drawn, so takenLines() holds just the sheep
    // placed before it and the first one can land anywhere in the band.
    for (double x : xs) {
        auto one = std::make_shared<Sheep>(*services->master.sheep);
        one->initialize(1);
        one->setX(x);
        // The start positions up to 120 face right and those from 520 face left, so the sheep that
        // begin outside the edges, such as the one at -280, walk in.
        one->turn(x < FeverRules::FACE_RIGHT_BELOW_X ? Sheep::RIGHT : Sheep::LEFT);
        one->setY(FeverRules::findEmptyYLine(takenLines(), draw));
        if (sheepLayer) sheepLayer->addChild(one);
        sheep.push_back(one);
    }
    sortSheep();

    // carriedStock keeps the value from before the round, because bonusPoint grows with the cuts
    // and the result gauge animates from the one to the other.
    carriedStock = services->pro.charges().feverStockPoint();
    bonusPoint = carriedStock;
    if (carriedStock >= FeverRules::BONUS_MAX_POINT) {
        Log::write(logName() + ": a stock of " + std::to_string(carriedStock) + " is carried in, at or beyond a full gauge");
    }
    updatePointCounter();
    refreshRemainingTimer();
    touchSuspended = true;
}

// The result refers to lineBuffer and is overwritten by the next call. In a renewal it still
// contains the old line of the sheep being renewed, so that line is avoided too.
const std::vector<double>& FeverScene::takenLines() {
    lineBuffer.clear();
    for (const auto& one : sheep) lineBuffer.push_back(one->y());
    return lineBuffer;
}

// Depth follows y, so this has to run after a sheep's y is set, as build and sheepRenewal do.
void FeverScene::sortSheep() {
    // A lower sheep stands in front; the kept buffer spares the frame an allocation.
    if (sheepLayer) utilities::MoveUtils::sortIndexByY<Sheep>(sheepLayer.get(), sortBuffer);
}

void FeverScene::_start() {
    BaseScene::_start();
    // The shift is relative to the current y, so a second run would move the header again.
    if (header) header->setY(header->y() - services->adjY);
    services->sound.playBGM("BGM_FEVER");
    Pro& pro = services->pro;
    if (pro.progress().isFinished(Tutorial::Fever)) {
        startAnimation();
        return;
    }
    // The tutorial counts as seen as soon as it is about to be shown, and the round then waits for
    // tutorialClosing to start the animation.
    pro.progress().finish(Tutorial::Fever);
    tutorial = std::make_shared<Common::TutorialPop>(*services);
    tutorial->initialize(Common::TutorialPop::FEVER);
    popUpProvider.show(tutorial, lib::PopUp::PopUpType::FADE_AND_UP_DOWN,
                       {.closing = [this](Common::TutorialPop&) { tutorialClosing(); }});
}

// The waits add up: 18 + 25 + 10 + 40 + 5 = 98 frames pass before touches and the countdown begin,
// in the same step. A change to one wait moves everything after it.
void FeverScene::startAnimation() {
    if (background) background->gotoAndPlay("start");
    auto chain = std::make_shared<lib::delay::Delay>(18, [this] {
        if (header) header->gotoAndPlay("start");
    });
    auto last = chain->chain(25, [this] {
                         if (!startBanner) return;
                         startBanner->gotoAndPlay("start");
                         if (auto mc = startBanner->getChildAs<platform::MovieClip>("mc")) mc->gotoAndPlay("start");
                     })
                    ->chain(10, [this] { playSE("FEVER_START"); })
                    ->chain(40, [this] {
                        if (remainingTimer) remainingTimer->gotoAndPlay("show");
                    })
                    ->chain(5, [this] {
                        touchSuspended = false;
                        startTimer();
                    });
    delays.add(last);
}

void FeverScene::startTimer() {
    // A timerId of 0 means that no timer runs. The check keeps a second start from leaving a timer
    // that nobody can cancel.
    if (timerId != 0) return;
    timerId = platform::TimerQueue::instance().startRepeating(TICK_MS, [this] { everySecProcess(); });
}

void FeverScene::stopTimer() {
    if (timerId == 0) return;
    platform::TimerQueue::instance().cancel(timerId);
    timerId = 0;
}

void FeverScene::play_loop(platform::Event& event) {
    BaseScene::play_loop(event);
    delays.playLoop();
    popUpProvider.playLoop();
    if (result) result->playLoop();
    if (tutorial) tutorial->playLoop();
    sheepPlayLoop();
    // The interval is counted in frames, also while touches are suspended, and stops at 0 because
    // it is unsigned. Until it gets there, renewalKind gives no bonus sheep.
    if (bonusInterval > 0) --bonusInterval;
}

// Edges are tested before the step, so a sheep can overshoot by one step: running at 6 from -47 it
// reaches -53 and turns in the next frame. A sheep that is not fully shorn just turns back, while
// a shorn one is renewed first. A pose unknown to speedOf moves by 0.
void FeverScene::sheepPlayLoop() {
    for (const auto& one : sheep) {
        if (one->isSuspend) continue;
        one->playLoop();
        if (one->isMoving) {
            if (one->x() <= FeverRules::LEFT_EDGE) {
                if (one->isFinishedShearing) sheepRenewal(*one);
                one->turn(Sheep::RIGHT);
            } else if (one->x() >= FeverRules::RIGHT_EDGE) {
                if (one->isFinishedShearing) sheepRenewal(*one);
                one->turn(Sheep::LEFT);
            }
        }
        const double speed = FeverRules::speedOf(one->pose());
        one->setX(one->x() + (one->direction == Sheep::RIGHT ? speed : -speed));
    }
}

// The draws come in a fixed order: kind, side, one or more tries for y, then pose. Injected draws
// depend on it, so a reordering changes what a given sequence produces.
void FeverScene::sheepRenewal(Sheep& one) {
    const uint32_t kind = FeverRules::renewalKind(draw(0, 10), bonusInterval);
    one.initialize(kind);
    one.setX(draw(0, 1) == 0 ? FeverRules::RIGHT_EDGE : FeverRules::LEFT_EDGE);
    one.setY(FeverRules::findEmptyYLine(takenLines(), draw));
    sortSheep();
    const std::string pose = FeverRules::renewalPose(kind, draw(0, 10));
    if (pose == Sheep::POSE_JUMP) one.jump();
    else if (pose == Sheep::POSE_RUN) one.run();
}

void FeverScene::moveClippers(const platform::MouseEvent& event) {
    if (!clippers) return;
    clippers->setX(event.stageX());
    // The clippers sit 60 above the finger so that it does not cover them, and judgeShearing
    // measures from the clippers, not from the finger.
    clippers->setY(event.stageY() - CLIPPERS_ABOVE_FINGER);
}

void FeverScene::tapDownSwipeLayer(platform::MouseEvent& event) {
    if (touchSuspended) return;
    // Touching down only places the clippers; a cut needs a move.
    moveClippers(event);
}

void FeverScene::tapMoveSwipeLayer(platform::MouseEvent& event) {
    if (touchSuspended) return;
    moveClippers(event);
    judgeShearing();
}

void FeverScene::tapUpSwipeLayer(platform::MouseEvent&) {}

void FeverScene::tapOutSwipeLayer(platform::MouseEvent&) {}

// One move can cut several sheep, as the loop does not stop at the first within reach. canShearing
// is asked here and not in shearing(), so other callers of shearing() have to ask it themselves.
void FeverScene::judgeShearing() {
    if (!clippers) return;
    const double cx = clippers->x();
    const double cy = clippers->y();
    for (const auto& one : sheep) {
        if (utilities::MoveUtils::distance(cx, cy, one->x(), one->y()) <= REACH && one->canShearing()) {
            shearing(*one);
        }
    }
}

void FeverScene::shearing(Sheep& one) {
    // The cut comes first because the code below reads isFinishedShearing to tell whether it was
    // the last one.
    one.shearing();
    const std::string variety = one.variety();
    auto puff = findReusablePoppingWool();
    puff->initialize(variety);
    puff->setX(one.x());
    puff->setY(one.y());
    puff->show();
    auto tuft = findReusableDroppedWool();
    tuft->initialize(variety);
    // Separate statements fix the order of the two draws, which function arguments would leave
    // open.
    const int32_t dx = draw(-DROP_SPREAD, DROP_SPREAD);
    const int32_t dy = draw(-DROP_SPREAD, DROP_SPREAD);
    tuft->setX(one.x() + dx);
    tuft->setY(one.y() + dy);
    tuft->setScaleX(draw(0, 1) == 0 ? -1 : 1);
    tuft->show();
    // Up to here each cut is alike; only the last one goes on to the points, the label and the
    // flying sound.
    if (!one.isFinishedShearing) {
        playSE("SHEARING_2");
        return;
    }
    playSE("SHEARING_3");
    delays.newDelay(FLYING_SOUND_DELAY, [this] { playSE("SHEEP_FLYING"); });
    const uint32_t gained = FeverRules::pointOf(one.level);
    auto label = findReusablePointObj();
    label->initialize(variety, gained);
    label->setX(one.x());
    label->setY(one.y() - POINT_LABEL_ABOVE);
    label->show();
    // point counts this round alone and decides the money, while bonusPoint started from the
    // carried stock and decides the prize.
    point += gained;
    bonusPoint += gained;
    // The flag lets the gauge clear once per round. With 290 carried in, a sheep worth 20 makes
    // 310 and clears it; points gained later still add to what is carried on. A stock already at
    // 300 clears with the first sheep fully shorn.
    if (bonusPoint >= FeverRules::BONUS_MAX_POINT && !bonusCleared) {
        bonusCleared = true;
        if (bonusGetIcon) bonusGetIcon->gotoAndPlay("show");
        playSE("BONUS_GET");
    }
    updatePointCounter();
}

std::shared_ptr<PoppingWool> FeverScene::findReusablePoppingWool() {
    return reuseOrMake(poppingWool, woolLayer.get());
}

std::shared_ptr<DroppedWool> FeverScene::findReusableDroppedWool() {
    return reuseOrMake(droppedWool, droppedWoolLayer.get());
}

std::shared_ptr<WoolPointObject> FeverScene::findReusablePointObj() {
    return reuseOrMake(pointObj, woolLayer.get());
}

// The tick that finds 0 ends the round, not the one that reaches it: 29 ticks count down from 29
// to 0 and the 30th finishes, which makes 30 seconds.
void FeverScene::everySecProcess() {
    if (remaining > 0) {
        --remaining;
        refreshRemainingTimer();
        return;
    }
    stopTimer();
    showFinishAnimation();
}

void FeverScene::refreshRemainingTimer() {
    auto mc = remainingTimer ? remainingTimer->getChildAs<platform::MovieClip>("mc") : nullptr;
    platform::TextField* field = text(mc.get(), "timeText");
    if (!field) return;
    // The warning covers 9 down to 0, with one sound for each number. The format is set before the
    // text that should appear in it.
    if (remaining < WARN_BELOW_SEC) {
        auto format = field->defaultTextFormat();
        format.color = 0xE25D2F;
        field->setDefaultTextFormat(format);
        playSE("COUNT_DOWN");
    }
    field->setText(std::to_string(remaining));
}

void FeverScene::showFinishAnimation() {
    // everySecProcess is public and would come here again on a further call at 0, so the flag
    // keeps the banner and the result popup from being started twice.
    if (finishing) return;
    finishing = true;
    touchSuspended = true;
    if (clippers) clippers->setVisible(false);
    services->sound.stopBGM();
    if (finishBanner) finishBanner->gotoAndPlay("start");
    playSE("FEVER_FINISH");
    delays.newDelay(RESULT_DELAY, [this] { showResultPopUp(); });
}

void FeverScene::showResultPopUp() {
    // Both records are made before initialize, which pays the round and saves.
    services->pro.FeverUsed();
    services->pro.adState().record(AdMoment::Fevered);
    result = std::make_shared<ResultPop>(*services);
    result->initialize(point, bonusPoint, FeverRules::BONUS_MAX_POINT, bonusCleared, carriedStock);
    popUpProvider.show(result, lib::PopUp::PopUpType::FADE_IN_OUT, {.closing = [this](ResultPop&) { resultClosing(); }},
                       popLayer);
}

void FeverScene::tutorialClosing() {
    // The presenter still finishes the hide of this popup; it stays alive through its own pointer.
    tutorial->dispose();
    tutorial.reset();
    startAnimation();
}

void FeverScene::resultClosing() {
    // Closing can pay nothing twice, but the scene change must be asked for once only. The stock
    // written here equals the one ResultPop saved, as no cut is possible after the finish.
    if (leaving) return;
    leaving = true;
    services->pro.charges().setFeverStockPoint(FeverRules::nextStock(bonusPoint, bonusCleared));
    services->scenes.toScene("GameScene");
}

void FeverScene::updatePointCounter() {
    if (auto field = text(headerMc.get(), "currentText")) field->setText(std::to_string(point));
    auto cleared = bonusGauge ? bonusGauge->getChildByName("clearedGauge") : nullptr;
    auto counter = text(bonusGauge.get(), "counterText");
    // Once cleared, the mask keeps its last width and the counter stays at its text, though
    // bonusPoint may still grow.
    if (bonusCleared) {
        if (counter) counter->setText("Complete");
        if (cleared) cleared->setVisible(true);
        return;
    }
    if (cleared) cleared->setVisible(false);
    // With 120 points the counter shows 180 and the mask is 228 × 120 / 300 = 91.2 wide.
    if (counter) counter->setText(std::to_string(FeverRules::gaugeRemaining(bonusPoint, FeverRules::BONUS_MAX_POINT)));
    if (auto mask = bonusGauge ? bonusGauge->getChildByName("gaugeMask") : nullptr) {
        mask->setWidth(FeverRules::gaugeWidth(bonusPoint, FeverRules::BONUS_MAX_POINT));
    }
}

void FeverScene::_chudan() {
    BaseScene::_chudan();
    // The countdown must not run on while the app is away.
    timerWasRunning = timerId != 0;
    stopTimer();
}

void FeverScene::_active() {
    BaseScene::_active();
    // Only a countdown that was running is resumed, so a pause during the opening or after the
    // finish does not start one. The interrupted second begins anew.
    if (timerWasRunning) startTimer();
    timerWasRunning = false;
}

// The pointer does not own the field, so use it at once and do not store it.
platform::TextField* FeverScene::text(const platform::MovieClip* holder, const std::string& name) const {
    if (!holder) return nullptr;
    auto field = holder->getChildAs<platform::TextField>(name);
    if (!field) Log::write(logName() + ": no text field " + name);
    return field.get();
}

void FeverScene::dispose() {
    // The timer, the tap listeners and the delays hold callbacks that capture this scene, so they
    // go before the objects those callbacks use.
    stopTimer();
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    popUpProvider.dispose();
    if (result) result->dispose();
    if (tutorial) tutorial->dispose();
    for (const auto& one : sheep) one->dispose();
    BaseScene::dispose();
}

}  // namespace tovinka::scenes::Fever
