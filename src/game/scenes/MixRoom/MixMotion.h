#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/display/Point.h"

namespace tovinka::scenes::MixRoom {

// The arithmetic of the machine's floor: the swipe's factor and speed and the edge scan over the
// ball's probes.
class MixMotion {
public:
    static constexpr int PROBES = 40;
    static constexpr double MAX_SPEED = 40;
    static constexpr double RESTART_SPEED = 5;
    static constexpr double STOP_SPEED = 0.1;
    static constexpr double GLIDE_FACTOR = 0.9;
    static constexpr double LOCUS_MIN_OFFSET = 10;

    // The factor of a move by the distance between the two points.
    static double calcAcceleration(platform::Point p1, platform::Point p2);
    // speed × acceleration, capped at 40.
    static double calcSpeed(double speed, double acceleration);

    // The outside arc of the ball's edge: bounded by two inside probes, with the probe the push is
    // measured from.
    struct Arc {
        int start = 0;
        int end = 0;
        int outside = 0;
        int reference = 0;
    };
    // None when every probe is inside or every probe is outside (see allOutside). The reference is
    // counted from the arc's start on every side of the area, so the push always points inward.
    static std::optional<Arc> edgeScan(const std::array<bool, PROBES>& outside);
    static bool allOutside(const std::array<bool, PROBES>& outside);
};

}  // namespace tovinka::scenes::MixRoom
