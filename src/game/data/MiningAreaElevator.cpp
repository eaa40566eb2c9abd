#include "data/MiningAreaElevator.h"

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

// Ticks of the entry check and of the output pacing.
constexpr uint32_t ENTRY_WAIT = 60;
constexpr int32_t OUTPUT_INTERVAL = 25;
constexpr int32_t FIRST_OUTPUT_INTERVAL = 10;

}  // namespace

MiningAreaElevator::MiningAreaElevator(FieldManager& manager, lib::delay::DelayProvider& delayProvider,
                                       uint32_t gimmickNo, std::string name, Map* entryPoint, Map* outputPoint,
                                       const std::array<Map*, 3>& passagePoints)
    : gimmickNo(gimmickNo),
      name(std::move(name)),
      manager(manager),
      delayProvider(&delayProvider),
      entryPoint(entryPoint),
      outputPoint(outputPoint),
      passagePoints(passagePoints) {}

void MiningAreaElevator::setClip(IFVehicleClip* front, IFVehicleClip* back) {
    mcFront = front;
    mcBack = back;
    hasClip = true;
    if (mcFront) mcFront->gotoAndStop("init");
    if (mcBack) mcBack->gotoAndStop("opened");
}

void MiningAreaElevator::removeClip() {
    mcFront = nullptr;
    mcBack = nullptr;
    hasClip = false;
}

void MiningAreaElevator::playLoop() {
    switch (phase) {
        case PHASE_ENTRY:
            if (++entryWaitFrame > ENTRY_WAIT) {
                entryWaitFrame = 0;
                if (queue.count() > 0) goNextPhase();
            }
            break;
        case PHASE_WAITING: {
            bool busy = false;
            for (const Map* tile : passagePoints) busy = busy || (tile && tile->contains(FieldObject::SHEEP));
            if (!busy) goNextPhase();
            break;
        }
        case PHASE_OUTPUT:
            outputStep();
            break;
        default:
            break;
    }
}

void MiningAreaElevator::goNextPhase() {
    phase = phase >= PHASE_UP ? PHASE_ENTRY : phase + 1;
    // A clip step of a chain: skipped when no clips are attached as it fires.
    const auto play = [this](bool front, const char* label) {
        return [this, front, label] {
            IFVehicleClip* clip = front ? mcFront : mcBack;
            if (hasClip && clip) clip->gotoAndPlay(label);
        };
    };
    switch (phase) {
        case PHASE_ENTRY:
            if (entryPoint) entryPoint->remove(FieldObject::WALL);
            break;
        case PHASE_WAITING:
            if (entryPoint) entryPoint->add(FieldObject::WALL);
            break;
        case PHASE_DOWN:
        case PHASE_UP: {
            if (!delayProvider) break;
            const bool down = phase == PHASE_DOWN;
            auto first = std::make_shared<lib::delay::Delay>(40, down ? play(false, "close") : play(true, "up"));
            delayProvider->add(first->chain(25, down ? play(true, "down") : play(false, "open"))->chain(20, [this] {
                goNextPhase();
            }));
            break;
        }
        default:
            break;
    }
}

void MiningAreaElevator::outputStep() {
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
    if (queue.count() == 0) {
        outputInterval = FIRST_OUTPUT_INTERVAL;
        goNextPhase();
    }
}

bool MiningAreaElevator::entry(Sheep& sheep, bool) {
    sheep.locationNo = gimmickNo;
    queue.enqueue(manager.handleOf(sheep));
    entryWaitFrame = 0;
    if (queue.count() < SHEEP_MAX) return false;
    goNextPhase();
    return true;
}

void MiningAreaElevator::entered(Sheep& sheep, bool) {
    sheep.hide();
    sheep.stop();
    sheep.removeFromMap();
}

void MiningAreaElevator::remove(Sheep& sheep) {
    sheep.locationNo = Master::Master::NONE_LOCATION;
    queue.remove(manager.handleOf(sheep));
}

void MiningAreaElevator::dispose() {
    delayProvider = nullptr;
    removeClip();
    queue.removeAll();
    BaseClass::dispose();
}

}  // namespace tovinka::data
