#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/display/Point.h"

namespace tovinka::scenes::MixRoom {

// The arithmetic of the machine's floor: the swipe's factor and speed, the edge scan over the ball's
// probes, the effects that follow the speed and the pull of a mix.
class MixMotion {
public:
    static constexpr int PROBES = 40;
    static constexpr double MAX_SPEED = 40;
    static constexpr double RESTART_SPEED = 5;
    static constexpr double STOP_SPEED = 0.1;
    static constexpr double GLIDE_FACTOR = 0.9;
    static constexpr double LOCUS_MIN_OFFSET = 10;
    // The wind overlay's opacity at rest.
    static constexpr double WIND_REST = 0.15;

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

    // The spices' orbit factor by the ball's speed.
    static double rollFactor(double speed);
    // Whether the roll sound is due after that many counted fast frames at that speed.
    static bool rollSoundDue(uint32_t frames, double speed);
    // The wind overlay's opacity one frame on.
    static double windAlpha(double alpha, double speed);

    // Where an object stands and how it is turned.
    struct Pose {
        double x = 0;
        double y = 0;
        double rotation = 0;
    };
    // One frame of the mix's pull towards the machine's centre.
    static Pose pullStep(Pose pose);
};

}  // namespace tovinka::scenes::MixRoom
