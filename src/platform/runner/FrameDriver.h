#pragma once

#include <string>

#include "platform/render/Renderer.h"

namespace tovinka::platform {

class Stage;

// The work of one frame, the same in every backend: due timers, events that arrived between frames,
// then the stage's frame (clips, frame scripts, enter-frame listeners).
class FrameDriver {
public:
    // Drives the stage.
    explicit FrameDriver(Stage& stage) : stage_(stage) {}
    // Runs one frame.
    void runFrame();
    // Asks the app to end, as closing the window does, and runs the frame that delivers it (the exit save).
    void runExitFrame();
    // The frame period in milliseconds at the stage's rate (the nominal 30 fps while the rate is 0,
    // so timers and events still run while frames are off).
    double framePeriodMs() const;
    // The stage driven.
    Stage& stage() { return stage_; }
    // The renderer that draws the stage.
    Renderer& renderer() { return renderer_; }
    // Draws the current frame into a PNG file; false (with a log line) when it cannot be written.
    bool screenshot(const std::string& path);

private:
    Stage& stage_;
    Renderer renderer_;
};

}  // namespace tovinka::platform
