/*
 * Turns a pose, a facing and a shearing step into picture frames and offsets. The pose methods set
 * currentPose, which drives the vertical motion, and poseLabel, which picks the looping frames;
 * the two can differ, as when a hop is drawn with walk frames. The constructor leaves both empty,
 * so initialize comes first to pick the kind and start the walk. After that playLoop is the clock:
 * the shearing wait, the hop and the flight advance by one entry on each call.
 */
#include "scenes/Fever/Sheep.h"

#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Fever/EveryFrame.h"

namespace tovinka::scenes::Fever {

// Offsets for one hop, where negative y is up: the top is -40 at index 9, and index 17 leads back
// to 0, so the table can repeat without a jolt.
const std::array<double, Sheep::TABLE_LENGTH> Sheep::JUMP_Y = {
    0, -7.2, -13.8, -19.7, -25, -30, -34, -37, -39, -40, -39, -37, -34, -30, -25, -19.7, -13.8, -7.2};
const std::array<double, Sheep::TABLE_LENGTH> Sheep::FLY_Y = {
    0, -51, -95, -133, -166, -196, -222, -245, -265, -284, -300, -314, -326, -337, -345, -353, -358, -361};
// Degrees for one full turn in flight: the step from 169 to -160 goes on the same way round, since
// -160 is the same angle as 200.
const std::array<double, Sheep::TABLE_LENGTH> Sheep::FLY_ROTATION = {
    0, 21, 42, 63, 85, 106, 127, 148, 169, -160, -148, -127, -106, -85, -64, -42, -21, 0};

Sheep::Sheep(const data::Master::SheepMaster& sheepMaster) : sheepMaster(sheepMaster) {
    platform::ArtLibrary::instance().buildInto(*this, "Fever_Sheep");
    // Each kind's frame holds its own picture clip, whose frames are the poses.
    for (int kind = 1; kind <= totalFrames(); ++kind) {
        gotoAndStop(kind);
        EveryFrame::make(getChildAs<platform::MovieClip>("mc").get());
    }
    gotoAndStop(1);
    mc = getChildAs<platform::MovieClip>("mc");
    dashEffect = getChildAs<platform::MovieClip>("dashEffect");
    EveryFrame::make(dashEffect.get());
    if (mc) mc->stop();
    gotoAndStop(1);
    turn(RIGHT);
}

const std::string& Sheep::variety() const {
    return sheepMaster.variety(level);
}

void Sheep::initialize(uint32_t kind) {
    level = kind;
    // Each kind's frame holds that kind's own picture clip.
    gotoAndStop(variety());
    mc = getChildAs<platform::MovieClip>("mc");
    if (mc) mc->stop();
    // The facing outlives the picture, so it is applied again to the clip just fetched.
    turn(direction);
    isMoving = isDash = isJumping = isSuspend = isFinishedShearing = false;
    shearingStep = 0;
    shearingInterval = 0;
    jumpYIndex = flyYIndex = 0;
    if (mc) {
        mc->setY(0);
        mc->setRotation(0);
    }
    hideDashEffect();
    // This comes after shearingStep is cleared, because the label is built from it: a new sheep
    // starts at "walk0".
    walk();
}

// The label joins the name and the shearing step, so "run" at step 1 stops at "run1"; the pose is
// stored apart from it.
void Sheep::setPose(const char* pose, const char* label) {
    currentPose = pose;
    poseLabel = std::string(label) + std::to_string(shearingStep);
    if (mc) mc->gotoAndStop(poseLabel);
}

void Sheep::stay() {
    setPose(POSE_STAY, POSE_STAY);
    isMoving = false;
    isDash = false;
}

void Sheep::walk() {
    setPose(POSE_WALK, POSE_WALK);
    isMoving = true;
    isDash = false;
    hideDashEffect();
}

void Sheep::run() {
    setPose(POSE_RUN, POSE_RUN);
    isMoving = true;
    isDash = true;
    if (isJumping) {
        hideDashEffect();
    } else {
        showDashEffect();
    }
}

void Sheep::jump() {
    // The walk label supplies the frames, while POSE_JUMP makes playLoop apply JUMP_Y.
    setPose(POSE_JUMP, POSE_WALK);
    isMoving = true;
    isDash = false;
    isJumping = true;
    hideDashEffect();
}

void Sheep::fly() {
    run();
    // This must follow run, which sets POSE_RUN: the "run" frames stay, but playLoop now takes the
    // flight tables.
    currentPose = POSE_FLY;
    hideDashEffect();
}

// Does not test canShearing, so the caller has to. Steps 1 and 2 restart the current pose under
// its new label, such as "walk1"; the third marks the sheep finished and sends it flying.
void Sheep::shearing() {
    shearingInterval = SHEARING_INTERVAL;
    ++shearingStep;
    if (shearingStep >= SHEARING_STEPS) {
        shearingStep = SHEARING_STEPS;
        isFinishedShearing = true;
        fly();
        return;
    }
    if (currentPose == POSE_STAY) stay();
    else if (currentPose == POSE_RUN) run();
    else if (currentPose == POSE_JUMP) jump();
    else walk();
}

void Sheep::turn(const std::string& to) {
    if (to.empty()) {
        direction = direction == RIGHT ? LEFT : RIGHT;
    } else {
        direction = to;
    }
    const double flip = direction == LEFT ? -1 : 1;
    if (mc) mc->setScaleX(flip);
    if (dashEffect) {
        dashEffect->setScaleX(flip);
        // The effect trails the sheep: at x 40 when it faces left, at -40 when it faces right.
        dashEffect->setX(direction == LEFT ? DASH_EFFECT_X : -DASH_EFFECT_X);
    }
}

void Sheep::showDashEffect() {
    if (dashEffect) dashEffect->gotoAndPlay("show");
}

void Sheep::hideDashEffect() {
    if (dashEffect) dashEffect->gotoAndStop("hidden");
}

void Sheep::playLoop() {
    delays.playLoop();
    if (shearingInterval > 0) --shearingInterval;
    if (!mc) return;
    if (currentPose == POSE_JUMP) {
        if (jumpYIndex >= TABLE_LENGTH) jumpYIndex = 0;
        mc->setY(JUMP_Y[jumpYIndex]);
        ++jumpYIndex;
    }
    if (currentPose == POSE_FLY) {
        if (flyYIndex < TABLE_LENGTH) {
            mc->setY(FLY_Y[flyYIndex]);
            // Facing left mirrors the turn, so 21 degrees becomes -21.
            mc->setRotation(direction == LEFT ? -FLY_ROTATION[flyYIndex] : FLY_ROTATION[flyYIndex]);
            ++flyYIndex;
        } else {
            mc->setY(FLY_Y.back());
            mc->setRotation(0);
        }
    }
    picturePlayLoop();
}

void Sheep::picturePlayLoop() {
    if (poseLabel.empty()) return;
    const int next = mc->currentFrame() + 1;
    if (next <= mc->totalFrames()) mc->gotoAndStop(next);
    // Running past the last frame or into another label returns to the pose's first frame, so
    // "walk0" loops without showing "walk1".
    if (next > mc->totalFrames() || mc->currentLabel() != poseLabel) mc->gotoAndStop(poseLabel);
}

void Sheep::dispose() {
    delays.dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Fever
