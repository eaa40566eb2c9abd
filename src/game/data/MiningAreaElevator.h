#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/MiningAreaVehicle.h"

namespace tovinka::data {

// A pulley cage of the mining pasture: takes up to five sheep from its boarding cell, closes its gate,
// goes down, puts them out one by one at the entry of its tunnel, comes up and opens again. Its waits
// run on the pasture's delays, which tick twice per frame.
class MiningAreaElevator : public MiningAreaVehicle {
public:
    static constexpr uint32_t PHASE_ENTRY = 1;
    static constexpr uint32_t PHASE_WAITING = 2;
    static constexpr uint32_t PHASE_DOWN = 3;
    static constexpr uint32_t PHASE_OUTPUT = 4;
    static constexpr uint32_t PHASE_UP = 5;
    static constexpr uint32_t SHEEP_MAX = 5;

    // passagePoints: the boarding, hiding and middle cells.
    MiningAreaElevator(FieldManager& manager, lib::delay::DelayProvider& delayProvider, uint32_t gimmickNo,
                       std::string name, Map* entryPoint, Map* outputPoint, const std::array<Map*, 3>& passagePoints);

    void playLoop();
    void goNextPhase();

    bool isFull() const override { return queue.count() >= SHEEP_MAX; }
    // Queued; the fifth rider closes the gate at once (whatever the phase) and gets true.
    bool entry(Sheep& sheep, bool init = false) override;

    uint32_t phase = PHASE_ENTRY;

private:
    Map* entryPoint;
    std::array<Map*, 3> passagePoints;
};

}  // namespace tovinka::data
