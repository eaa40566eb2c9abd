#pragma once

#include <array>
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

// A pulley cage of the mining pasture: takes up to five sheep from its boarding cell, closes its gate,
// goes down, puts them out one by one at the entry of its tunnel, comes up and opens again. Its waits
// run on the pasture's delays, which tick twice per frame.
class MiningAreaElevator : public common::BaseClass, public IFAreaGimmick {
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

    // Keeps the clips and shows their first frames ("init", "opened"), whatever the phase.
    void setClip(IFVehicleClip* front, IFVehicleClip* back);
    void removeClip();
    void playLoop();
    void goNextPhase();
    void dispose() override;

    std::string gimmickName() const override { return name; }
    bool isFull() const override { return queue.count() >= SHEEP_MAX; }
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

private:
    void outputStep();

    FieldManager& manager;
    lib::delay::DelayProvider* delayProvider;
    Map* entryPoint;
    Map* outputPoint;
    std::array<Map*, 3> passagePoints;
    IFVehicleClip* mcFront = nullptr;
    IFVehicleClip* mcBack = nullptr;
    lib::Queue<SheepHandle> queue;
};

}  // namespace tovinka::data
