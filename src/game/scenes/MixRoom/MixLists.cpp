#include "scenes/MixRoom/MixLists.h"

#include <algorithm>

#include "data/Master/SheepMaster.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::MixRoom {

using data::Master::SheepMaster;
using platform::Log;

bool MixLists::removeLastOf(List& list, uint32_t kind) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->no != kind) continue;
        list.erase(std::next(it).base());
        return true;
    }
    return false;
}

void MixLists::dropUnknown(List& list, const char* name) {
    std::string dropped;
    std::erase_if(list, [&dropped](const data::SheepData& sheep) {
        if (sheep.no >= 1 && sheep.no <= SheepMaster::MAX_SHEEP_NO) return false;
        dropped += (dropped.empty() ? "" : ", ") + std::to_string(sheep.no);
        return true;
    });
    if (!dropped.empty()) Log::write(std::string("MixLists: ") + name + " entries of unknown kinds dropped: " + dropped);
}

void MixLists::dropUnknownKinds() {
    dropUnknown(cage, "cage");
    dropUnknown(machine, "machine");
    dropUnknown(ball, "ball");
}

void MixLists::applyEntryAllowance() {
    uint32_t allowance = MACHINE_LANES;
    const size_t cageKept = std::min<size_t>(cage.size(), allowance);
    const size_t cageOlder = cage.size() - cageKept;
    for (size_t i = 0; i < cageOlder; ++i) ball.emplace_back(cage[i].no, cage[i].isGrown);
    cage.erase(cage.begin(), cage.begin() + static_cast<std::ptrdiff_t>(cageOlder));
    allowance -= static_cast<uint32_t>(cageKept);

    const size_t machineKept = std::min<size_t>(machine.size(), allowance);
    const size_t machineOlder = machine.size() - machineKept;
    for (size_t i = 0; i < machineOlder; ++i) ball.emplace_back(machine[i].no, true);
    machine.erase(machine.begin(), machine.begin() + static_cast<std::ptrdiff_t>(machineOlder));
}

uint32_t MixLists::totalSheepCount() const {
    return static_cast<uint32_t>(ball.size() + machine.size() + cage.size());
}

uint32_t MixLists::topSheepNo() const {
    uint32_t top = 0;
    for (const List* list : {&cage, &machine, &ball}) {
        for (const auto& sheep : *list) top = std::max(top, sheep.no);
    }
    return top;
}

double MixLists::baseExp(const SheepMaster& master) const {
    double sum = 0;
    for (const auto& sheep : ball) sum += master.mixExp(sheep.no);
    for (const auto& sheep : machine) sum += master.mixExp(sheep.no);
    return sum;
}

uint32_t MixLists::returnSheep(uint32_t kind, uint32_t count, const std::function<bool(uint32_t)>& accept) {
    uint32_t returned = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!accept(kind)) {
            Log::write("MixLists: Failed to return sheep " + std::to_string(kind));
            continue;
        }
        ++returned;
        if (!removeLastOf(machine, kind)) removeLastOf(ball, kind);
    }
    return returned;
}

}  // namespace tovinka::scenes::MixRoom
