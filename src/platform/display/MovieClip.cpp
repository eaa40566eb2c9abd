/*
 * Moves a clip's play-head and keeps its display list in step with the frame. Playing goes through
 * advanceFrame and gotos through jump; both end in enterHeldFrame, while setTimeline and restart
 * enter frame 1 without jump. Listeners, actions and scripts can call back into the clip, so
 * frameEntries_ numbers the entries and an outer call gives up once a newer one has happened.
 * timelineChildren_ and restingChildren_ run parallel to the timeline's child list and share its
 * indices.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

// Deep goto chains (a frame action jumping to a frame whose action jumps back) end here.
constexpr int kMaxGotoDepth = 32;

const std::shared_ptr<const ClipTimeline>& emptyTimeline() {
    static const std::shared_ptr<const ClipTimeline> timeline = std::make_shared<ClipTimeline>();
    return timeline;
}

}  // namespace

MovieClip::MovieClip() : Sprite(Kind::MovieClip), timeline_(emptyTimeline()) {
    setPlaying(true);
}

MovieClip::~MovieClip() = default;

void MovieClip::setPlaying(bool playing) {
    playing_ = playing;
    // One-frame clips never move their play-head, so they cost the frame pass nothing.
    bool counted = playing && timeline_->totalFrames > 1;
    // counted_ remembers whether this clip is already in the count, so repeated play or stop calls
    // add nothing and a change of state counts exactly once.
    if (counted != counted_) {
        counted_ = counted;
        addPlayingClips(counted ? 1 : -1);
    }
}

void MovieClip::setTimeline(std::shared_ptr<const ClipTimeline> timeline) {
    auto self = shared_from_this();
    for (auto& child : timelineChildren_) {
        if (child && child->parent() == this) removeChild(child.get());
    }
    timeline_ = timeline ? std::move(timeline) : emptyTimeline();
    if (timeline_->totalFrames < 1) {
        Log::write("MovieClip.setTimeline: a timeline without frames is treated as one frame");
        auto fixed = std::make_shared<ClipTimeline>(*timeline_);
        fixed->totalFrames = 1;
        timeline_ = std::move(fixed);
    }
    timelineChildren_.assign(timeline_->children.size(), nullptr);
    restingChildren_.assign(timeline_->children.size(), nullptr);
    missingLogged_ = false;
    // Comes before frame 1 is entered, so a stop action there has the last word.
    setPlaying(true);
    enterFrame(1, true);
}

std::string MovieClip::currentLabel() const {
    const FrameLabel* best = nullptr;
    for (const auto& l : timeline_->labels) {
        if (l.frame <= currentFrame_ && (!best || l.frame >= best->frame)) best = &l;
    }
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    std::string found;
    for (const auto& l : timeline_->labels) {
        if (l.frame == currentFrame_) found = l.name;
    }
    return found;
}

void MovieClip::play() {
    setPlaying(true);
}

void MovieClip::stop() {
    setPlaying(false);
}

void MovieClip::gotoAndPlay(int frame) {
    jump(frame, true);
}

void MovieClip::gotoAndStop(int frame) {
    jump(frame, false);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int frame = resolveLabel(label, "gotoAndPlay")) jump(frame, true);
}

void MovieClip::gotoAndStop(const std::string& label) {
    if (int frame = resolveLabel(label, "gotoAndStop")) jump(frame, false);
}

void MovieClip::nextFrame() {
    jump(std::min(currentFrame_ + 1, totalFrames()), false);
}

void MovieClip::prevFrame() {
    jump(std::max(currentFrame_ - 1, 1), false);
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames()) {
        Log::write("MovieClip.addFrameScript: frame " + std::to_string(frame) + " is outside 1.." +
                   std::to_string(totalFrames()) + " of " + name());
        return;
    }
    if (script) {
        scripts_[frame] = std::move(script);
    } else {
        scripts_.erase(frame);
    }
}

void MovieClip::advanceFrame() {
    if (!playing_ || totalFrames() <= 1) return;
    enterHeldFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1, false);
}

int MovieClip::resolveLabel(const std::string& label, const char* operation) const {
    int frame = timeline_->frameOfLabel(label);
    if (frame == 0) {
        Log::warning(std::string("MovieClip.") + operation + ": unknown label \"" + label + "\" in clip \"" +
                   name() + "\"");
    }
    return frame;
}

void MovieClip::jump(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    // Set before the early returns, so a goto stopped by the depth limit still changes whether the
    // clip plays, and before the target's actions, which may override it.
    setPlaying(play);
    if (frame == currentFrame_) return;
    if (gotoDepth_ >= kMaxGotoDepth) {
        Log::write("MovieClip: goto chain deeper than " + std::to_string(kMaxGotoDepth) +
                   " frames stopped in clip \"" + name() + "\"");
        return;
    }
    ++gotoDepth_;
    enterFrame(frame, true);
    --gotoDepth_;
}

void MovieClip::enterFrame(int frame, bool jumped) {
    // A script may drop the last owner of this clip; keep it alive until the frame is done.
    auto self = shared_from_this();
    enterHeldFrame(frame, jumped);
}

void MovieClip::enterHeldFrame(int frame, bool jumped) {
    currentFrame_ = frame;
    // If entry 7 places children and a listener jumps elsewhere, that jump runs as entry 8; back
    // here 8 differs from 7 and the old frame's actions are skipped.
    const std::uint64_t entry = ++frameEntries_;
    auto timeline = timeline_;
    updateTimelineChildren(jumped);
    // A listener of a child's stage events may already have moved this clip on.
    if (frameEntries_ != entry || timeline_ != timeline) return;
    runActions(frame);
}

void MovieClip::runActions(int frame) {
    const std::uint64_t entry = frameEntries_;
    // enterFrame holds the timeline for as long as this runs.
    const ClipTimeline* timeline = timeline_.get();
    if (frame <= static_cast<int>(timeline->actions.size())) {
        for (const auto& action : timeline->actions[static_cast<size_t>(frame - 1)]) {
            switch (action.kind) {
                case FrameAction::Kind::Stop:
                    stop();
                    break;
                case FrameAction::Kind::Play:
                    play();
                    break;
                case FrameAction::Kind::GotoAndPlay:
                    action.label.empty() ? gotoAndPlay(action.frame) : gotoAndPlay(action.label);
                    break;
                case FrameAction::Kind::GotoAndStop:
                    action.label.empty() ? gotoAndStop(action.frame) : gotoAndStop(action.label);
                    break;
                case FrameAction::Kind::Hide:
                    setVisible(false);
                    break;
                case FrameAction::Kind::Event: {
                    Event event(action.label);
                    dispatchEvent(event);
                    break;
                }
                case FrameAction::Kind::ShowChild:
                case FrameAction::Kind::HideChild:
                case FrameAction::Kind::ChildGotoAndPlay:
                case FrameAction::Kind::ChildGotoAndPlayUnless:
                    runChildAction(action);
                    break;
            }
            // A goto to another frame raises frameEntries_ and ends this list; one to the current
            // frame does not, so the following actions still run.
            if (frameEntries_ != entry || timeline_.get() != timeline) return;
        }
    }
    if (scripts_.empty()) return;
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    // Called through a copy, since the script may replace or remove its own entry with
    // addFrameScript, which would destroy the function while it runs.
    auto script = it->second;
    script();
}

void MovieClip::runChildAction(const FrameAction& action) {
    auto child = getChildByName(action.child);
    if (!child) {
        Log::warning("MovieClip " + timeline_->symbol + ": frame action on a missing child \"" + action.child + "\"");
        return;
    }
    if (action.kind == FrameAction::Kind::ShowChild || action.kind == FrameAction::Kind::HideChild) {
        child->setVisible(action.kind == FrameAction::Kind::ShowChild);
        return;
    }
    auto clip = std::dynamic_pointer_cast<MovieClip>(child);
    if (!clip) {
        Log::write("MovieClip " + timeline_->symbol + ": child \"" + action.child + "\" is not a clip");
        return;
    }
    // Keeps a running animation from starting over: with the label on 10 and the next on 20, a
    // child on 14 is left alone, playing or stopped.
    if (action.kind == FrameAction::Kind::ChildGotoAndPlayUnless && clip->currentLabel() == action.label) return;
    clip->gotoAndPlay(action.label);
}

void MovieClip::updateTimelineChildren(bool jumped) {
    // enterFrame holds the timeline for as long as this runs.
    const ClipTimeline* timeline = timeline_.get();
    const auto& entries = timeline->children;
    // Adding or removing a child can run a listener that sets another timeline; the loop ends
    // then, as the indices belong to the old one.
    for (size_t i = 0; i < entries.size() && timeline_.get() == timeline; ++i) {
        const TimelineChild& item = entries[i];
        bool inSpan = currentFrame_ >= item.firstFrame && currentFrame_ <= item.lastFrame;
        auto& slot = timelineChildren_[i];
        if (!inSpan) {
            if (slot) {
                // The slot is emptied before removeChild, so a nested pass started by a listener
                // finds no child here to remove again.
                auto leaving = std::move(slot);
                slot.reset();
                if (leaving->parent() == this) {
                    removeChild(leaving.get());
                    if (item.reusable) restingChildren_[i] = leaving;
                }
            }
            continue;
        }
        // A filled slot also bars a replacement: a child that code removed is not made again until
        // the span has been left and re-entered.
        if (slot) {
            // Most children have one keyframe: between its frames a frame of play leaves them be.
            const bool still = !jumped && item.keyframes.size() == 1 && item.keyframes[0].frame != currentFrame_;
            if (!still && slot->parent() == this) placeChild(item, *slot, jumped);
            continue;
        }
        std::shared_ptr<DisplayObject> child = takeRestingChild(i);
        // Code that wired or decorated a child must not see it come back; such a child is made anew.
        if (child && !untouched(*child)) child.reset();
        if (child) {
            renew(*child);
        } else if (timeline->childFactory) {
            child = timeline->childFactory(item.symbol);
        }
        if (!child) {
            if (!missingLogged_) {
                Log::write("MovieClip: no object for symbol \"" + item.symbol + "\" in clip \"" + name() +
                           "\"");
                // Logged once per timeline: the slot stays empty, so the child is tried again on
                // each entered frame of the span and would log every time.
                missingLogged_ = true;
            }
            continue;
        }
        if (!item.instanceName.empty()) child->setName(item.instanceName);
        // Placed before it is added, so stage listeners see it in position. The true is needed as
        // a goto may land between keyframes, for example on 15 with the only one on 10.
        placeChild(item, *child, true);
        int at = 0;
        // Depth follows list order, counted from the nearest earlier entry still in the clip: if
        // entries 0 and 2 sit at 0 and 1, entry 1 goes in at 1 and pushes entry 2 up.
        for (size_t j = i; j-- > 0;) {
            const auto& below = timelineChildren_[j];
            if (below && below->parent() == this) {
                at = getChildIndex(below.get()) + 1;
                break;
            }
        }
        // Filled before addChildAt, so a nested pass finds the child and does not make a second.
        slot = child;
        addChildAt(child, at);
    }
}

std::shared_ptr<DisplayObject> MovieClip::takeRestingChild(size_t index) {
    if (restingChildren_[index]) return std::move(restingChildren_[index]);
    // A named child the frames drop and add again is one child to its clip, whichever span it was made in.
    const auto& entries = timeline_->children;
    const TimelineChild& item = entries[index];
    if (!item.reusable || item.instanceName.empty()) return nullptr;
    for (size_t j = 0; j < entries.size(); ++j) {
        const TimelineChild& other = entries[j];
        if (j == index || !other.reusable || other.instanceName != item.instanceName ||
            other.symbol != item.symbol)
            continue;
        if (restingChildren_[j]) return std::move(restingChildren_[j]);
        // A span later in the list that this frame leaves hands its child over now.
        auto& slot = timelineChildren_[j];
        // The pass goes up the list, so a later entry may still hold its child. With index 0
        // spanning frames 11 to 20 and index 1 spanning 1 to 10, stepping to 11 takes the child
        // from index 1.
        const bool leaving = currentFrame_ < other.firstFrame || currentFrame_ > other.lastFrame;
        if (leaving && slot && slot->parent() == this) {
            auto child = std::move(slot);
            slot.reset();
            removeChild(child.get());
            return child;
        }
    }
    return nullptr;
}

// Looks only at listeners and, in clips, at held children, checked the same way down the tree. A
// changed visibility does not count, since renew resets it.
bool MovieClip::untouched(const DisplayObject& child) {
    if (child.hasAnyEventListener()) return false;
    const auto* clip = dynamic_cast<const MovieClip*>(&child);
    if (!clip) return true;
    for (const auto& held : clip->children()) {
        const auto& made = clip->timelineChildren_;
        if (std::find(made.begin(), made.end(), held) == made.end() || !untouched(*held)) return false;
    }
    return true;
}

void MovieClip::renew(DisplayObject& child) {
    child.setVisible(true);
    if (auto* clip = dynamic_cast<MovieClip*>(&child)) clip->restart();
}

void MovieClip::restart() {
    // As a fresh instance of the same timeline: on frame 1, playing, with its own children renewed.
    scripts_.clear();
    // Children go to rest first, so that entering frame 1 can take them back through
    // takeRestingChild and renew them in turn; those not reusable are dropped and made anew.
    for (size_t i = 0; i < timelineChildren_.size(); ++i) {
        auto leaving = std::move(timelineChildren_[i]);
        timelineChildren_[i].reset();
        if (!leaving || leaving->parent() != this) continue;
        removeChild(leaving.get());
        if (timeline_->children[i].reusable) restingChildren_[i] = std::move(leaving);
    }
    setPlaying(true);
    // A jump to 1 would return early when the clip already is on frame 1 and leave the emptied
    // slots unfilled.
    enterFrame(1, true);
}

void MovieClip::placeChild(const TimelineChild& item, DisplayObject& child, bool always) {
    const auto& keys = item.keyframes;
    if (keys.empty()) return;
    size_t k = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Finds the last keyframe at or before the current frame, which relies on their ascending
        // order. Ahead of the first one, the first is used.
        if (keys[i].frame <= currentFrame_) k = i;
    }
    const ChildKeyframe& key = keys[k];
    bool tweening =
        key.tween && k + 1 < keys.size() && currentFrame_ > key.frame && currentFrame_ < keys[k + 1].frame;
    // In play, a child is placed only on a keyframe or inside a tween, so values set by code last
    // between keyframes.
    if (!always && !tweening && key.frame != currentFrame_) return;
    ChildKeyframe p = key;
    if (tweening) {
        const ChildKeyframe& next = keys[k + 1];
        // From x 10 on frame 5 to x 30 on frame 9, frame 6 gives t = 1/4 and x = 15. The tween
        // test keeps the divisor above zero.
        double t = double(currentFrame_ - key.frame) / double(next.frame - key.frame);
        auto mix = [t](double a, double b) { return a + (b - a) * t; };
        p.x = mix(key.x, next.x);
        p.y = mix(key.y, next.y);
        p.scaleX = mix(key.scaleX, next.scaleX);
        p.scaleY = mix(key.scaleY, next.scaleY);
        p.rotation = mix(key.rotation, next.rotation);
        p.alpha = mix(key.alpha, next.alpha);
    }
    child.setX(p.x);
    child.setY(p.y);
    child.setScaleX(p.scaleX);
    child.setScaleY(p.scaleY);
    child.setRotation(p.rotation);
    child.setAlpha(p.alpha);
}

}  // namespace tovinka::platform
