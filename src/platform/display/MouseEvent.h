#pragma once

#include "platform/display/PointerEvent.h"

namespace tovinka::platform {

// Events of the primary pointer (finger 0 or the mouse).
class MouseEvent : public PointerEvent {
public:
    // The primary pointer went down on the target.
    static inline const std::string MOUSE_DOWN = "mouseDown";
    // The primary pointer went up on the target.
    static inline const std::string MOUSE_UP = "mouseUp";
    // The primary pointer moved over the target.
    static inline const std::string MOUSE_MOVE = "mouseMove";
    // The primary pointer entered the object's area (does not bubble).
    static inline const std::string ROLL_OVER = "rollOver";
    // The primary pointer left the object's area (does not bubble).
    static inline const std::string ROLL_OUT = "rollOut";
    // Down and up on the same object.
    static inline const std::string CLICK = "click";

    // A mouse event at the stage position; roll events never bubble.
    MouseEvent(std::string type, double stageX, double stageY)
        : PointerEvent(type, type != ROLL_OVER && type != ROLL_OUT, stageX, stageY) {}
    // The object the pointer came from (roll over) or went to (roll out); may be null.
    DisplayObject* relatedObject() const { return related_; }
    // Sets the related object.
    void setRelatedObject(DisplayObject* related) { related_ = related; }

private:
    DisplayObject* related_ = nullptr;
};

}  // namespace tovinka::platform
