#pragma once

#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/display/Event.h"

namespace tovinka::platform {

// The position data common to mouse and touch events.
class PointerEvent : public Event {
public:
    // An event of the type at the stage position; local coordinates are filled in per listener.
    PointerEvent(std::string type, bool bubbles, double stageX, double stageY)
        : Event(std::move(type), bubbles), stageX_(stageX), stageY_(stageY), timeMs_(Clock::instance().monotonicMs()) {}

    // The position in stage coordinates.
    double stageX() const { return stageX_; }
    // The position in stage coordinates.
    double stageY() const { return stageY_; }
    // When the pointer acted, on the monotonic clock; a handler that runs later still times the gesture
    // from here.
    int64_t timeMs() const { return timeMs_; }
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
    int64_t timeMs_;
    double localX_ = 0;
    double localY_ = 0;
};

}  // namespace tovinka::platform
