/*
 * Runs a pulley cage through a cycle of five phases. playLoop polls the phases that depend on
 * sheep, namely entry, waiting and output, while going down and coming up advance through chained
 * delays. Both ways lead to goNextPhase, which sets the phase and starts its work. Riders come in
 * through entry and leave through the base class's putOutNext.
 */
#include "data/MiningAreaElevator.h"

#include <memory>
#include <utility>

#include "data/FieldObject.h"
#include "data/Map.h"
#include "lib/delay/Delay.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::data {

MiningAreaElevator::MiningAreaElevator(FieldManager& manager, lib::delay::DelayProvider& delayProvider,
                                       uint32_t gimmickNo, std::string name, Map* entryPoint, Map* outputPoint,
                                       const std::array<Map*, 3>& passagePoints)
    : MiningAreaVehicle(manager, delayProvider, gimmickNo, std::move(name), outputPoint, "opened"),
      entryPoint(entryPoint),
      passagePoints(passagePoints) {}

void MiningAreaElevator::playLoop() {
    switch (phase) {
        case PHASE_ENTRY:
            if (entryWaitIsOver()) goNextPhase();
            break;
        case PHASE_WAITING: {
            bool busy = false;
            // The cage goes down only when none of its passage cells holds a sheep, so riders
            // still on their way in are waited for. A null cell counts as free.
            for (const Map* tile : passagePoints) busy = busy || (tile && tile->contains(FieldObject::SHEEP));
            if (!busy) goNextPhase();
            break;
        }
        case PHASE_OUTPUT:
            if (putOutNext() && queue.count() == 0) {
                // Replaces the interval that putOutNext has just set, so it applies to the first
                // rider of the next trip.
                outputInterval = NEXT_OUTPUT_INTERVAL;
                goNextPhase();
            }
            break;
        default:
            break;
    }
}

void MiningAreaElevator::goNextPhase() {
    phase = phase >= PHASE_UP ? PHASE_ENTRY : phase + 1;
    switch (phase) {
        case PHASE_ENTRY:
            if (entryPoint) entryPoint->remove(FieldObject::WALL);
            break;
        case PHASE_WAITING:
            if (entryPoint) entryPoint->add(FieldObject::WALL);
            break;
        case PHASE_DOWN:
        case PHASE_UP: {
            // After dispose there is no provider, and the cycle stays in this phase.
            if (!delayProvider) break;
            const bool down = phase == PHASE_DOWN;
            // Down: the back clip closes, the front one goes down; up: the front one comes up, the back
            // one opens.
            auto link = delayProvider->chainLink(nullptr, 40, [this, down] { playClip(!down, down ? "close" : "up"); });
            link = delayProvider->chainLink(link, 25, [this, down] { playClip(down, down ? "down" : "open"); });
            link = delayProvider->chainLink(link, 20, [this] { goNextPhase(); });
            delayProvider->add(link);
            break;
        }
        default:
            break;
    }
}

bool MiningAreaElevator::entry(Sheep& sheep, bool) {
    enqueue(sheep);
    // Each arrival restarts the count, so the entry phase ends on the 61st count without a new
    // rider, or at once with the fifth.
    entryWaitFrame = 0;
    if (queue.count() < SHEEP_MAX) return false;
    goNextPhase();
    return true;
}

}  // namespace tovinka::data
