#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

    // One frame step: the idle count while boarding, the wait for the boarding cell, the leg of a flying
    // phase, the unloading; nothing in the other phases.
    void playLoop();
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
    // The phases, as the machine steps them: the last one, the unloading one, and each flying phase with
    // the last leg it flies.
    struct Phases {
        uint32_t last;
        uint32_t unloading;
        std::vector<std::pair<uint32_t, uint32_t>> flying;
    };

    // Parked at the end of parkedLeg in the boarding phase; the clips are the two symbols'.
    AirshipBase(lib::delay::DelayProvider& delay, Map* entryPoint, Map* outputPoint, const std::string& front,
                const std::string& back, const AirshipFlight::Route& route, uint32_t parkedLeg, Phases phases);

    virtual void enterPhase() = 0;
    // What is aboard.
    virtual uint32_t load() const = 0;
    // One frame step of the unloading phase.
    virtual void outputStep() = 0;
    // A new leg has been chosen, before it starts (or the phase advances).
    virtual void legChanged() {}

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
    Phases phases;
    uint32_t phase_ = PHASE_ENTRY;
    uint32_t movePhase_ = 0;
    uint32_t entryWaitFrame = 0;
    int32_t outputInterval = 0;
};

}  // namespace tovinka::data
