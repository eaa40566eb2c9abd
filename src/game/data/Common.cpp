/*
 * Tallies sheep by kind number and returns the pairs sorted for display. Both conversions feed one
 * file-local counter and then sort its result, in opposite directions.
 */
#include "data/Common.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace tovinka::data {

namespace {

// Searches linearly, so each kind has one entry and the sorts below never meet equal keys. The
// numbers 3, 5, 3 give (3, 2) and (5, 1).
void count(std::vector<Common::KindCount>& counts, uint32_t no) {
    for (auto& entry : counts) {
        if (entry.first == no) {
            ++entry.second;
            return;
        }
    }
    counts.emplace_back(no, 1);
}

}  // namespace

std::vector<Common::KindCount> Common::convertSheepDataListToLevelCountList(
    const std::vector<SheepData>& sheepData) {
    std::vector<KindCount> counts;
    for (const auto& sheep : sheepData) count(counts, sheep.no);
    // Until this sort the pairs stand in the order the kinds were first seen.
    std::sort(counts.begin(), counts.end(),
              [](const KindCount& a, const KindCount& b) { return a.first > b.first; });
    return counts;
}

std::vector<Common::KindCount> Common::convertSheepNoListToCountList(
    const std::vector<uint32_t>& sheepNoList) {
    std::vector<KindCount> counts;
    for (uint32_t no : sheepNoList) count(counts, no);
    std::sort(counts.begin(), counts.end(),
              [](const KindCount& a, const KindCount& b) { return a.first < b.first; });
    // Logged after the sort, so the log shows the same order as the returned list; an empty list
    // still writes both rulers.
    platform::Log::write("--------------------");
    for (const auto& [no, n] : counts) {
        platform::Log::write("level:" + std::to_string(no) + ", count:" + std::to_string(n));
    }
    platform::Log::write("--------------------");
    return counts;
}

}  // namespace tovinka::data
