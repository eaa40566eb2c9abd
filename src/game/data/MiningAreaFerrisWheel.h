#pragma once

#include <cstdint>
#include <string>

#include "data/MiningAreaVehicle.h"

namespace tovinka::data {

// The mining pasture's ferris wheel: takes every sheep that comes out of a tunnel, turns, and lets
// them out five per turn on the road to the shed, turning again while more wait. Its waits run on the
// pasture's delays, which tick twice per frame.
class MiningAreaFerrisWheel : public MiningAreaVehicle {
public:
    static constexpr uint32_t PHASE_ENTRY = 1;
    static constexpr uint32_t PHASE_ROLLING = 2;
    static constexpr uint32_t PHASE_OUTPUT = 3;
    static constexpr uint32_t PHASE_WAITING = 4;
    // Riders let out per turn.
    static constexpr int32_t OUTPUT_PER_TURN = 5;

    MiningAreaFerrisWheel(FieldManager& manager, lib::delay::DelayProvider& delayProvider, uint32_t gimmickNo,
                          std::string name, Map* outputPoint);

    void playLoop();
    // 0: the next phase of the cycle; any other value: that phase.
    void goNextPhase(uint32_t newPhase = 0);

    bool isFull() const override { return false; }
    // Queued; arrivals do not restart the entry count.
    bool entry(Sheep& sheep, bool init = false) override;

    uint32_t phase = PHASE_ENTRY;
    int32_t outputCount = 0;
    int32_t rollIndex = 0;

private:
    void roll();
};

}  // namespace tovinka::data
