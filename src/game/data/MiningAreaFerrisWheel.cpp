#include "data/MiningAreaFerrisWheel.h"

#include <memory>
#include <utility>

#include "data/FieldManager.h"
#include "data/IFVehicleClip.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "lib/delay/Delay.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::data {
namespace {

constexpr uint32_t ENTRY_WAIT = 60;
constexpr int32_t OUTPUT_INTERVAL = 25;
constexpr int32_t NEXT_OUTPUT_INTERVAL = 10;
constexpr uint32_t WAITING_TICKS = 40;

}  // namespace

MiningAreaFerrisWheel::MiningAreaFerrisWheel(FieldManager& manager, lib::delay::DelayProvider& delayProvider,
                                             uint32_t gimmickNo, std::string name, Map* outputPoint)
    : gimmickNo(gimmickNo),
      name(std::move(name)),
      manager(manager),
      delayProvider(&delayProvider),
      outputPoint(outputPoint) {}

void MiningAreaFerrisWheel::setClip(IFVehicleClip* front, IFVehicleClip* back) {
    mcFront = front;
    mcBack = back;
    hasClip = true;
    if (mcFront) mcFront->gotoAndStop("init");
    if (mcBack) mcBack->gotoAndStop("closed");
}

void MiningAreaFerrisWheel::removeClip() {
    mcFront = nullptr;
    mcBack = nullptr;
    hasClip = false;
}

void MiningAreaFerrisWheel::playLoop() {
    if (phase == PHASE_ENTRY) {
        if (++entryWaitFrame > ENTRY_WAIT) {
            entryWaitFrame = 0;
            if (queue.count() > 0) goNextPhase();
        }
    } else if (phase == PHASE_OUTPUT) {
        outputStep();
    }
}

void MiningAreaFerrisWheel::roll() {
    if (!hasClip) return;
    if (mcFront) mcFront->gotoAndPlay("roll" + std::to_string(rollIndex));
    rollIndex = (rollIndex + 1) % 3;
}

void MiningAreaFerrisWheel::goNextPhase(uint32_t newPhase) {
    phase = newPhase != 0 ? newPhase : (phase >= PHASE_WAITING ? PHASE_ENTRY : phase + 1);
    if (phase == PHASE_OUTPUT) outputCount = 0;
    if (!delayProvider) return;
    if (phase == PHASE_ROLLING) {
        auto first = std::make_shared<lib::delay::Delay>(60, [this] {
            if (hasClip && mcBack && mcBack->currentLabel() == "opened") mcBack->gotoAndPlay("close");
        });
        delayProvider->add(first->chain(25, [this] { roll(); })
                               ->chain(20, [this] { roll(); })
                               ->chain(10,
                                       [this] {
                                           if (hasClip && mcBack && queue.count() > 0) mcBack->gotoAndPlay("open");
                                       })
                               ->chain(25, [this] { goNextPhase(); }));
    } else if (phase == PHASE_WAITING) {
        delayProvider->newDelay(WAITING_TICKS, [this] { goNextPhase(); });
    }
}

void MiningAreaFerrisWheel::outputStep() {
    if (outputInterval > 0 || !outputPoint || outputPoint->contains(FieldObject::SHEEP)) {
        --outputInterval;
        return;
    }
    outputInterval = OUTPUT_INTERVAL;
    Sheep* sheep = manager.sheepFrom(queue.dequeue());
    if (sheep && !sheep->isRemoved) {
        remove(*sheep);
        sheep->moveMap(*outputPoint);
        sheep->walk();
        sheep->show();
    }
    ++outputCount;
    if (outputCount >= OUTPUT_PER_TURN && queue.count() > 0) {
        outputInterval = NEXT_OUTPUT_INTERVAL;
        goNextPhase(PHASE_ROLLING);
    } else if (queue.count() == 0) {
        outputInterval = NEXT_OUTPUT_INTERVAL;
        goNextPhase();
    }
}

bool MiningAreaFerrisWheel::entry(Sheep& sheep, bool) {
    sheep.locationNo = gimmickNo;
    queue.enqueue(manager.handleOf(sheep));
    return false;
}

void MiningAreaFerrisWheel::entered(Sheep& sheep, bool) {
    sheep.removeFromMap();
    sheep.hide();
    sheep.stop();
}

void MiningAreaFerrisWheel::remove(Sheep& sheep) {
    sheep.locationNo = Master::Master::NONE_LOCATION;
    queue.remove(manager.handleOf(sheep));
}

void MiningAreaFerrisWheel::dispose() {
    delayProvider = nullptr;
    removeClip();
    queue.removeAll();
    BaseClass::dispose();
}

}  // namespace tovinka::data
