#pragma once

#include <string>

namespace tovinka::platform {

class EventDispatcher;
class DisplayObject;

// An event sent through EventDispatcher::dispatchEvent; subclasses carry pointer data.
class Event {
public:
    // Sent every stage frame to every ENTER_FRAME listener, on the display list or not.
    static inline const std::string ENTER_FRAME = "enterFrame";
    // Sent to an object (and each object below it) when it joins the stage's display list.
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    // Sent to an object (and each object below it) just before it leaves the stage's display list.
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    // Sent to the stage, then to each listening object on its display list, when the primary pointer
    // leaves the stage.
    static inline const std::string MOUSE_LEAVE = "mouseLeave";
    // Sent to a text field after the user changed its text.
    static inline const std::string CHANGE = "change";
    // Sent to the stage after its size or viewport changed.
    static inline const std::string RESIZE = "resize";

    // Where the event is on its way: capturing down, at the target, or bubbling up.
    enum class Phase { None, Capturing, AtTarget, Bubbling };

    // An event of the type; bubbling events also go to the target's ancestors.
    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    // The event type.
    const std::string& type() const { return type_; }
    // Whether the event bubbles to the ancestors of its target.
    bool bubbles() const { return bubbles_; }
    // The object the event was dispatched on (set by dispatchEvent).
    EventDispatcher* target() const { return target_; }
    // The object whose listener is running now.
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The target as a display object, or null.
    DisplayObject* targetObject() const;
    // The current target as a display object, or null.
    DisplayObject* currentTargetObject() const;
    // The phase of the running listener.
    Phase eventPhase() const { return phase_; }
    // Stops the event after the listeners of the current object.
    void stopPropagation() { stopped_ = true; }
    // Stops the event before the next listener.
    void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }
    // Whether stopPropagation or stopImmediatePropagation was called.
    bool isPropagationStopped() const { return stopped_; }
    // Whether stopImmediatePropagation was called.
    bool isImmediatePropagationStopped() const { return stoppedImmediate_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    Phase phase_ = Phase::None;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
};

}  // namespace tovinka::platform
