#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/SheepData.h"

namespace tovinka::data {

// Counting sheep lists by kind for the result and list screens.
class Common {
public:
    using KindCount = std::pair<uint32_t, uint32_t>;  // kind number, count

    // Highest kind first (the mix result's list of used sheep).
    static std::vector<KindCount> convertSheepDataListToLevelCountList(
        const std::vector<SheepData>& sheepData);
    // Lowest kind first (the capture tally); also logs each pair.
    static std::vector<KindCount> convertSheepNoListToCountList(const std::vector<uint32_t>& sheepNoList);
};

}  // namespace tovinka::data
