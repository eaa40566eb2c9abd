#pragma once

#include <algorithm>

#include "platform/display/Point.h"

namespace tovinka::platform {

// An axis-aligned rectangle; width or height zero or less means empty.
struct Rect {
    double x = 0;       // left edge
    double y = 0;       // top edge
    double width = 0;   // extent to the right
    double height = 0;  // extent downwards

    // Whether the rectangle covers no area.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Right edge.
    double right() const { return x + width; }
    // Bottom edge.
    double bottom() const { return y + height; }
    // Whether the point lies inside (left and top edges included, right and bottom excluded).
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    // The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    // The overlap of both, empty when they do not meet.
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // Exact equality of all four values.
    bool operator==(const Rect&) const = default;
};

}  // namespace tovinka::platform
