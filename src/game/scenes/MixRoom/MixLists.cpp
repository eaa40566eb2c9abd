/*
 * Keeps the cage, machine and ball lists consistent by moving, dropping and counting their
 * entries. Every change goes straight into the SheepLists passed in, which must outlive this
 * object. No copy is held, so counts and sums always reflect the lists as they are.
 */
#include "scenes/MixRoom/MixLists.h"

#include <algorithm>

#include "data/Master/SheepMaster.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::MixRoom {

using data::Master::SheepMaster;
using platform::Log;

using Place = SheepLists::Place;

void MixLists::dropUnknown(Place place, const char* name) {
    std::string dropped;
    // The kinds are collected while the entries are being removed, so one log line can name them
    // all.
    lists.removeIf(place, [&dropped](const data::SheepData& sheep) {
        if (sheep.no >= 1 && sheep.no <= SheepMaster::MAX_SHEEP_NO) return false;
        dropped += (dropped.empty() ? "" : ", ") + std::to_string(sheep.no);
        return true;
    });
    if (!dropped.empty()) Log::write(std::string("MixLists: ") + name + " entries of unknown kinds dropped: " + dropped);
}

void MixLists::dropUnknownKinds() {
    dropUnknown(Place::Cage, "cage");
    dropUnknown(Place::MixMachine, "machine");
    dropUnknown(Place::MixBall, "ball");
}

// Example: 4 in the cage and 9 in the machine keep all 4, which leaves 6 lanes; the machine keeps
// 6 and its first 3 go to the ball. With 12 in the cage, 2 go to the ball, no lane is left and the
// whole machine follows.
void MixLists::applyEntryAllowance() {
    uint32_t allowance = MACHINE_LANES;
    const size_t cageKept = std::min<size_t>(lists.size(Place::Cage), allowance);
    for (const auto& older : lists.takeFirst(Place::Cage, lists.size(Place::Cage) - cageKept))
        lists.add(Place::MixBall, {older.no, older.isGrown});
    // Cannot wrap below zero, since cageKept is at most the allowance.
    allowance -= static_cast<uint32_t>(cageKept);

    const size_t machineKept = std::min<size_t>(lists.size(Place::MixMachine), allowance);
    for (const auto& older : lists.takeFirst(Place::MixMachine, lists.size(Place::MixMachine) - machineKept))
        lists.add(Place::MixBall, {older.no, true});
}

uint32_t MixLists::totalSheepCount() const {
    return static_cast<uint32_t>(lists.size(Place::MixBall) + lists.size(Place::MixMachine) +
                                 lists.size(Place::Cage));
}

uint32_t MixLists::topSheepNo() const {
    uint32_t top = 0;
    for (const Place place : {Place::Cage, Place::MixMachine, Place::MixBall}) {
        for (const auto& sheep : lists.records(place)) top = std::max(top, sheep.no);
    }
    return top;
}

double MixLists::baseExp(const SheepMaster& master) const {
    double sum = 0;
    for (const auto& sheep : lists.records(Place::MixBall)) sum += master.mixExp(sheep.no);
    for (const auto& sheep : lists.records(Place::MixMachine)) sum += master.mixExp(sheep.no);
    return sum;
}

uint32_t MixLists::returnSheep(uint32_t kind, uint32_t count, const std::function<bool(uint32_t)>& accept) {
    uint32_t returned = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Asked before anything is removed, so a refused sheep keeps its record; the loop still
        // offers the remaining ones.
        if (!accept(kind)) {
            Log::write("MixLists: Failed to return sheep " + std::to_string(kind));
            continue;
        }
        ++returned;
        // The ball is touched only when the machine holds no record of this kind.
        if (!lists.removeLastOf(Place::MixMachine, kind)) lists.removeLastOf(Place::MixBall, kind);
    }
    return returned;
}

}  // namespace tovinka::scenes::MixRoom
