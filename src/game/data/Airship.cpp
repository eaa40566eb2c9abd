#include "data/Airship.h"

#include <utility>

#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/MovieClip.h"

namespace tovinka::data {

namespace {

const std::string kBoardingGate = "centerGate";
constexpr uint32_t kLastPhase = Airship::PHASE_MOVE_TO_ENTRY;

}  // namespace

Airship::Airship(lib::delay::DelayProvider& delay, FieldManager& manager, uint32_t gimmickNo, std::string name,
                 Map* entryPoint, Map* outputPoint, const AirshipFlight::Route& route)
    : gimmickNo(gimmickNo),
      name(std::move(name)),
      entryPoint(entryPoint),
      outputPoint(outputPoint),
      flight("AIRSHIP_FRONT", "AIRSHIP_BACK", route, COMING_LANDING_ENTRY),
      delayProvider(&delay),
      manager(&manager) {
    addToDisposeBag({flight.mcFront.get(), flight.mcBack.get()});
}

void Airship::initialize() {
    isAvailable = true;
    flight.showAtRest(phase_ == PHASE_ENTRY, phase_ == PHASE_EXIT, true, kBoardingGate);
}

void Airship::goNextPhase(int32_t newPhase) {
    phase_ = newPhase != -1 ? static_cast<uint32_t>(newPhase) : phase_ + 1;
    if (phase_ > kLastPhase) phase_ = PHASE_ENTRY;
    enterPhase();
}

void Airship::goNextMovePhase(uint32_t changePhase, int32_t leg) {
    movePhase_ = leg != -1 ? static_cast<uint32_t>(leg) : movePhase_ + 1;
    if (movePhase_ == COMING_TO_OUTSIDE) call(leaveFromExitCallback);
    if (movePhase_ > changePhase) {
        goNextPhase();
        return;
    }
    flight.startLeg(movePhase_);
}

void Airship::enterPhase() {
    switch (phase_) {
        case PHASE_ENTRY:
            flight.stopPropeller();
            flight.openGate(true, kBoardingGate, true);
            isFrontMode = false;
            call(openEntryGateCallback);
            if (entryPoint) entryPoint->remove(FieldObject::WALL);
            break;
        case PHASE_WAIT_FINISH_ENTRY:
            isFrontMode = false;
            if (entryPoint) entryPoint->add(FieldObject::WALL);
            break;
        case PHASE_WAIT_MOVE_TO_OUTSIDE:
            isFrontMode = true;
            flight.closeGate(true, kBoardingGate, true);
            call(closeEntryGateCallback);
            delayProvider->newDelay(20, [this] { goNextPhase(); });
            break;
        case PHASE_MOVE_TO_OUTSIDE:
            isFrontMode = true;
            flight.startPropeller();
            goNextMovePhase(GOING_TO_OUTSIDE_2, GOING_TAKE_OFF_ENTRY);
            break;
        case PHASE_WAIT_MOVE_TO_EXIT:
            isFrontMode = true;
            call(outsideCallback);
            break;
        case PHASE_MOVE_TO_EXIT:
            isFrontMode = true;
            goNextMovePhase(GOING_LANDING_EXIT, GOING_TO_UPPER_EXIT);
            break;
        case PHASE_EXIT:
            isFrontMode = true;
            flight.stopPropeller();
            flight.openUnloadingGate(true);
            break;
        case PHASE_WAIT_FINISH_EXIT:
            isFrontMode = true;
            flight.closeUnloadingGateThen(*delayProvider, [this] { goNextPhase(); });
            break;
        case PHASE_MOVE_TO_ENTRY:
            isFrontMode = true;
            flight.startPropeller();
            isOutputting = false;
            goNextMovePhase(COMING_LANDING_ENTRY, COMING_TAKE_OFF_EXIT);
            break;
        default:
            break;
    }
}

void Airship::playLoop() {
    switch (phase_) {
        case PHASE_ENTRY:
            if (++entryWaitFrame <= ENTRY_WAIT_FRAMES) return;
            entryWaitFrame = 0;
            if (queue.count() >= 1) goNextPhase();
            return;
        case PHASE_WAIT_FINISH_ENTRY:
            if (!entryPoint || !entryPoint->contains(FieldObject::SHEEP)) goNextPhase();
            return;
        case PHASE_MOVE_TO_OUTSIDE:
            if (flight.moving()) goNextMovePhase(GOING_TO_OUTSIDE_2);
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

void Airship::outputStep() {
    if (outputInterval <= OUTPUT_INTERVAL || !outputPoint || outputPoint->contains(FieldObject::SHEEP)) {
        ++outputInterval;
        return;
    }
    outputInterval = 0;
    if (Sheep* sheep = manager->sheepFrom(queue.dequeue())) {
        sheep->locationNo = Master::Master::NONE_LOCATION;
        sheep->moveMap(*outputPoint);
        sheep->walk();
        sheep->show();
    }
    if (queue.count() == 0) goNextPhase();
}

void Airship::goOutputPoint() {
    isOutputting = true;
    goNextPhase(static_cast<int32_t>(PHASE_MOVE_TO_EXIT));
}

bool Airship::entry(Sheep& sheep, bool) {
    queue.enqueue(manager->handleOf(sheep));
    sheep.locationNo = gimmickNo;
    entryWaitFrame = 0;
    if (!isFull()) return false;
    goNextPhase();
    return true;
}

void Airship::entered(Sheep& sheep, bool) {
    sheep.hide();
    sheep.stop();
    sheep.removeFromMap();
}

void Airship::remove(Sheep& sheep) {
    queue.remove(manager->handleOf(sheep));
    sheep.locationNo = Master::Master::NONE_LOCATION;
}

void Airship::dispose() {
    openEntryGateCallback = nullptr;
    closeEntryGateCallback = nullptr;
    leaveFromExitCallback = nullptr;
    outsideCallback = nullptr;
    queue.removeAll();
    BaseClass::dispose();
}

}  // namespace tovinka::data
