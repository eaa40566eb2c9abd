#include "scenes/MixRoom/MixMotion.h"

#include <algorithm>
#include <cmath>

namespace tovinka::scenes::MixRoom {

double MixMotion::calcAcceleration(platform::Point p1, platform::Point p2) {
    const double d = std::hypot(p1.x - p2.x, p1.y - p2.y);
    if (d > 100) return 2;
    if (d > 50) return 1.6;
    if (d > 10) return 1.4;
    if (d > 1) return 1.2;
    return 0.9;
}

double MixMotion::calcSpeed(double speed, double acceleration) {
    return std::min(speed * acceleration, MAX_SPEED);
}

bool MixMotion::allOutside(const std::array<bool, PROBES>& outside) {
    return std::all_of(outside.begin(), outside.end(), [](bool out) { return out; });
}

std::optional<MixMotion::Arc> MixMotion::edgeScan(const std::array<bool, PROBES>& outside) {
    const int n = static_cast<int>(std::count(outside.begin(), outside.end(), true));
    if (n == 0 || n == PROBES) return std::nullopt;
    Arc arc;
    arc.outside = n;
    if (!outside[0]) {
        int firstOut = 0;
        while (!outside[firstOut]) ++firstOut;
        arc.start = firstOut - 1;
        int nextIn = firstOut;
        while (nextIn < PROBES && outside[nextIn]) ++nextIn;
        arc.end = nextIn < PROBES ? nextIn : 0;
    } else {
        int lastIn = PROBES - 1;
        while (outside[lastIn]) --lastIn;
        int firstIn = 0;
        while (outside[firstIn]) ++firstIn;
        arc.start = lastIn;
        arc.end = firstIn;
    }
    arc.reference = (arc.start + n / 2) % PROBES;
    return arc;
}

}  // namespace tovinka::scenes::MixRoom
