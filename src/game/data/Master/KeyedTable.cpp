/*
 * Turns a grid of cells into one map per facility column, keyed by level, and answers lookups from
 * it. The first row supplies the facility numbers and each later row supplies one level.
 */
#include "data/Master/KeyedTable.h"

#include <limits>

#include "data/Master/MasterCell.h"
#include "data/Master/MasterTable.h"

namespace tovinka::data::Master {

// With a key row of "", "31", "32" and a row "2", "1.5", "1.8", columns_["31"][2] becomes "1.5".
// Repeated levels or facility numbers overwrite earlier cells.
KeyedTable::KeyedTable(const MasterTable& table) {
    const auto& rows = table.rows();
    if (rows.empty()) return;
    const auto& keyRow = rows.front();
    std::vector<std::unordered_map<int32_t, std::string>*> columnTables;
    for (size_t c = 1; c < keyRow.size(); ++c) {
        // Pointers to unordered_map elements survive rehashing, so they stay good while more
        // columns are added. Key column c sits at index c - 1.
        columnTables.push_back(&columns_[keyRow[c]]);
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty()) continue;
        // This only logs; a level that is no number is then stored as level 0.
        table.checkNumber(r, 0);
        const int32_t level = MasterCell::toInt(row[0]);
        if (row.size() > keyRow.size()) {
            table.warn(r, keyRow.size(), "the row is longer than the key row; the extra cells are ignored");
        }
        const size_t cells = std::min(row.size(), keyRow.size());
        for (size_t c = 1; c < cells; ++c) {
            table.checkNumber(r, c);
            (*columnTables[c - 1])[level] = row[c];
        }
    }
}

bool KeyedTable::hasFacility(uint32_t facilityNo) const {
    return columns_.count(std::to_string(facilityNo)) > 0;
}

double KeyedTable::value(uint32_t facilityNo, int32_t level) const {
    const auto column = columns_.find(std::to_string(facilityNo));
    if (column == columns_.end()) return std::numeric_limits<double>::quiet_NaN();
    const auto cell = column->second.find(level);
    if (cell == column->second.end()) return std::numeric_limits<double>::quiet_NaN();
    return MasterCell::toDouble(cell->second);
}

}  // namespace tovinka::data::Master
