#include "platform/runner/HeadlessBackend.h"

#include <cmath>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/display/Stage.h"

namespace tovinka::platform {

HeadlessBackend::HeadlessBackend(Stage& stage, std::unique_ptr<WirePace> pace)
    : driver_(stage), pace_(std::move(pace)) {}

long long HeadlessBackend::run(const RunLimits& limits, FrameHook hook) {
    Clock& clock = Clock::instance();
    long long frames = 0;
    double elapsedMs = 0;
    double carriedMs = 0;
    while (true) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && elapsedMs >= *limits.seconds * 1000.0 - 1e-6) break;
        if (hook && !hook()) break;
        const int64_t frameStartMs = clock.monotonicMs();
        driver_.runFrame();
        ++frames;
        // Whole milliseconds on the clock; the fractions add up so 30 frames make exactly 1000 ms.
        double period = driver_.framePeriodMs();
        carriedMs += period;
        double whole = std::floor(carriedMs + 1e-9);
        carriedMs -= whole;
        clock.advance(static_cast<int64_t>(whole));
        elapsedMs += period;
        keepPaceWithTheNetwork(frameStartMs);
    }
    return frames;
}

void HeadlessBackend::keepPaceWithTheNetwork(int64_t frameStartMs) {
    if (!pace_->transferring()) {
        paced_ = false;
        return;
    }
    // A peer answers in wall time: the virtual clock may not run ahead of it, or every time-out
    // would pass before any reply could arrive.
    const int64_t virtualNow = Clock::instance().monotonicMs();
    if (!paced_) {
        paced_ = true;
        paceStartWallMs_ = pace_->wallMs();
        // The transfer began during the frame just run, at that frame's time.
        paceStartVirtualMs_ = frameStartMs;
    }
    while (pace_->transferring()) {
        const int64_t ahead = (virtualNow - paceStartVirtualMs_) - (pace_->wallMs() - paceStartWallMs_);
        if (ahead <= 0) break;
        pace_->waitForActivity(ahead);
    }
}

bool HeadlessBackend::screenshot(const std::string& path) {
    return driver_.screenshot(path);
}

}  // namespace tovinka::platform
