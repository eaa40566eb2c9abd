/*
 * Runs an airship's repeating cycle of phases. playLoop looks at the current phase once per frame
 * step and decides whether it is over; goNextPhase then stores the new number and calls
 * enterPhase, where the subclass starts the gates, propeller or flight of that phase, largely
 * through the helpers here. The phases that close a gate are ended by a delayed callback instead
 * of a frame step. Flying phases also count legs, which goNextMovePhase feeds to the flight one by
 * one.
 */
#include "data/AirshipBase.h"

#include <utility>

#include "data/FieldObject.h"
#include "data/Map.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/MovieClip.h"

namespace tovinka::data {

AirshipBase::AirshipBase(lib::delay::DelayProvider& delay, Map* entryPoint, Map* outputPoint,
                         const std::string& front, const std::string& back, const AirshipFlight::Route& route,
                         uint32_t parkedLeg, Phases phases)
    : entryPoint(entryPoint),
      outputPoint(outputPoint),
      flight(front, back, route, parkedLeg),
      delayProvider(&delay),
      phases(std::move(phases)) {
    addToDisposeBag({flight.mcFront.get(), flight.mcBack.get()});
}

// The number is stored before enterPhase runs, because the subclass picks its actions by phase().
// With a last phase of 7, the step from 7 gives 8 and wraps to PHASE_ENTRY.
void AirshipBase::goNextPhase(int32_t newPhase) {
    phase_ = newPhase != -1 ? static_cast<uint32_t>(newPhase) : phase_ + 1;
    if (phase_ > phases.last) phase_ = PHASE_ENTRY;
    enterPhase();
}

// The leg number is moved on even when it ends the phase. With changePhase 3, the end of leg 3
// gives 4, so legChanged sees 4 but the flight doesn't start it; the next takeOff names its own
// first leg.
void AirshipBase::goNextMovePhase(uint32_t changePhase, int32_t leg) {
    movePhase_ = leg != -1 ? static_cast<uint32_t>(leg) : movePhase_ + 1;
    legChanged();
    if (movePhase_ > changePhase) {
        goNextPhase();
        return;
    }
    flight.startLeg(movePhase_);
}

void AirshipBase::playLoop() {
    if (phase_ == PHASE_ENTRY) {
        // The idle count: once it passes its wait with a load aboard, the airship leaves.
        if (++entryWaitFrame <= ENTRY_WAIT_FRAMES) return;
        // The count restarts even with nothing aboard, so an empty airship looks again only after
        // another 61 steps.
        entryWaitFrame = 0;
        if (load() >= 1) goNextPhase();
    } else if (phase_ == PHASE_WAIT_FINISH_ENTRY) {
        // The boarding cell is closed: the airship goes on once no sheep stands or steps on it.
        if (!entryPoint || !entryPoint->contains(FieldObject::SHEEP)) goNextPhase();
    } else if (phase_ == phases.unloading) {
        outputStep();
    } else {
        for (const auto& [flyingPhase, lastLeg] : phases.flying) {
            if (phase_ != flyingPhase) continue;
            // The leg's end may lead into another flying phase, whose first frame is the next one.
            if (flight.moving()) goNextMovePhase(lastLeg);
            return;
        }
    }
}

// With interval 10 the counter climbs from 0 to 11 over eleven false calls, and the twelfth
// returns true. A busy cell doesn't reset the counter, so the next call that finds it free is due
// at once.
bool AirshipBase::outputDue(int32_t interval, bool outputBusy) {
    if (outputInterval <= interval || outputBusy) {
        ++outputInterval;
        return false;
    }
    outputInterval = 0;
    return true;
}

void AirshipBase::openBoarding(bool gateOnFront, const std::string& gate) {
    flight.stopPropeller();
    flight.openGate(gateOnFront, gate, true);
    openEntryPoint();
}

void AirshipBase::closeBoarding(bool gateOnFront, const std::string& gate) {
    flight.closeGate(gateOnFront, gate, true);
    delayProvider->newDelay(20, [this] { goNextPhase(); });
}

void AirshipBase::takeOff(uint32_t changePhase, uint32_t firstLeg) {
    flight.startPropeller();
    goNextMovePhase(changePhase, static_cast<int32_t>(firstLeg));
}

void AirshipBase::startUnloading() {
    flight.stopPropeller();
    flight.openUnloadingGate(true);
}

void AirshipBase::finishUnloading() {
    flight.closeUnloadingGateThen(*delayProvider, [this] { goNextPhase(); });
}

void AirshipBase::openEntryPoint() {
    if (entryPoint) entryPoint->remove(FieldObject::WALL);
}

void AirshipBase::closeEntryPoint() {
    if (entryPoint) entryPoint->add(FieldObject::WALL);
}

}  // namespace tovinka::data
