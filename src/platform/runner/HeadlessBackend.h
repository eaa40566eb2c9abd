#pragma once

#include "platform/runner/Backend.h"
#include "platform/runner/FrameDriver.h"

namespace tovinka::platform {

// Runs frames as fast as they come on the virtual clock, which advances one frame period per frame;
// draws only when a screenshot is asked for.
class HeadlessBackend : public Backend {
public:
    // Drives the stage; the clock must be in virtual mode.
    explicit HeadlessBackend(Stage& stage);
    long long run(const RunLimits& limits, FrameHook hook) override;
    bool screenshot(const std::string& path) override;

private:
    FrameDriver driver_;
};

}  // namespace tovinka::platform
