#include "platform/runner/HeadlessBackend.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/display/Stage.h"

namespace tovinka::platform {

HeadlessBackend::HeadlessBackend(Stage& stage) : driver_(stage) {}

long long HeadlessBackend::run(const RunLimits& limits, FrameHook hook) {
    Clock& clock = Clock::instance();
    long long frames = 0;
    double elapsedMs = 0;
    double carriedMs = 0;
    while (true) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && elapsedMs >= *limits.seconds * 1000.0 - 1e-6) break;
        if (hook && !hook()) break;
        driver_.runFrame();
        ++frames;
        // Whole milliseconds on the clock; the fractions add up so 30 frames make exactly 1000 ms.
        double period = driver_.framePeriodMs();
        carriedMs += period;
        double whole = std::floor(carriedMs + 1e-9);
        carriedMs -= whole;
        clock.advance(static_cast<int64_t>(whole));
        elapsedMs += period;
    }
    return frames;
}

bool HeadlessBackend::screenshot(const std::string& path) {
    return driver_.screenshot(path);
}

}  // namespace tovinka::platform
