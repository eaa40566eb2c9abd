#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ClipTimeline.h"
#include "platform/display/Sprite.h"

namespace tovinka::platform {

// A sprite with a timeline: frames from 1, labels, built-in frame actions, code-added frame scripts and
// children that exist on spans of frames. Plays one frame per stage frame while on the stage.
// On entering a frame (by playing or by a goto) the clip first creates and removes the children of the
// frame and places them, then runs the frame's timeline actions, then its code-added scripts. A goto run
// from an action or script ends the remaining actions and scripts of the frame that was left.
// A goto to the frame the clip is on only changes whether it plays.
class MovieClip : public Sprite {
public:
    // A one-frame empty clip that plays.
    MovieClip();
    ~MovieClip() override;

    // Gives the clip a timeline, removing the children of the old one, and enters frame 1.
    void setTimeline(std::shared_ptr<const ClipTimeline> timeline);
    // The timeline (never null).
    const std::shared_ptr<const ClipTimeline>& timeline() const { return timeline_; }

    // The frame the clip is on (from 1).
    int currentFrame() const { return currentFrame_; }
    // The number of frames.
    int totalFrames() const { return timeline_->totalFrames; }
    // The label of the current frame or the nearest labelled frame before it; empty when none.
    std::string currentLabel() const;
    // The label on exactly the current frame; empty when none.
    std::string currentFrameLabel() const;
    // Every label of the timeline.
    const std::vector<FrameLabel>& labels() const { return timeline_->labels; }
    // Whether the clip advances each stage frame.
    bool isPlaying() const { return playing_; }
    // Starts advancing.
    void play();
    // Stops on the current frame.
    void stop();
    // Jumps to the frame (clamped to 1..totalFrames) and plays.
    void gotoAndPlay(int frame);
    // Jumps to the labelled frame and plays; an unknown label logs a line and does nothing.
    void gotoAndPlay(const std::string& label);
    // Jumps to the frame (clamped to 1..totalFrames) and stops.
    void gotoAndStop(int frame);
    // Jumps to the labelled frame and stops; an unknown label logs a line and does nothing.
    void gotoAndStop(const std::string& label);
    // Goes one frame on (not past the last) and stops.
    void nextFrame();
    // Goes one frame back (not before the first) and stops.
    void prevFrame();
    // Sets the code run each time the clip enters the frame, after the timeline's actions, replacing the
    // frame's earlier script; null removes it. Frames outside the timeline log a line.
    void addFrameScript(int frame, std::function<void()> script);

    // Advances a playing clip by one frame, wrapping to 1 (the stage calls it once per frame). The caller
    // holds the clip for the call, as the stage's frame pass does, so the frame's scripts may drop it.
    void advanceFrame();

private:
    void setPlaying(bool playing);
    void jump(int frame, bool play);
    void enterFrame(int frame, bool jumped);
    // enterFrame for a clip its caller holds alive.
    void enterHeldFrame(int frame, bool jumped);
    void updateTimelineChildren(bool jumped);
    // The resting child made for this timeline child, or for another of its name and symbol; null when none.
    std::shared_ptr<DisplayObject> takeRestingChild(size_t index);
    // Whether a resting child is still as its timeline made it: no listener on it, and a clip holding
    // only what its own timeline placed, each as untouched.
    static bool untouched(const DisplayObject& child);
    // Gives a resting child what a freshly made one has from its timeline.
    static void renew(DisplayObject& child);
    void restart();
    void placeChild(const TimelineChild& item, DisplayObject& child, bool always);
    void runActions(int frame);
    // A frame action on a named child; a missing child logs a line and is skipped.
    void runChildAction(const FrameAction& action);
    int resolveLabel(const std::string& label, const char* operation) const;

    std::shared_ptr<const ClipTimeline> timeline_;
    int currentFrame_ = 1;
    bool playing_ = false;
    std::uint64_t frameEntries_ = 0;
    int gotoDepth_ = 0;
    std::map<int, std::function<void()>> scripts_;
    bool counted_ = false;
    bool missingLogged_ = false;
    std::vector<std::shared_ptr<DisplayObject>> timelineChildren_;
    // Reusable children out of their span, by timeline child, kept for the next entry of a span that
    // makes them.
    std::vector<std::shared_ptr<DisplayObject>> restingChildren_;
};

}  // namespace tovinka::platform
