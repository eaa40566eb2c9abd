#pragma once

#include <cstdint>
#include <string>

#include "common/BaseClass.h"
#include "data/IFAreaGimmick.h"
#include "data/SheepHandle.h"
#include "lib/Queue.h"

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

class FieldManager;
class IFVehicleClip;
class Map;

// The mining pasture's ferris wheel: takes every sheep that comes out of a tunnel, turns, and lets
// them out five per turn on the road to the shed, turning again while more wait. Its waits run on the
// pasture's delays, which tick twice per frame.
class MiningAreaFerrisWheel : public common::BaseClass, public IFAreaGimmick {
public:
    static constexpr uint32_t PHASE_ENTRY = 1;
    static constexpr uint32_t PHASE_ROLLING = 2;
    static constexpr uint32_t PHASE_OUTPUT = 3;
    static constexpr uint32_t PHASE_WAITING = 4;
    // Passengers let out per turn.
    static constexpr int32_t OUTPUT_PER_TURN = 5;

    MiningAreaFerrisWheel(FieldManager& manager, lib::delay::DelayProvider& delayProvider, uint32_t gimmickNo,
                          std::string name, Map* outputPoint);

    // Keeps the clips and shows their first frames ("init", "closed"), whatever the phase.
    void setClip(IFVehicleClip* front, IFVehicleClip* back);
    void removeClip();
    void playLoop();
    // 0: the next phase of the cycle; any other value: that phase.
    void goNextPhase(uint32_t newPhase = 0);
    void dispose() override;

    std::string gimmickName() const override { return name; }
    bool isFull() const override { return false; }
    uint32_t sheepCount() const override { return queue.count(); }
    bool entry(Sheep& sheep, bool init = false) override;
    void entered(Sheep& sheep, bool init = false) override;
    void remove(Sheep& sheep) override;
    void removeAll() override {}
    void refresh() override {}

    uint32_t gimmickNo;
    std::string name;
    bool hasClip = false;
    uint32_t phase = PHASE_ENTRY;
    uint32_t entryWaitFrame = 0;
    int32_t outputInterval = 0;
    int32_t outputCount = 0;
    int32_t rollIndex = 0;

private:
    void outputStep();
    void roll();

    FieldManager& manager;
    lib::delay::DelayProvider* delayProvider;
    Map* outputPoint;
    IFVehicleClip* mcFront = nullptr;
    IFVehicleClip* mcBack = nullptr;
    lib::Queue<SheepHandle> queue;
};

}  // namespace tovinka::data
