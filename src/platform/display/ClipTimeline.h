#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovinka::platform {

class DisplayObject;

// A frame label: a name on a frame (frames count from 1).
struct FrameLabel {
    int frame = 1;     // the labelled frame
    std::string name;  // the label
};

// One built-in action run when a clip enters a frame.
struct FrameAction {
    enum class Kind {
        Stop,         // stop on this frame
        Play,         // keep playing
        GotoAndPlay,  // jump to `label` (or `frame` when the label is empty) and play
        GotoAndStop,  // jump to `label` (or `frame` when the label is empty) and stop
        Hide,         // make the clip invisible
        Event,        // dispatch an Event of type `label` on the clip
        ShowChild,    // make the child named `child` visible
        HideChild,    // make the child named `child` invisible
        ChildGotoAndPlay,        // the clip child named `child` jumps to `label` and plays
        ChildGotoAndPlayUnless,  // the same, skipped while the child's current label is `label`
    };
    Kind kind = Kind::Stop;  // what to do
    int frame = 0;           // target frame of a goto without label
    std::string label;       // target label of a goto, or the event type
    std::string child;       // the instance name a child action works on
};

// Placement of a timeline child from a keyframe on.
struct ChildKeyframe {
    int frame = 1;        // the keyframe
    double x = 0;         // position in the clip
    double y = 0;         // position in the clip
    double scaleX = 1;    // horizontal scale
    double scaleY = 1;    // vertical scale
    double rotation = 0;  // degrees
    double alpha = 1;     // opacity
    bool tween = false;   // interpolate linearly towards the next keyframe
};

// A child the timeline places on a span of frames.
struct TimelineChild {
    std::string symbol;                    // what the child factory builds
    std::string instanceName;              // the child's name (may be empty)
    int firstFrame = 1;                    // first frame it exists on
    int lastFrame = 1;                     // last frame it exists on
    std::vector<ChildKeyframe> keyframes;  // sorted by frame; placement holds until the next one
    // A child with no state but what timelines give it (a drawn look, a plain clip of looks): when its
    // span is entered again, the clip puts back the object it made before, shown and a clip restarted on
    // its frame 1, instead of building a new one.
    bool reusable = false;
};

// The frames of a clip symbol, built once (by the art library) and shared read-only by every instance.
struct ClipTimeline {
    std::string symbol;                             // the art symbol it was built from, empty for code-made
    int totalFrames = 1;                            // number of frames (at least 1)
    std::vector<FrameLabel> labels;                 // sorted by frame
    std::vector<std::vector<FrameAction>> actions;  // actions[frame - 1]; may be shorter than totalFrames
    std::vector<TimelineChild> children;            // back to front
    // Builds a child from its symbol; null skips the child with a log line.
    std::function<std::shared_ptr<DisplayObject>(const std::string& symbol)> childFactory;

    // The frame of a label, or 0 when there is none.
    int frameOfLabel(const std::string& label) const {
        for (const auto& l : labels) {
            if (l.name == label) return l.frame;
        }
        return 0;
    }
};

}  // namespace tovinka::platform
