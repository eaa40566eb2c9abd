#pragma once

#include <string>

#include "common/ClipCommon.h"
#include "platform/display/Point.h"

namespace tovinka::lib::MoveHelper {

// A clip that orbits a centre on an ellipse, spiralling onto it from where it starts. The owner calls
// playLoop once per frame.
class MovingObject : public common::ClipCommon {
public:
    static inline const std::string MOVE_NONE = "none";
    static inline const std::string MOVE_ROLL = "roll";

    // Starts an orbit from the current position: speed in degrees per step, clockwise on screen when
    // clockwise is true.
    void setRoll(double centerX, double centerY, double radiusX, double radiusY, double degree,
                 bool clockwise = true);
    // One step of the orbit, acceleration times the speed; nothing before setRoll.
    void playLoop(double acceleration = 1);

    // MOVE_ROLL once an orbit is set.
    std::string moveType = MOVE_NONE;
    // The orbit's centre.
    platform::Point center;
    // The ellipse's radii; owners may change them during the orbit.
    double xr = 90;
    double yr = 90;
    // Degrees per step.
    double speed = 0;
    // The current angle in degrees.
    double deg = 0;
    bool clockwise = true;
    // The extra radius that brings the object from its start onto the ellipse; shrinks to 90 % a step.
    double tmpN = 0;
};

}  // namespace tovinka::lib::MoveHelper
