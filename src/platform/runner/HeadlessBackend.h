#pragma once

#include <cstdint>
#include <memory>

#include "platform/runner/Backend.h"
#include "platform/runner/FrameDriver.h"
#include "platform/runner/HttpWirePace.h"

namespace tovinka::platform {

// Runs frames as fast as they come on the virtual clock, which advances one frame period per frame;
// draws only when a screenshot is asked for. While an HTTP transfer is on the wire, frames are paced
// to wall time so that replies and time-outs meet as they would on a device.
class HeadlessBackend : public Backend {
public:
    // Drives the stage, pacing to `pace` while a transfer is on the wire; the clock must be in virtual mode.
    explicit HeadlessBackend(Stage& stage, std::unique_ptr<WirePace> pace = std::make_unique<HttpWirePace>());
    long long run(const RunLimits& limits, FrameHook hook) override;
    void closeApp() override { driver_.runExitFrame(); }
    bool screenshot(const std::string& path) override;

private:
    // Holds the frame back (waiting on the transfers' sockets) until the wall clock has caught up.
    void keepPaceWithTheNetwork(int64_t frameStartMs);

    FrameDriver driver_;
    std::unique_ptr<WirePace> pace_;
    bool paced_ = false;              // a transfer was on the wire after the last frame
    int64_t paceStartWallMs_ = 0;     // the pace's wall clock when pacing began
    int64_t paceStartVirtualMs_ = 0;  // the virtual clock when pacing began
};

}  // namespace tovinka::platform
