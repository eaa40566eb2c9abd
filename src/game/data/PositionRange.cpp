/*
 * Tests and draws cells of a rectangle; topLeft must not lie below or right of bottomRight, or
 * isInRange accepts no cell.
 */
#include "data/PositionRange.h"

#include <cstdlib>

#include "utilities/RandomUtils.h"

namespace tovinka::data {

bool PositionRange::isInRange(const Position& pos) const {
    return topLeft.v <= pos.v && pos.v <= bottomRight.v && topLeft.h <= pos.h && pos.h <= bottomRight.h;
}

Position PositionRange::randomPosInRange() const {
    // Rows 3 to 5 draw an offset of 0 to 2.
    const int32_t a = utilities::RandomUtils::range(0, std::abs(bottomRight.v - topLeft.v));
    const int32_t b = utilities::RandomUtils::range(0, std::abs(bottomRight.h - topLeft.h));
    return {topLeft.v + a, topLeft.h + b};
}

}  // namespace tovinka::data
