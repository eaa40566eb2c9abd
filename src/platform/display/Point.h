#pragma once

namespace tovinka::platform {

// A position or offset in some coordinate space.
struct Point {
    double x = 0;  // horizontal coordinate
    double y = 0;  // vertical coordinate
};

}  // namespace tovinka::platform
