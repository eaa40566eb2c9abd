/*
 * Runs the train through a cycle of twelve phases, stepped by one playLoop call per frame.
 * nextPhase enters a phase and does its entry action; door phases end by a delay, moving phases
 * when playLoop reaches the end of the stretch, and tunnel phases at once. At pickup and drop the
 * train waits until its owner calls nextPhase, usually after the arrival callback. Animation runs
 * beside this and never advances a phase, so the cycle is the same without pictures.
 */
#include "data/ETrain.h"

#include <algorithm>

#include "data/AnimationDataMaster.h"
#include "data/DIRECTION.h"
#include "data/IFTrainPictures.h"

namespace tovinka::data {

ETrain::ETrain() {
    inner = std::make_shared<platform::Sprite>();
    addChild(inner);
    pickUppedWoolList.reserve(maxWoolCount);
    setX(PICKUP_X);
    setY(LINE_P_Y);
    // Has to come before nextPhase: play takes any facing other than RIGHT, including the initial
    // empty one, as left.
    turnRight();
    nextPhase();
}

ETrain::~ETrain() = default;

void ETrain::playLoop() {
    if (animation) playFrame();
    // Runs before the movement, so when a closing delay ends here the train makes its first step
    // in the same frame.
    delayProvider.playLoop();
    const auto step = static_cast<double>(speed);
    switch (phase) {
        case PHASE_MOVE_P_TO_T:
            // Clamped so that the train stops exactly on the mark: from 505 to 750 at speed 20
            // takes 13 frames, the last one only 5 units long.
            setX(std::min(x() + step, TUNNEL_P_X));
            if (x() >= TUNNEL_P_X) nextPhase();
            break;
        case PHASE_MOVE_T_TO_D:
            setX(std::min(x() + step, DROP_X));
            if (x() >= DROP_X) nextPhase();
            break;
        case PHASE_MOVE_D_TO_T:
            setX(std::max(x() - step, TUNNEL_D_X));
            if (x() <= TUNNEL_D_X) nextPhase();
            break;
        case PHASE_MOVE_T_TO_P:
            setX(std::max(x() - step, PICKUP_X));
            if (x() <= PICKUP_X) nextPhase();
            break;
        default:
            break;
    }
}

void ETrain::nextPhase() {
    // After phase 12 the cycle goes back to 1; phase 0 exists only until the constructor's first
    // call.
    phase = phase >= PHASE_MOVE_T_TO_P ? PHASE_OPEN_P : phase + 1;
    switch (phase) {
        case PHASE_OPEN_P:
        case PHASE_OPEN_D:
            setVisible(true);
            open();
            delayProvider.newDelay(DOOR_FRAMES, [this] { nextPhase(); });
            break;
        case PHASE_CLOSE_P:
        case PHASE_CLOSE_D:
            setVisible(true);
            close();
            delayProvider.newDelay(DOOR_FRAMES, [this] { nextPhase(); });
            break;
        case PHASE_MOVE_P_TO_T:
        case PHASE_MOVE_T_TO_D:
            setVisible(true);
            turnLeft();
            run();
            break;
        case PHASE_MOVE_D_TO_T:
        case PHASE_MOVE_T_TO_P:
            setVisible(true);
            turnRight();
            run();
            break;
        case PHASE_TUNNEL_P:
            // The jump to the other line takes no frame: nextPhase is called again at once, and
            // the moving phase it enters shows the train at its new place.
            setVisible(false);
            setX(TUNNEL_D_X);
            setY(LINE_D_Y);
            nextPhase();
            break;
        case PHASE_TUNNEL_D:
            setVisible(false);
            setX(TUNNEL_P_X);
            setY(LINE_P_Y);
            nextPhase();
            break;
        case PHASE_PICKUP:
            // No delay is set here, so without a callback or a later nextPhase call the train
            // stays where it is.
            if (arrivedAtPickupPointCallback) arrivedAtPickupPointCallback();
            break;
        case PHASE_DROP:
            if (arrivedAtDropPointCallback) arrivedAtDropPointCallback();
            break;
        default:
            break;
    }
}

void ETrain::run() {
    play(animations ? animations->eTrainRun() : nullptr, true);
}

void ETrain::open() {
    play(animations ? animations->eTrainOpen() : nullptr, false);
}

void ETrain::close() {
    play(animations ? animations->eTrainClose() : nullptr, false);
}

void ETrain::turnRight() {
    facing = DIRECTION::RIGHT;
    inner->setScaleX(1);
    // Only the inner sprite is shifted and mirrored, so the train's own x stays its position on
    // the line.
    inner->setX(-22);
}

void ETrain::turnLeft() {
    facing = DIRECTION::LEFT;
    inner->setScaleX(-1);
    inner->setX(22);
}

void ETrain::setAnimations(const AnimationDataMaster* source, IFTrainPictures* pictureSource) {
    if (!pictureSource) inner->removeChildren();
    animations = source;
    pictures = pictureSource;
    if (!animations) return;
    // Attached mid-cycle: the picture of the phase it is in, the running one playing on.
    switch (phase) {
        case PHASE_MOVE_P_TO_T:
        case PHASE_MOVE_T_TO_D:
        case PHASE_MOVE_D_TO_T:
        case PHASE_MOVE_T_TO_P:
            run();
            break;
        case PHASE_OPEN_P:
        case PHASE_PICKUP:
        case PHASE_OPEN_D:
        case PHASE_DROP:
            // Doors caught while still opening jump to the open picture; the running door delay is
            // not changed.
            showLastFrame(animations->eTrainOpen());
            break;
        default:
            showLastFrame(animations->eTrainClose());
            break;
    }
}

void ETrain::showLastFrame(const AnimationFrameListPtr& list) {
    play(list, false);
    if (!list || list->empty()) return;
    // For a list of 8 this draws frame 7. As the list does not loop, playFrame then clears
    // animation and the picture stands.
    currentFrame = static_cast<uint32_t>(list->size() - 1);
    playFrame();
}

Wool* ETrain::dropWool() {
    if (pickUppedWoolList.empty()) return nullptr;
    // The list holds plain pointers, so the train does not own the tokens and the caller goes on
    // with this one.
    Wool* wool = pickUppedWoolList.back();
    pickUppedWoolList.pop_back();
    return wool;
}

lib::PicturePtr ETrain::picture() const {
    // play can put in a shorter or empty list while shownFrame still holds an index from the old
    // one.
    if (!frames || shownFrame >= frames->size()) return nullptr;
    return (*frames)[shownFrame].bitmapData;
}

void ETrain::play(const AnimationFrameListPtr& list, bool loops) {
    frames = list;
    loop = loops;
    currentFrame = 0;
    totalFrames = list ? static_cast<uint32_t>(list->size()) : 0;
    if (facing == DIRECTION::RIGHT) {
        turnRight();
    } else {
        turnLeft();
    }
    // An empty or null list leaves this false, which keeps playFrame from reading frames.
    animation = totalFrames > 0;
    if (animation) playFrame();
}

void ETrain::playFrame() {
    const AnimationData& record = (*frames)[currentFrame];
    // Stored before the index advances, so picture() gives the frame on screen and not the next
    // one.
    shownFrame = currentFrame;
    inner->setRotation(record.rotation);
    inner->setAlpha(record.alpha);
    if (pictures) pictures->show(*inner, record.bitmapData, IFTrainPictures::Anchor::CENTRE);
    if (++currentFrame >= totalFrames) {
        currentFrame = 0;
        if (!loop) animation = false;
    }
}

}  // namespace tovinka::data
