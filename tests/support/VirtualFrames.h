#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/runner/FrameDriver.h"

namespace tovinka::testing {

// Display frames of the headless backend, one at a time: the virtual clock moves the frame's period
// first, in whole milliseconds, and the fractions carry over so that 30 frames make exactly 1000 ms.
class VirtualFrames {
public:
    void run(platform::FrameDriver& driver, double periods = 1) {
        carryMs_ += driver.framePeriodMs() * periods;
        const auto step = static_cast<int64_t>(std::floor(carryMs_));
        carryMs_ -= static_cast<double>(step);
        platform::Clock::instance().advance(step);
        driver.runFrame();
    }

private:
    double carryMs_ = 0;
};

}  // namespace tovinka::testing
