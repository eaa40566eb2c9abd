/*
 * Turns pose, direction and wool into a picture list for the animation base class, and steps the
 * landing bounce and two effects on top of it. The state setters store their values and then go
 * through refresh, which picks list, mirror and speed together. playLoop advances everything by
 * one frame. Each effect moves between a running slot and a spare slot, so it is built once and
 * reused.
 */
#include "scenes/MainGame/Field/SheepObject.h"

#include <utility>

#include "data/Master/SheepMaster.h"
#include "lib/BitmapDataMaster.h"
#include "lib/SheepBitmapData.h"
#include "platform/core/Log.h"
#include "scenes/Common/GrowEffect.h"
#include "scenes/Common/LandOnEffect.h"

namespace tovinka::scenes::MainGame::Field {

namespace {

// The list of a pose facing up, down or right; none for another pose or direction.
std::shared_ptr<const lib::PictureList> listFor(const lib::SheepBitmapData& set, std::string_view pose,
                                                std::string_view facing, bool isGrown) {
    // Anything but up or down takes the right-facing list; refresh mirrors it for left.
    const bool up = facing == "up", down = facing == "down";
    if (pose == "eat") return up ? set.eatUp : down ? set.eatDown : set.eatRight;
    if (pose == "stay") {
        if (isGrown) return up ? set.stayUp : down ? set.stayDown : set.stayRight;
        return up ? set.stayUpSheared : down ? set.stayDownSheared : set.stayRightSheared;
    }
    if (pose == "walk" || pose == "run") {
        if (isGrown) return up ? set.walkUp : down ? set.walkDown : set.walkRight;
        return up ? set.walkUpSheared : down ? set.walkDownSheared : set.walkRightSheared;
    }
    if (pose == "sleep") return set.sleep;
    return nullptr;
}

}  // namespace

// The look comes from the header's defaults (stay, right, woolly), because changeVariety ends in
// refresh. If kind 1's variety has no pictures, the frame set stays null and refresh returns early
// until a later changeVariety succeeds.
SheepObject::SheepObject(const FieldSpriteMasters& masters, const data::Sheep* data)
    : sheepData(data), masters(masters) {
    sprite->setMouseEnabled(false);
    sprite->setMouseChildren(false);
    changeVariety(masters.sheep.variety(1));
}

void SheepObject::update(std::string_view newPose, std::string_view newDirection, bool grown) {
    if (disposed) return;
    pose = newPose;
    direction = newDirection;
    isGrown = grown;
    refresh();
}

void SheepObject::changeVariety(const std::string& variety) {
    if (disposed) return;
    auto set = masters.bitmaps.sheepImagesOf(variety);
    if (!set) {
        platform::Log::write("SheepObject.changeVariety: no pictures for the variety \"" + variety +
                             "\"; the shown look stays");
        return;
    }
    sheepBitmapData = std::move(set);
    refresh();
}

void SheepObject::changePose(std::string_view newPose) {
    if (disposed) return;
    pose = newPose;
    refresh();
}

void SheepObject::refresh() {
    if (disposed || !sheepBitmapData) return;
    const bool facing = direction == "up" || direction == "down" || direction == "right" || direction == "left";
    const double mirror = direction == "left" ? -1 : 1;
    // "stop" has no list of its own: it freezes the list in use and only sets the mirror, so a
    // sheep that stops while walking holds a walking picture.
    if (facing && pose == "stop") {
        setBitmapDataChangeInterval(1);
        stop();
        if (scaleX() != mirror) setScaleX(mirror);
        return;
    }
    // Asleep facing up or down, the list in use keeps playing unmirrored; the sleep list is chosen
    // only when facing left or right.
    if (facing && pose == "sleep" && (direction == "up" || direction == "down")) {
        setBitmapDataChangeInterval(1);
        play(true);
        if (scaleX() != 1) setScaleX(1);
        return;
    }
    auto list = facing ? listFor(*sheepBitmapData, pose, direction, isGrown) : nullptr;
    // An empty list or a null first picture counts as missing. The new pose and direction are
    // already stored by then, so the next refresh tries them again.
    if (!list || list->empty() || !list->front()) {
        platform::Log::warning("<WARNING> SheepObject.refresh: no pictures for pose \"" + pose + "\" facing \"" +
                             direction + "\"; the shown look stays");
        return;
    }
    setBitmapDataSet(std::move(list), mirror, 1);
    // Walk and run share their lists, so this interval is what sets them apart: 3 for run against
    // 5 for walk.
    setBitmapDataChangeInterval(pose == "run" ? 3 : pose == "sleep" ? 1 : 5);
    play(true);
}

void SheepObject::playLoop(bool updateBitmap) {
    if (disposed) return;
    AnimationSprite::playLoop(updateBitmap);
    // The bounce steps before the effects, so dust started by the bounce gets its own first step
    // in the same frame.
    stepLandOn();
    // Local holders: an effect that ends disposes itself and clears its slot from inside its step.
    if (auto effect = landOnEffect) effect->playLoop();
    if (auto effect = growEffect) effect->playLoop();
}

// A frame of -1 means no bounce. Frames 0 to 10 place the holder from -159 down to 0, and the
// following call resets it to 0 and goes idle. Only the inner holder moves, so the position given
// to setPosition is untouched.
void SheepObject::stepLandOn() {
    if (landOnEffectFrame < 0) return;
    if (landOnEffectFrame >= static_cast<int32_t>(landOnYList.size())) {
        sprite->setY(0);
        landOnEffectFrame = -1;
        return;
    }
    sprite->setY(landOnYList[static_cast<size_t>(landOnEffectFrame)]);
    if (landOnEffectFrame == LAND_ON_EFFECT_START) showLandOnEffect();
    ++landOnEffectFrame;
}

void SheepObject::startLandOnAnimation() {
    if (disposed) return;
    landOnEffectFrame = 0;
}

void SheepObject::showLandOnEffect() {
    if (disposed) return;
    // A new effect is built only when neither slot holds one. A running effect is enough, because
    // startEffect first hands it back to the spare slot.
    if (!landOnEffect && !spareLandOnEffect)
        spareLandOnEffect = std::make_shared<Common::LandOnEffect>(masters.animations);
    startEffect(landOnEffect, spareLandOnEffect, 2);
}

void SheepObject::showGrowEffect() {
    if (disposed) return;
    if (!growEffect && !spareGrowEffect)
        spareGrowEffect = std::make_shared<Common::GrowEffect>(masters.animations);
    startEffect(growEffect, spareGrowEffect, 10);
}

// Precondition: slot or spare holds an effect, or slot would be null after the move. Both must be
// members of this object, because the callback keeps references to them beyond this call.
void SheepObject::startEffect(std::shared_ptr<Common::EffectSprite>& slot,
                              std::shared_ptr<Common::EffectSprite>& spare, double y) {
    // One effect of a kind at a time: a second start replaces the running one.
    endEffect(slot, spare);
    slot = std::move(spare);
    slot->setX(0);
    slot->setY(y);
    slot->setMouseEnabled(false);
    slot->setMouseChildren(false);
    slot->endOfFrameCallback = [this, &slot, &spare](Common::EffectSprite&) { endEffect(slot, spare); };
    addChild(slot);
    slot->start();
}

// Moving the effect out empties the slot first, so a repeated call returns at once. The spare
// pointer keeps the effect alive when the parent lets go of it.
void SheepObject::endEffect(std::shared_ptr<Common::EffectSprite>& slot,
                            std::shared_ptr<Common::EffectSprite>& spare) {
    if (!slot) return;
    spare = std::move(slot);
    // Renewed first: the frames it played are never shown, not even to the walk that removal makes.
    spare->renew();
    removeChild(spare.get());
}

void SheepObject::setPosition(double px, double py) {
    if (disposed) return;
    setX(px);
    setY(py);
}

void SheepObject::dispose() {
    if (disposed) return;
    // Set first, so that calls arriving during the teardown return early. endEffect does not test
    // the flag and still works here: it moves running effects to the spares, which the loop below
    // then disposes.
    disposed = true;
    endEffect(landOnEffect, spareLandOnEffect);
    endEffect(growEffect, spareGrowEffect);
    for (auto* spare : {&spareLandOnEffect, &spareGrowEffect}) {
        if (*spare) (*spare)->dispose();
        spare->reset();
    }
    sheepData = nullptr;
    sheepBitmapData.reset();
    landOnEffectFrame = -1;
    AnimationSprite::dispose();
}

}  // namespace tovinka::scenes::MainGame::Field
