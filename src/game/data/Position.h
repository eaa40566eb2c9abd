#pragma once

#include <cstdint>

namespace tovinka::data {

// A cell of the field grid: row v (0 at the top) and column h (0 at the left).
class Position {
public:
    constexpr Position(int32_t v = 0, int32_t h = 0) : v(v), h(h) {}

    // The neighbouring positions; no bound test (the grid's wall ring keeps movers inside).
    constexpr Position up() const { return {v - 1, h}; }
    constexpr Position down() const { return {v + 1, h}; }
    constexpr Position left() const { return {v, h - 1}; }
    constexpr Position right() const { return {v, h + 1}; }
    constexpr bool equal(const Position& pos) const { return v == pos.v && h == pos.h; }

    int32_t v;
    int32_t h;
};

}  // namespace tovinka::data
