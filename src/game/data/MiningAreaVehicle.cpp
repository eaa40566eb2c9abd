/*
 * Holds what the pasture's vehicles share: a queue of riders, the entry count, spaced output at
 * one cell and two clips that may be absent. The phases belong to the derived classes, which call
 * these helpers from their own playLoop. A rider is queued by enqueue, taken off the map by
 * entered and put back on it by putOutNext.
 */
#include "data/MiningAreaVehicle.h"

#include <utility>

#include "data/FarmCapacity.h"
#include "data/FieldManager.h"
#include "data/IFVehicleClip.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"

namespace tovinka::data {
namespace {

// Frames the entry phase counts before each check.
constexpr uint32_t ENTRY_WAIT = 60;

}  // namespace

MiningAreaVehicle::MiningAreaVehicle(FieldManager& manager, lib::delay::DelayProvider& delayProvider,
                                     uint32_t gimmickNo, std::string name, Map* outputPoint,
                                     const char* backInitLabel)
    : gimmickNo(gimmickNo),
      name(std::move(name)),
      manager(manager),
      delayProvider(&delayProvider),
      outputPoint(outputPoint),
      backInitLabel(backInitLabel) {
    queue.reserve(FarmCapacity::FARM_SHEEP);
}

void MiningAreaVehicle::setClip(IFVehicleClip* front, IFVehicleClip* back) {
    mcFront = front;
    mcBack = back;
    // Set even when both pointers are null, so users of the clips test each pointer as well.
    hasClip = true;
    if (mcFront) mcFront->gotoAndStop("init");
    if (mcBack) mcBack->gotoAndStop(backInitLabel);
}

void MiningAreaVehicle::removeClip() {
    mcFront = nullptr;
    mcBack = nullptr;
    hasClip = false;
}

void MiningAreaVehicle::playClip(bool front, const char* label) const {
    IFVehicleClip* clip = front ? mcFront : mcBack;
    if (hasClip && clip) clip->gotoAndPlay(label);
}

void MiningAreaVehicle::enqueue(Sheep& sheep) {
    sheep.locationNo = gimmickNo;
    // Keeps a handle rather than a pointer, as the sheep may be gone by its turn; putOutNext
    // resolves it and tests the result.
    queue.enqueue(manager.handleOf(sheep));
}

bool MiningAreaVehicle::entryWaitIsOver() {
    // The first 60 calls return false. The 61st restarts the count even when the queue is empty,
    // so an empty vehicle checks again 61 calls later.
    if (++entryWaitFrame <= ENTRY_WAIT) return false;
    entryWaitFrame = 0;
    return queue.count() > 0;
}

bool MiningAreaVehicle::putOutNext() {
    // The interval also runs down while the cell is occupied. An interval of 3 refuses three calls
    // and lets a sheep out on the fourth if the cell is free.
    if (outputInterval > 0 || !outputPoint || outputPoint->contains(FieldObject::SHEEP)) {
        --outputInterval;
        return false;
    }
    outputInterval = OUTPUT_INTERVAL;
    Sheep* sheep = manager.sheepFrom(queue.dequeue());
    // A sheep that is gone still uses up its turn, and true is returned so that the caller notices
    // when the queue has run empty.
    if (sheep && !sheep->isRemoved) {
        remove(*sheep);
        sheep->moveMap(*outputPoint);
        sheep->walk();
        sheep->show();
    }
    return true;
}

void MiningAreaVehicle::entered(Sheep& sheep, bool) {
    sheep.hide();
    sheep.stop();
    sheep.removeFromMap();
}

void MiningAreaVehicle::remove(Sheep& sheep) {
    sheep.locationNo = Master::Master::NONE_LOCATION;
    queue.remove(manager.handleOf(sheep));
}

void MiningAreaVehicle::dispose() {
    // With this null, goNextPhase in the derived classes starts no further delays.
    delayProvider = nullptr;
    removeClip();
    queue.removeAll();
    BaseClass::dispose();
}

}  // namespace tovinka::data
