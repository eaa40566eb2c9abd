#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tovinka::platform {

class Stage;
class Renderer;

// How a run ends.
struct RunLimits {
    std::optional<long long> frames;  // stop after this many frames
    std::optional<double> seconds;    // stop after this much game time
};

// Drives frames: input, events between frames, timers, the stage's frame, drawing.
class Backend {
public:
    virtual ~Backend() = default;
    // Called once per frame before the stage's frame (the script runner); return false to end the run.
    using FrameHook = std::function<bool()>;
    // Runs until the limits are reached, the hook ends the run or the app exits; returns the frame count.
    virtual long long run(const RunLimits& limits, FrameHook hook) = 0;
    // Ends the app after a run that stopped without the exit notification (a limit, the script's end):
    // the app hears it, and saves, as when its window closes.
    virtual void closeApp() = 0;
    // Draws the current frame into a PNG file; false when it cannot be written.
    virtual bool screenshot(const std::string& path) = 0;
};

}  // namespace tovinka::platform
