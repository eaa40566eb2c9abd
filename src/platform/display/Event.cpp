/*
 * Casts the event's target and current target to display objects, giving null for any other kind
 * of dispatcher.
 */
#include "platform/display/Event.h"

#include "platform/display/DisplayObject.h"

namespace tovinka::platform {

DisplayObject* Event::targetObject() const {
    return dynamic_cast<DisplayObject*>(target_);
}

DisplayObject* Event::currentTargetObject() const {
    return dynamic_cast<DisplayObject*>(currentTarget_);
}

}  // namespace tovinka::platform
