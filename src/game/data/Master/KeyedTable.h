#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovinka::data::Master {

class MasterTable;

// A facility-by-level table of "FactoryRate.csv", "UnlockPrice.csv" and "GradeUp.csv": a key row of
// facility numbers, then one row per level. Values stay text and are read as reals on every lookup.
class KeyedTable {
public:
    // Builds from a file read with its one header record dropped.
    explicit KeyedTable(const MasterTable& table);

    // Whether the key row names that facility.
    bool hasFacility(uint32_t facilityNo) const;
    // The facility's value at that level: 0 for an empty cell, NaN when the level has no cell or the
    // facility has no column.
    double value(uint32_t facilityNo, int32_t level) const;

private:
    std::unordered_map<std::string, std::unordered_map<int32_t, std::string>> columns_;
};

}  // namespace tovinka::data::Master
