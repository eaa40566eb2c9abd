/*
 * Drives one farm sheep: its pose, facing, effects, icons and fade-out. The constructor builds the
 * child clips once, and initialize then gives the sheep a kind and resets its state, so an object
 * can be used again for another kind. Pose methods act at once and queue their follow-up steps as
 * frame delays. playLoop advances those delays, the fade and the random pose timer, so nothing
 * timed happens unless it is called every frame.
 */
#include "scenes/Common/Sheep.h"

#include <utility>

#include "Pro.h"
#include "data/DIRECTION.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/Common/RewardText.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::Common {

namespace {

using data::DIRECTION;
using utilities::RandomUtils;

constexpr const char* STAY = "stay";
constexpr const char* WALK = "walk";
constexpr const char* RUN = "run";
constexpr const char* SLEEP = "sleep";
// The pause between linked poses in changeRandomPose, so a sheep passes through the poses in
// between and does not jump from running to sleeping.
constexpr uint32_t POSE_STEP_FRAMES = 20;
constexpr uint32_t SURPRISED_RUN_FRAMES = 30;

// The symbol has to exist in the art library, as the clip is used straight away. Mouse input is
// turned off so effects and icons do not take taps themselves.
std::shared_ptr<platform::MovieClip> makeChild(const char* symbol, double x, double y) {
    auto clip = platform::ArtLibrary::instance().createClip(symbol);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    clip->setX(x);
    clip->setY(y);
    return clip;
}

}  // namespace

Sheep::Sheep(const SheepLinks& links) : SheepObject(links.masters), pro(links.pro), playSE(links.playSE) {
    setName("Sheep");
    newEffect_ = makeChild("EFFECT_NEW", 0, 0);
    // Index 0 puts this effect behind everything else. The clips below are appended, so the order
    // of the calls is their drawing order.
    addChildAt(newEffect_, 0);
    surprisedEffect1_ = addEffect("EFFECT_SURPRISED_1", 0, -38);
    surprisedEffect2_ = addEffect("EFFECT_SURPRISED_2", 39, -11.6);
    runEffect_ = addEffect("EFFECT_RUN", -0.55, -1.25);
    sleepEffect_ = addEffect("EFFECT_SLEEP", 31, -21);
    coinsEffect_ = addEffect("EFFECT_COINS", 2.1, -4);
    rankIcon = addEffect("SHEEP_RANK_ICON_ARROW", 0, -33);
    salesIcon = addEffect("SHEEP_SALES_ICON", 0, -37);
    levelIcon = addEffect("SHEEP_LEVEL_ICON", 0, -45);
    newIcon_ = addEffect("NEW_ICON", -22, 29.5);
    hideAllEffects();
    // Has to come after the clips are made, because turn also sets the scale of the icons and the
    // sleep effect.
    turn(DIRECTION::RIGHT);
}

std::shared_ptr<platform::MovieClip> Sheep::addEffect(const char* symbol, double x, double y) {
    auto clip = makeChild(symbol, x, y);
    addChild(clip);
    return clip;
}

void Sheep::initialize(uint32_t kind, bool isNew, bool enablePoseChange, uint32_t toolBonusLevel) {
    platform::Log::write(name() + ".initialize no=" + std::to_string(kind) + " isNew=" + (isNew ? "true" : "false"));
    // Set first, because variety() and rank() below look the master up by this number.
    no = kind;
    level = masters.sheep.level(kind);
    poseChangeEnabled = enablePoseChange;
    // A finished fade-out leaves the sheep invisible, and an interrupted one leaves it partly
    // transparent; both are undone here.
    setVisible(true);
    setAlpha(1);
    changeVariety(variety());
    rankIcon->setVisible(false);
    const std::string& rankText = rank();
    if (!rankText.empty()) rankIcon->gotoAndStop(rankText);
    salesIcon->setVisible(false);
    RewardText::setMoney(RewardText::field(salesIcon.get(), "priceText", name()), pro.sheepSalesPerDay(kind), 0.5,
                         -2);
    refreshLevelIcon(toolBonusLevel);
    levelIcon->setVisible(false);
    newIcon_->setVisible(isNew);
    hideAllEffects();
    isSuspend = false;
    isEscaping = false;
    needsFadeOut = false;
    // A random start spreads the pose changes, so sheep initialised in the same frame do not all
    // change together.
    poseChangeCount = RandomUtils::range(0, 100);
}

