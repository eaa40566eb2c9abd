#pragma once

#include <algorithm>
#include <cmath>

namespace tovinka {

// The game clock: the second of the current game day and the seconds counted over all play. It counts
// timer ticks, not wall time, so it stands still while the game is suspended.
class GameClock {
    friend class ProSavedKeys;

public:
    static constexpr double SEC_PER_DAY = 300;

    double elapsedSec() const { return elapsedSec_; }
    double totalElapsedSec() const { return totalElapsedSec_; }
    // (totalElapsedSec) in days of 24 hours, for the balance log; it already holds today's seconds.
    double totalElapsedDay() const { return totalElapsedSec_ / (24 * 60 * 60); }

    // One tick; the day's second wraps to 0 once it passes a game day.
    void tick() {
        elapsedSec_ += 1;
        totalElapsedSec_ += 1;
        if (elapsedSec_ > SEC_PER_DAY) elapsedSec_ = 0;
    }
    // Counts seconds skipped by the developer tools into the total.
    void skip(double sec) {
        if (std::isfinite(sec) && sec > 0) totalElapsedSec_ += sec;
    }
    // The second of the day, within a game day (a staged sky); not a number changes nothing.
    void setElapsedSec(double sec) {
        if (std::isfinite(sec)) elapsedSec_ = std::clamp(sec, 0.0, SEC_PER_DAY);
    }

private:
    double elapsedSec_ = 0;
    double totalElapsedSec_ = 0;
};

}  // namespace tovinka
