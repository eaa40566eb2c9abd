#pragma once

#include "platform/display/Event.h"

namespace tovinka::platform {

// The position data common to mouse and touch events.
class PointerEvent : public Event {
public:
    // An event of the type at the stage position; local coordinates are filled in per listener.
    PointerEvent(std::string type, bool bubbles, double stageX, double stageY)
        : Event(std::move(type), bubbles), stageX_(stageX), stageY_(stageY) {}

    // The position in stage coordinates.
    double stageX() const { return stageX_; }
    // The position in stage coordinates.
    double stageY() const { return stageY_; }
    // The position in the current target's coordinates (the target's when no listener runs).
    double localX() const { return localX_; }
    // The position in the current target's coordinates (the target's when no listener runs).
    double localY() const { return localY_; }
    // Sets the local position (done by the dispatcher for each current target).
    void setLocal(double x, double y) {
        localX_ = x;
        localY_ = y;
    }

private:
    double stageX_;
    double stageY_;
    double localX_ = 0;
    double localY_ = 0;
};

}  // namespace tovinka::platform