void Sheep::refreshLevelIcon(uint32_t toolBonusLevel) {
    // Signed: a sheep below the player's reach gives a negative difference.
    const int64_t d = static_cast<int64_t>(level) - (static_cast<int64_t>(pro.captures().captureLevel()) + toolBonusLevel);
    // Frames run from 1, within the player's reach, to 5, four or more levels above it. Level 7
    // against capture level 3 and a tool bonus of 1 gives d = 3 and frame 4.
    const int frame = d >= 4 ? 5 : d <= 0 ? 1 : static_cast<int>(d) + 1;
    levelIcon->gotoAndStop(frame);
}

void Sheep::stay() {
    isMoving = false;
    isDash = false;
    hideAllEffects();
    changePose(STAY);
}

void Sheep::walk() {
    isMoving = true;
    isDash = false;
    hideAllEffects();
    changePose(WALK);
}

// Unlike the other poses, run leaves the effects already showing in place, so a surprise effect
// stays visible beside the run effect. With a time of 0 or more the sheep falls back to walking
// after that many frames; a negative time queues no such step.
void Sheep::run(int32_t time) {
    isMoving = true;
    isDash = true;
    showEffect(runEffect_);
    changePose(RUN);
    if (time >= 0) later(static_cast<uint32_t>(time), [this] { walk(); });
}

void Sheep::sleep() {
    isMoving = false;
    isDash = false;
    hideAllEffects();
    showEffect(sleepEffect_);
    changePose(SLEEP);
}

void Sheep::turn(std::optional<std::string_view> to) {
    direction = std::string(to ? *to : DIRECTION::reverse(direction));
    const double flip = direction == DIRECTION::LEFT ? -1 : 1;
    setScaleX(flip);
    // The whole sheep is mirrored when it faces left. Mirroring these children again cancels that
    // (-1 * -1 = 1), so their text and symbols stay readable.
    for (const auto& readable : {rankIcon, salesIcon, levelIcon, newIcon_, sleepEffect_}) readable->setScaleX(flip);
}

void Sheep::changeRandomDirection() {
    turn(RandomUtils::range(0, 10) < 5 ? DIRECTION::RIGHT : DIRECTION::LEFT);
}

// One random draw picks the goal: up to 2 leads to sleep, 3 to 5 to a rest, 6 to 10 to a run, and
// anything higher to a walk. The first two are given up when the sheep is off screen, leaving its
// pose unchanged until the next draw.
void Sheep::changeRandomPose() {
    const int32_t r = RandomUtils::range(0, 30);
    if (r <= 2) {
        if (!isOnScreen()) return;
        if (pose == STAY) {
            sleep();
        } else if (pose == WALK) {
            stay();
            later(POSE_STEP_FRAMES, [this] { sleep(); });
        } else {
            // Walks at once, stands after 20 frames and sleeps after another 20.
            walk();
            auto first = std::make_shared<lib::delay::Delay>(POSE_STEP_FRAMES, [this] { stay(); });
            delays.add(first->chain(POSE_STEP_FRAMES, [this] { sleep(); }));
        }
    } else if (r <= 5) {
        if (!isOnScreen()) return;
        if (pose == RUN) {
            walk();
            later(POSE_STEP_FRAMES, [this] { stay(); });
        } else {
            stay();
            later(2 * POSE_STEP_FRAMES, [this] { walk(); });
        }
    } else if (r <= 10) {
        if (pose != SLEEP) {
            run(RandomUtils::range(30, 100));
        } else {
            // A sleeping sheep wakes in stages: it stands, then walks, and only then runs.
            stay();
            auto first = std::make_shared<lib::delay::Delay>(POSE_STEP_FRAMES, [this] { walk(); });
            delays.add(first->chain(POSE_STEP_FRAMES, [this] { run(RandomUtils::range(30, 100)); }));
        }
    } else {
        walk();
    }
}

