#include "platform/runner/HeadlessBackend.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"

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
    HttpClient& http = HttpClient::instance();
    if (!http.isTransferring()) {
        paced_ = false;
        return;
    }
    // A peer answers in wall time: the virtual clock may not run ahead of it, or every time-out
    // would pass before any reply could arrive.
    const int64_t virtualNow = Clock::instance().monotonicMs();
    if (!paced_) {
        paced_ = true;
        paceStart_ = std::chrono::steady_clock::now();
        // The transfer began during the frame just run, at that frame's time.
        paceStartVirtualMs_ = frameStartMs;
    }
    while (http.isTransferring()) {
        const auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - paceStart_)
                                .count();
        const int64_t ahead = (virtualNow - paceStartVirtualMs_) - wallMs;
        if (ahead <= 0) break;
        http.waitForActivity(ahead);
    }
}

bool HeadlessBackend::screenshot(const std::string& path) {
    return driver_.screenshot(path);
}

}  // namespace tovinka::platform
