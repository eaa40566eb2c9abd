#pragma once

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
    // The frame period in milliseconds at the stage's rate (the nominal 30 fps while the rate is 0,
    // so timers and events still run while frames are off).
    double framePeriodMs() const;
    // The stage driven.
    Stage& stage() { return stage_; }

private:
    Stage& stage_;
};

}  // namespace tovinka::platform
