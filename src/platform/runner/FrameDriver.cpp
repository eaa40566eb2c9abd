/*
 * Runs a frame as a fixed sequence on the shared lifecycle, timer and event singletons before
 * ticking the stage, and draws only when a screenshot is asked for.
 */
#include "platform/runner/FrameDriver.h"

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/lifecycle/Lifecycle.h"

namespace tovinka::platform {

void FrameDriver::runFrame() {
    Lifecycle::instance().pollTerminationSignal();
    // Timers first: what they post (an HTTP time-out, say) is then delivered in the same frame.
    TimerQueue::instance().runDue(Clock::instance().monotonicMs());
    EventQueue::instance().drain();
    stage_.tickFrame();
}

void FrameDriver::runExitFrame() {
    Lifecycle::instance().requestExit();
    runFrame();
}

double FrameDriver::framePeriodMs() const {
    double fps = stage_.frameRate();
    // A rate of 60 gives about 16.7 ms; zero or a negative rate gives about 33.3 ms, which also
    // avoids dividing by zero.
    return 1000.0 / (fps > 0 ? fps : 30.0);
}

bool FrameDriver::screenshot(const std::string& path) {
    // Rendering comes first so that the PNG shows the stage as it is now.
    renderer_.render(stage_);
    if (!renderer_.writePng(path)) {
        Log::warning("[Runner] cannot write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace tovinka::platform
