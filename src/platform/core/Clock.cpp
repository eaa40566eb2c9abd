/*
 * Derives a monotonic count and a wall time on request, from the host's clocks in real mode and
 * from virtualMs_ in virtual mode. The mode also decides what wallOffsetMs_ means: a full epoch
 * base when virtual, a correction added to host time when real.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace tovinka::platform {
namespace {

int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t hostWallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Clock& Clock::instance() {
    static Clock clock;
    static bool started = false;
    // Only the first call resets, so the count starts at 0 then.
    if (!started) {
        started = true;
        clock.reset(Mode::Real);
    }
    return clock;
}

void Clock::reset(Mode mode) {
    mode_ = mode;
    realStartNs_ = steadyNs();
    virtualMs_ = 0;
    // A virtual wall clock starts at the host's time and then moves only with the frames.
    wallOffsetMs_ = mode == Mode::Virtual ? hostWallMs() : 0;
}

int64_t Clock::monotonicMs() const {
    if (mode_ == Mode::Virtual) return virtualMs_;
    return (steadyNs() - realStartNs_) / 1000000;
}

int64_t Clock::wallMs() const {
    if (mode_ == Mode::Virtual) return wallOffsetMs_ + virtualMs_;
    return hostWallMs() + wallOffsetMs_;
}

void Clock::advance(int64_t ms) {
    if (mode_ == Mode::Virtual && ms > 0) virtualMs_ += ms;
}

void Clock::moveWall(int64_t ms) {
    wallOffsetMs_ += ms;
}

void Clock::setWallMs(int64_t epochMs) {
    // With virtualMs_ at 500, setting 2000 stores 1500, and wallMs() adds the 500 back.
    wallOffsetMs_ = mode_ == Mode::Virtual ? epochMs - virtualMs_ : epochMs - hostWallMs();
}

}  // namespace tovinka::platform
