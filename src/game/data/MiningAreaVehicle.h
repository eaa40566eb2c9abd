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

// What the mining pasture's elevators and ferris wheel share: a first-in, first-out queue of riders,
// the entry check every 61 frames, the paced output onto one cell, and a front and a back clip.
class MiningAreaVehicle : public common::BaseClass, public IFAreaGimmick {
public:
    // Frames between two riders put out.
    static constexpr int32_t OUTPUT_INTERVAL = 25;
    // What the next output phase waits first.
    static constexpr int32_t NEXT_OUTPUT_INTERVAL = 10;

    // Keeps the clips: the front one shows "init", the back one its first label, whatever the phase.
    void setClip(IFVehicleClip* front, IFVehicleClip* back);
    void removeClip();
    void dispose() override;

    std::string gimmickName() const override { return name; }
    uint32_t sheepCount() const override { return queue.count(); }
    // Hidden, stopped and off the grid.
    void entered(Sheep& sheep, bool init = false) override;
    void remove(Sheep& sheep) override;
    void removeAll() override {}
    void refresh() override {}

    uint32_t gimmickNo;
    std::string name;
    bool hasClip = false;
    uint32_t entryWaitFrame = 0;
    int32_t outputInterval = 0;

protected:
    MiningAreaVehicle(FieldManager& manager, lib::delay::DelayProvider& delayProvider, uint32_t gimmickNo,
                      std::string name, Map* outputPoint, const char* backInitLabel);

    // Queues the rider under this vehicle's number.
    void enqueue(Sheep& sheep);
    // Counts a frame of the entry phase; true at each 61st frame with riders queued.
    bool entryWaitIsOver();
    // One frame of the output pacing: when the interval is over and the output cell is free, the first
    // rider (unless taken off the field meanwhile) is put out walking and true is returned.
    bool putOutNext();
    // A chain step on the clip: skipped when no clips are attached as it fires.
    void playClip(bool front, const char* label) const;

    FieldManager& manager;
    lib::delay::DelayProvider* delayProvider;
    Map* outputPoint;
    IFVehicleClip* mcFront = nullptr;
    IFVehicleClip* mcBack = nullptr;
    lib::Queue<SheepHandle> queue;

private:
    const char* backInitLabel;
};

}  // namespace tovinka::data
