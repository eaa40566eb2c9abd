#pragma once

#include "data/Position.h"

namespace tovinka::data {

// An inclusive rectangle of cells.
class PositionRange {
public:
    PositionRange(Position topLeft, Position bottomRight) : topLeft(topLeft), bottomRight(bottomRight) {}

    bool isInRange(const Position& pos) const;
    // A uniformly drawn cell of the rectangle, both corners included; the row is drawn before the column.
    Position randomPosInRange() const;

    Position topLeft;
    Position bottomRight;
};

}  // namespace tovinka::data
