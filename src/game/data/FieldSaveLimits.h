#pragma once

#include <cstddef>

#include "data/FarmCapacity.h"
#include "data/FieldMapData.h"

namespace tovinka::data {

// How many of the field's saved sheep and token records a save may bring. Far above what any farm
// holds, so they only ever cut a damaged or hand-made save down to a size that starts quickly.
class FieldSaveLimits {
public:
    // Ten times the farm's capacity with every pasture at its top level.
    static constexpr size_t MAX_SHEEP_RECORDS = 10 * FarmCapacity::FARM_SHEEP;
    // Twice the field grid's cells: more than a token on every cell, pooled ones included.
    static constexpr size_t MAX_WOOL_RECORDS =
        2 * static_cast<size_t>(FieldMapData::MAP_ROWS) * static_cast<size_t>(FieldMapData::MAP_COLUMNS);
};

}  // namespace tovinka::data
