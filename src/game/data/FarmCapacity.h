#pragma once

#include <cstddef>

namespace tovinka::data {

// How much the top farm holds: the numbers the field's lists and queues take their room for when they
// are made, so that a full farm running steadily takes no allocation.
class FarmCapacity {
public:
    static constexpr size_t PASTURES = 5;
    // The sheep of one pasture at its top level.
    static constexpr size_t PASTURE_SHEEP = 50;
    static constexpr size_t FARM_SHEEP = PASTURES * PASTURE_SHEEP;
    // Twice the farm's sheep: a full farm's token pool levels off below it, since sold tokens come back
    // to the pool.
    static constexpr size_t TOKENS = 2 * FARM_SHEEP;
};

}  // namespace tovinka::data
