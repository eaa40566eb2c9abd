/*
 * Holds the arithmetic of the mixing scene's movement: speed, edge contact, rolling sound, wind
 * and pull. The functions keep no state; each takes the present values and returns the next one,
 * so the caller stores them and sets the pace by how often it calls.
 */
#include "scenes/MixRoom/MixMotion.h"

#include <algorithm>
#include <cmath>

namespace tovinka::scenes::MixRoom {

namespace {

constexpr double SPICE_FAST = 10;
constexpr double SPICE_FASTER = 30;
constexpr double ROLL_SOUND_FAST = 20;
constexpr uint32_t ROLL_SOUND_FAST_FRAMES = 10;
constexpr uint32_t ROLL_SOUND_SLOW_FRAMES = 20;
constexpr double WIND_SPEED = 30;
constexpr double WIND_UP = 0.02;
constexpr double WIND_DOWN = 0.025;
constexpr double PULL_STEP = 10;
constexpr double PULL_LEFT_OF = 295;
constexpr double PULL_RIGHT_OF = 285;
constexpr double PULL_UP_OF = 175;
constexpr double PULL_DOWN_OF = 165;
constexpr double PULL_TURN = 20;
constexpr double PULL_SPIN = 15;

}  // namespace

double MixMotion::calcAcceleration(platform::Point p1, platform::Point p2) {
    const double d = std::hypot(p1.x - p2.x, p1.y - p2.y);
    // Bounds are exclusive, so a distance of exactly 100 gives 1.6. At 1 or less the factor drops
    // below 1 and the speed shrinks.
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

// Treats the probes as a ring and the outside ones as a single run; start and end are the inside
// probes on either side of it. With only probes 3 to 5 outside in a ring of more than six, start
// is 2, end is 6 and reference is 2 + 3 / 2 = 3.
std::optional<MixMotion::Arc> MixMotion::edgeScan(const std::array<bool, PROBES>& outside) {
    const int n = static_cast<int>(std::count(outside.begin(), outside.end(), true));
    // The scans below have no bound of their own in places and need at least one probe of each
    // sort to stop.
    if (n == 0 || n == PROBES) return std::nullopt;
    Arc arc;
    arc.outside = n;
    if (!outside[0]) {
        int firstOut = 0;
        while (!outside[firstOut]) ++firstOut;
        arc.start = firstOut - 1;
        int nextIn = firstOut;
        while (nextIn < PROBES && outside[nextIn]) ++nextIn;
        // A run that reaches the last probe ends at probe 0, which is inside in this branch.
        arc.end = nextIn < PROBES ? nextIn : 0;
    } else {
        // Probe 0 is outside, so the run may wrap: search backwards from the last probe for its
        // start and forwards from 0 for its end.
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

double MixMotion::rollFactor(double speed) {
    if (speed > SPICE_FASTER) return 3;
    if (speed > SPICE_FAST) return 2;
    return 1;
}

bool MixMotion::rollSoundDue(uint32_t frames, double speed) {
    // At speeds above 20 the sound is due from frame 11, otherwise from frame 21.
    return (frames > ROLL_SOUND_FAST_FRAMES && speed > ROLL_SOUND_FAST) || frames > ROLL_SOUND_SLOW_FRAMES;
}

double MixMotion::windAlpha(double alpha, double speed) {
    if (speed > WIND_SPEED) return std::min(1.0, alpha + WIND_UP);
    // Falls until it is at or under WIND_REST, so it may settle up to one step below it.
    return alpha > WIND_REST ? alpha - WIND_DOWN : alpha;
}

// The rest bands, 285 to 295 and 165 to 175, are as wide as one step, so a step cannot jump across
// and swing back: x 300 goes to 290 and stays. Rotation depends on x alone, turning with the
// movement and then spinning on the spot.
MixMotion::Pose MixMotion::pullStep(Pose pose) {
    if (pose.x > PULL_LEFT_OF) {
        pose.x -= PULL_STEP;
        pose.rotation -= PULL_TURN;
    } else if (pose.x < PULL_RIGHT_OF) {
        pose.x += PULL_STEP;
        pose.rotation += PULL_TURN;
    } else {
        pose.rotation += PULL_SPIN;
    }
    if (pose.y > PULL_UP_OF) {
        pose.y -= PULL_STEP;
    } else if (pose.y < PULL_DOWN_OF) {
        pose.y += PULL_STEP;
    }
    return pose;
}

}  // namespace tovinka::scenes::MixRoom
