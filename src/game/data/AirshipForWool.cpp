#include "data/AirshipForWool.h"

#include "data/DIRECTION.h"
#include "data/FieldObject.h"
#include "data/Map.h"
#include "data/Wool.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/MovieClip.h"

namespace tovinka::data {

namespace {

const std::string kBoardingGate = "rearGate";

}  // namespace

AirshipForWool::AirshipForWool(lib::delay::DelayProvider& delay, Map* entryPoint, Map* outputPoint,
                               const AirshipFlight::Route& route)
    : entryPoint(entryPoint),
      outputPoint(outputPoint),
      flight("WOOL_AIRSHIP_FRONT", "WOOL_AIRSHIP_BACK", route, COMING_LANDING_ENTRY),
      delayProvider(&delay) {
    addToDisposeBag({flight.mcFront.get(), flight.mcBack.get()});
}

void AirshipForWool::initialize() {
    isAvailable = true;
    flight.showAtRest(phase_ == PHASE_ENTRY, phase_ == PHASE_EXIT, false, kBoardingGate);
}

void AirshipForWool::goNextPhase(int32_t newPhase) {
    phase_ = newPhase != -1 ? static_cast<uint32_t>(newPhase) : phase_ + 1;
    if (phase_ > PHASE_MOVE_TO_ENTRY) phase_ = PHASE_ENTRY;
    enterPhase();
}

void AirshipForWool::goNextMovePhase(uint32_t changePhase, int32_t leg) {
    movePhase_ = leg != -1 ? static_cast<uint32_t>(leg) : movePhase_ + 1;
    if (movePhase_ > changePhase) {
        goNextPhase();
        return;
    }
    flight.startLeg(movePhase_);
}

void AirshipForWool::enterPhase() {
    switch (phase_) {
        case PHASE_ENTRY:
            flight.stopPropeller();
            flight.openGate(false, kBoardingGate, true);
            if (entryPoint) entryPoint->remove(FieldObject::WALL);
            break;
        case PHASE_WAIT_FINISH_ENTRY:
            if (entryPoint) entryPoint->add(FieldObject::WALL);
            break;
        case PHASE_WAIT_MOVE_TO_EXIT:
            flight.closeGate(false, kBoardingGate, true);
            delayProvider->newDelay(20, [this] { goNextPhase(); });
            break;
        case PHASE_MOVE_TO_EXIT:
            flight.startPropeller();
            goNextMovePhase(GOING_LANDING_EXIT, GOING_TAKE_OFF_ENTRY);
            break;
        case PHASE_EXIT:
            flight.stopPropeller();
            flight.openUnloadingGate(true);
            break;
        case PHASE_WAIT_FINISH_EXIT:
            flight.closeUnloadingGateThen(*delayProvider, [this] { goNextPhase(); });
            break;
        case PHASE_MOVE_TO_ENTRY:
            flight.startPropeller();
            goNextMovePhase(COMING_LANDING_ENTRY, COMING_TAKE_OFF_EXIT);
            break;
        default:
            break;
    }
}

void AirshipForWool::playLoop() {
    switch (phase_) {
        case PHASE_ENTRY:
            if (++entryWaitFrame <= ENTRY_WAIT_FRAMES) return;
            entryWaitFrame = 0;
            if (queue.count() >= 1) goNextPhase();
            return;
        case PHASE_WAIT_FINISH_ENTRY:
            if (!entryPoint || !entryPoint->contains(FieldObject::SHEEP)) goNextPhase();
            return;
        case PHASE_MOVE_TO_EXIT:
            if (flight.moving()) goNextMovePhase(GOING_LANDING_EXIT);
            return;
        case PHASE_EXIT:
            outputStep();
            return;
        case PHASE_MOVE_TO_ENTRY:
            if (flight.moving()) goNextMovePhase(COMING_LANDING_ENTRY);
            return;
        default:
            return;
    }
}

void AirshipForWool::outputStep() {
    if (outputInterval <= OUTPUT_INTERVAL) {
        ++outputInterval;
        return;
    }
    outputInterval = 0;
    if (Wool* wool = queue.dequeue(); wool && outputPoint) {
        wool->direction = DIRECTION::LEFT;
        wool->moveMap(*outputPoint);
        wool->show();
    }
    if (queue.count() == 0) goNextPhase();
}

void AirshipForWool::entryWool(Wool& wool) {
    queue.enqueue(&wool);
    entryWaitFrame = 0;
    if (phase_ == PHASE_ENTRY && queue.count() >= CAPACITY) goNextPhase();
}

void AirshipForWool::dispose() {
    queue.removeAll();
    BaseClass::dispose();
}

}  // namespace tovinka::data
