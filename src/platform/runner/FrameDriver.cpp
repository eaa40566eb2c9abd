#include "platform/runner/FrameDriver.h"

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"

namespace tovinka::platform {

void FrameDriver::runFrame() {
    EventQueue::instance().drain();
    TimerQueue::instance().runDue(Clock::instance().monotonicMs());
    stage_.tickFrame();
}

double FrameDriver::framePeriodMs() const {
    double fps = stage_.frameRate();
    return 1000.0 / (fps > 0 ? fps : 30.0);
}

}  // namespace tovinka::platform
