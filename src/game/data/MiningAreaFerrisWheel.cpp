/*
 * Moves an unlimited queue of sheep through entry, rolling, output and waiting. playLoop handles
 * entry and output frame by frame, while rolling and waiting are timed by delays that call
 * goNextPhase. Sheep may join in any phase and output takes from the same queue, so one that
 * arrives while the wheel turns can leave on that turn.
 */
#include "data/MiningAreaFerrisWheel.h"

#include <memory>
#include <utility>

#include "data/IFVehicleClip.h"
#include "lib/delay/Delay.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::data {
namespace {

constexpr uint32_t WAITING_TICKS = 40;

}  // namespace

MiningAreaFerrisWheel::MiningAreaFerrisWheel(FieldManager& manager, lib::delay::DelayProvider& delayProvider,
                                             uint32_t gimmickNo, std::string name, Map* outputPoint)
    : MiningAreaVehicle(manager, delayProvider, gimmickNo, std::move(name), outputPoint, "closed") {}

void MiningAreaFerrisWheel::playLoop() {
    if (phase == PHASE_ENTRY) {
        if (entryWaitIsOver()) goNextPhase();
        return;
    }
    if (phase != PHASE_OUTPUT || !putOutNext()) return;
    ++outputCount;
    // With 7 riders, five leave, the wheel rolls again, two leave and the waiting phase follows.
    // Exactly five riders end in the second branch, as the queue is then empty.
    if (outputCount >= OUTPUT_PER_TURN && queue.count() > 0) {
        outputInterval = NEXT_OUTPUT_INTERVAL;
        goNextPhase(PHASE_ROLLING);
    } else if (queue.count() == 0) {
        outputInterval = NEXT_OUTPUT_INTERVAL;
        goNextPhase();
    }
}

void MiningAreaFerrisWheel::roll() {
    if (!hasClip) return;
    if (mcFront) mcFront->gotoAndPlay("roll" + std::to_string(rollIndex));
    // Each turn calls this twice: the first plays "roll0" and "roll1", the next "roll2" and
    // "roll0". Without a clip the index stands still.
    rollIndex = (rollIndex + 1) % 3;
}

void MiningAreaFerrisWheel::goNextPhase(uint32_t newPhase) {
    phase = newPhase != 0 ? newPhase : (phase >= PHASE_WAITING ? PHASE_ENTRY : phase + 1);
    if (phase == PHASE_OUTPUT) outputCount = 0;
    if (!delayProvider) return;
    if (phase == PHASE_ROLLING) {
        lib::delay::DelayProvider& delays = *delayProvider;
        auto link = delays.chainLink(nullptr, 60, [this] {
            // The back clip starts at "closed", so the first turn has nothing to close.
            if (hasClip && mcBack && mcBack->currentLabel() == "opened") mcBack->gotoAndPlay("close");
        });
        link = delays.chainLink(link, 25, [this] { roll(); });
        link = delays.chainLink(link, 20, [this] { roll(); });
        link = delays.chainLink(link, 10, [this] {
            if (queue.count() > 0) playClip(false, "open");
        });
        link = delays.chainLink(link, 25, [this] { goNextPhase(); });
        delays.add(link);
    } else if (phase == PHASE_WAITING) {
        delayProvider->newDelay(WAITING_TICKS, [this] { goNextPhase(); });
    }
}

bool MiningAreaFerrisWheel::entry(Sheep& sheep, bool) {
    enqueue(sheep);
    return false;
}

}  // namespace tovinka::data
