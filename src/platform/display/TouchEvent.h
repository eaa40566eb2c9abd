#pragma once

#include "platform/display/PointerEvent.h"

namespace tovinka::platform {

// Events of every finger, the primary one included.
class TouchEvent : public PointerEvent {
public:
    // A finger touched the target.
    static inline const std::string TOUCH_BEGIN = "touchBegin";
    // A finger moved over the target.
    static inline const std::string TOUCH_MOVE = "touchMove";
    // A finger was lifted over the target.
    static inline const std::string TOUCH_END = "touchEnd";

    // A touch event of the finger at the stage position; touch events bubble.
    TouchEvent(std::string type, int touchPointID, double stageX, double stageY)
        : PointerEvent(std::move(type), true, stageX, stageY), touchPointID_(touchPointID) {}
    // The finger id (0 is the primary pointer).
    int touchPointID() const { return touchPointID_; }
    // Whether this is the primary pointer.
    bool isPrimaryTouchPoint() const { return touchPointID_ == 0; }

private:
    int touchPointID_;
};

}  // namespace tovinka::platform
