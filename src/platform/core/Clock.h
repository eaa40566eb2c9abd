#pragma once

#include <cstdint>

namespace tovinka::platform {

// The program's sense of time. Real mode follows the host; virtual mode (headless) only moves when
// the frame loop advances it, so runs are deterministic. The wall clock can be moved forward in both.
class Clock {
public:
    enum class Mode { Real, Virtual };

    // The one clock of the process.
    static Clock& instance();

    // Switches mode and restarts the monotonic count at 0.
    void reset(Mode mode);
    // The current mode.
    Mode mode() const { return mode_; }
    // Milliseconds since start (or the last reset), never decreasing.
    int64_t monotonicMs() const;
    // Milliseconds since the Unix epoch, including any moves made with moveWall.
    int64_t wallMs() const;
    // Virtual mode: advances the monotonic and wall clocks together. Ignored in real mode.
    void advance(int64_t ms);
    // Moves the wall clock only (time spent away); the monotonic clock stays.
    void moveWall(int64_t ms);
    // Sets the wall clock to an absolute epoch time (tests).
    void setWallMs(int64_t epochMs);

private:
    Mode mode_ = Mode::Real;
    int64_t realStartNs_ = 0;
    int64_t virtualMs_ = 0;
    int64_t wallOffsetMs_ = 0;
};

}  // namespace tovinka::platform
