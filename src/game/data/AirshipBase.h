#pragma once

#include <cstdint>
#include <string>

#include "common/BaseClass.h"
#include "data/AirshipFlight.h"

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

class Map;

// The phase machine that the passenger airships and the wool airship share: phases entered in turn (after
// the last comes the first), legs flown in turn until a phase's last one, and the frame steps of
// boarding, of waiting for the boarding cell to clear, of flying and of putting the load out.
class AirshipBase : public common::BaseClass {
public:
    static constexpr uint32_t PHASE_ENTRY = 1;
    static constexpr uint32_t PHASE_WAIT_FINISH_ENTRY = 2;
    // Frame steps of the boarding phase without a boarding before a loaded airship leaves.
    static constexpr uint32_t ENTRY_WAIT_FRAMES = 60;

    // The given phase, or the next one, then its entry actions.
    void goNextPhase(int32_t newPhase = -1);
    // The given leg, or the next one; past changePhase the phase advances instead.
    void goNextMovePhase(uint32_t changePhase, int32_t leg = -1);

    uint32_t phase() const { return phase_; }
    uint32_t movePhase() const { return movePhase_; }

    bool isAvailable = false;
    Map* entryPoint;
    Map* outputPoint;
    AirshipFlight flight;

protected:
    // Parked at the end of parkedLeg in the boarding phase; the clips are the two symbols'.
    AirshipBase(lib::delay::DelayProvider& delay, Map* entryPoint, Map* outputPoint, const std::string& front,
                const std::string& back, const AirshipFlight::Route& route, uint32_t parkedLeg,
                uint32_t lastPhase);

    virtual void enterPhase() = 0;
    // A new leg has been chosen, before it starts (or the phase advances).
    virtual void legChanged() {}

    // Boarding: the idle count; once it passes its wait with a load aboard, the airship leaves.
    void boardingStep(uint32_t aboard);
    // The boarding cell is closed: the airship goes on once no sheep stands or steps on it.
    void waitFinishEntryStep();
    // One frame of the leg; at its end the next leg of the phase, up to changePhase.
    void legStep(uint32_t changePhase);
    // Counts towards the next put-out; true (and the count restarts) when it is due: past `interval`
    // frame steps and the output cell not busy.
    bool outputDue(int32_t interval, bool outputBusy);
    // The boarding cell opens to walkers, or closes (its WALL bit).
    void openEntryPoint();
    void closeEntryPoint();
    // The load has been handed over: idle count back to 0.
    void boarded() { entryWaitFrame = 0; }
    // Entry actions the phases share: boarding opens the gate (animated) and the cell, with the propeller
    // resting; the departure closes the gate and goes on 20 frames later; a flight starts the propeller
    // and its first leg; the unloading rests the propeller and opens the unloading gate, and when done
    // closes it and goes on (40 + 20 frames).
    void openBoarding(bool gateOnFront, const std::string& gate);
    void closeBoarding(bool gateOnFront, const std::string& gate);
    void takeOff(uint32_t changePhase, uint32_t firstLeg);
    void startUnloading();
    void finishUnloading();

    lib::delay::DelayProvider* delayProvider;

private:
    uint32_t lastPhase;
    uint32_t phase_ = PHASE_ENTRY;
    uint32_t movePhase_ = 0;
    uint32_t entryWaitFrame = 0;
    int32_t outputInterval = 0;
};

}  // namespace tovinka::data
