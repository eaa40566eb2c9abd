#pragma once

#include <cstdint>

#include "data/AirshipBase.h"
#include "lib/Queue.h"

namespace tovinka::data {

class Wool;

// The wool airship of the airship pasture: it takes the pasture's balls aboard at the end of the wool
// factory's conveyor, leaves with twenty or after an idle wait, unloads them on a cell on the far side of
// the map and flies back empty.
class AirshipForWool : public AirshipBase {
public:
    // Legs, the keys of its route table.
    static constexpr uint32_t GOING_TAKE_OFF_ENTRY = 1;
    static constexpr uint32_t GOING_TO_UPPER_EXIT = 2;
    static constexpr uint32_t GOING_LANDING_EXIT = 3;
    static constexpr uint32_t COMING_TAKE_OFF_EXIT = 4;
    static constexpr uint32_t COMING_TO_UPPER_ENTRY = 5;
    static constexpr uint32_t COMING_LANDING_ENTRY = 6;
    // Phases after boarding (PHASE_ENTRY) and closing the boarding cell (PHASE_WAIT_FINISH_ENTRY).
    static constexpr uint32_t PHASE_WAIT_MOVE_TO_EXIT = 3;
    static constexpr uint32_t PHASE_MOVE_TO_EXIT = 4;
    static constexpr uint32_t PHASE_EXIT = 5;
    static constexpr uint32_t PHASE_WAIT_FINISH_EXIT = 6;
    static constexpr uint32_t PHASE_MOVE_TO_ENTRY = 7;
    static constexpr uint32_t CAPACITY = 20;
    // The unloading waits more than this many frame steps between two tokens.
    static constexpr int32_t OUTPUT_INTERVAL = 10;

    // Parked at its boarding spot in the boarding phase, not yet in service.
    AirshipForWool(lib::delay::DelayProvider& delay, Map* entryPoint, Map* outputPoint,
                   const AirshipFlight::Route& route);

    // Enters service (again): the clips get the position, facing and the phase's gates and propeller.
    void initialize();
    // A token the pasture has hidden and taken off the grid comes aboard; the twentieth makes a boarding
    // airship leave, while tokens boarding later simply travel with the load.
    void entryWool(Wool& wool);
    void dispose() override;

    uint32_t woolCount() const { return queue.count(); }

private:
    void enterPhase() override;
    uint32_t load() const override { return queue.count(); }
    void outputStep() override;

    lib::Queue<Wool*> queue;
};

}  // namespace tovinka::data
