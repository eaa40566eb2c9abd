/*
 * Moves a wool tuft through its roll and its fade, both advanced by playLoop once per frame.
 * rolling sets the distance that playLoop uses up, and popping starts the fade and the effect,
 * whose removal waits on the delay provider.
 */
#include "scenes/MixRoom/WoolObject.h"

#include <algorithm>
#include <cmath>

#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::MixRoom {

WoolObject::WoolObject() {
    platform::ArtLibrary::instance().buildInto(*this, "MixRoom_WoolObject");
    setMouseEnabled(false);
}

void WoolObject::setLook(int look) {
    gotoAndStop(std::clamp(look, 1, 2));
}

void WoolObject::rolling(bool moveToRight) {
    moveRemaining = moveToRight ? ROLL : -ROLL;
}

void WoolObject::playLoop() {
    delays.playLoop();
    if (needFadeOut && alpha() > 0) {
        setAlpha(alpha() - FADE_STEP);
        if (alpha() <= 0 && !reported) {
            reported = true;
            if (popFinishedCallback) popFinishedCallback(*this);
            // Nothing of the tuft is touched after the callback in this frame.
            return;
        }
    }
    if (moveRemaining == 0 || isJoined) return;
    setX(x() + moveRemaining);
    setRotation(rotation() + moveRemaining);
    // Steps run 20, 16, 12.8 and so on; the 14th brings the rest below 1 and ends the roll after
    // about 95.6. The exact zero matters, as canJoin compares with it.
    moveRemaining *= ROLL_DECAY;
    if (std::abs(moveRemaining) <= 1) moveRemaining = 0;
}

void WoolObject::popping() {
    // The pointer is kept after the effect is removed, so a second call does nothing.
    if (popEffect_) return;
    needFadeOut = true;
    popEffect_ = platform::ArtLibrary::instance().createClip("EFFECT_POPPING");
    popEffect_->setMouseEnabled(false);
    addChild(popEffect_);
    popEffect_->gotoAndPlay("show");
    delays.newDelay(POP_FRAMES, [this] {
        if (popEffect_ && popEffect_->parent()) removeChild(popEffect_.get());
    });
}

void WoolObject::dispose() {
    popFinishedCallback = nullptr;
    // A pending delay holds this, so the delays go before the base is disposed of.
    delays.dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MixRoom