void Sheep::surprisedAndEscapeFrom(platform::Point target) {
    // The target has to be in global coordinates, like globalPoint(). A sheep at x 100 facing
    // right with the target at 200 is looking at it, so it turns and runs left.
    const bool isLeft = globalPoint().x < target.x;
    if ((isLeft && direction == DIRECTION::RIGHT) || (!isLeft && direction == DIRECTION::LEFT)) turn();
    showEffect(surprisedEffect2_);
    if (playSE) playSE("SURPRISED");
    run(SURPRISED_RUN_FRAMES);
}

void Sheep::escapeFromAmi(uint32_t time) {
    // One escape at a time: calls during an escape do not extend it. The flag also makes playLoop
    // hold back random poses until the queued step clears it.
    if (isEscaping) return;
    isEscaping = true;
    if (pose != RUN) run();
    later(time, [this] {
        isEscaping = false;
        walk();
    });
}

void Sheep::popping() {
    if (poppingEffect_) return;
    isSuspend = true;
    // Only the body is made transparent. Setting the alpha of the whole sheep would hide the
    // popping effect too, since that is its child.
    sprite->setAlpha(0);
    poppingEffect_ = addEffect("EFFECT_POPPING", 0, 0);
    poppingEffect_->gotoAndPlay("show");
    later(POPPING_FRAMES, [this] {
        removeChild(poppingEffect_.get());
        isSuspend = false;
        fadeOut();
        hideAllEffects();
    });
}

void Sheep::newCapturedEffect(bool showed) {
    if (showed) {
        newEffect_->gotoAndStop("showed");
    } else {
        newEffect_->gotoAndPlay("show");
    }
}

void Sheep::hideNewCapturedEffect() {
    hideEffect(newEffect_);
}

void Sheep::showSurprisedEffect1() {
    showEffect(surprisedEffect1_);
}

void Sheep::showCoinsEffect() {
    showEffect(coinsEffect_);
}

void Sheep::hideAllEffects() {
    for (const auto& effect :
         {surprisedEffect1_, surprisedEffect2_, sleepEffect_, runEffect_, coinsEffect_, newEffect_}) {
        hideEffect(effect);
    }
}

void Sheep::showEffect(const std::shared_ptr<platform::MovieClip>& effect) {
    effect->gotoAndPlay("show");
}

void Sheep::hideEffect(const std::shared_ptr<platform::MovieClip>& effect) {
    effect->gotoAndStop("hidden");
}

void Sheep::later(uint32_t frames, std::function<void()> step) {
    // The steps capture the raw sheep, and a later pose change does not remove them here; dispose
    // is what empties the queue.
    delays.newDelay(frames, std::move(step));
}

void Sheep::playLoop(bool updateBitmap) {
    SheepObject::playLoop(updateBitmap);
    delays.playLoop();
    if (needsFadeOut) {
        if (alpha() > 0) setAlpha(alpha() - FADE_STEP);
        if (alpha() <= 0) {
            // The flag, visibility and alpha are settled before the callback, so it may initialize
            // the sheep again at once. It must not destroy the sheep, because the pose timer below
            // still uses its members.
            needsFadeOut = false;
            setVisible(false);
            setAlpha(1);
            if (fadeOutFinishedCallback) fadeOutFinishedCallback(*this);
        }
    }
    if (poseChangeEnabled && !isEscaping) {
        // The counter stands still during an escape and carries on from the same value afterwards.
        if (++poseChangeCount > POSE_CHANGE_FRAMES) {
            changeRandomPose();
            poseChangeCount = 0;
        }
    }
}

void Sheep::setNewIconVisible(bool visible) {
    newIcon_->setVisible(visible);
}

const std::string& Sheep::variety() const {
    return masters.sheep.variety(no);
}

const std::string& Sheep::rank() const {
    return masters.sheep.rank(no);
}

double Sheep::exp() const {
    return masters.sheep.captureExp(no);
}

void Sheep::dispose() {
    // The outward callbacks are cleared first, so nothing calls the owner during teardown. The
    // delays go before the base class, as their steps use clips and state of this sheep.
    fadeOutFinishedCallback = nullptr;
    playSE = nullptr;
    delays.dispose();
    SheepObject::dispose();
}

}  // namespace tovinka::scenes::Common
