/*
 * Moves a clip around an ellipse by angle: setRoll() derives the starting angle and extra radius
 * from the current position, and playLoop() advances both.
 */
#include "lib/MoveHelper/MovingObject.h"

#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "utilities/MoveUtils.h"

namespace tovinka::lib::MoveHelper {
namespace {

double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

}  // namespace

void MovingObject::setRoll(double centerX, double centerY, double radiusX, double radiusY, double degree,
                           bool isClockwise) {
    moveType = MOVE_ROLL;
    center = {centerX, centerY};
    xr = radiusX;
    yr = radiusY;
    speed = degree;
    clockwise = isClockwise;
    deg = utilities::MoveUtils::degree(center.x, center.y, x(), y());
    const double onX = center.x + xr * std::cos(toRadians(deg));
    const double onY = center.y + yr * std::sin(toRadians(deg));
    // Gap between the clip and the ellipse point at the same angle, added to both radii. At a
    // tenth less per step, 100 becomes 90, then 81.
    tmpN = utilities::MoveUtils::distance(x(), y(), onX, onY);
    platform::Log::write("MovingObject.setRoll() deg: " + std::to_string(deg));
    platform::Log::write("MovingObject.setRoll() from centre: " +
                         std::to_string(utilities::MoveUtils::distance(center.x, center.y, x(), y())) +
                         " to ellipse: " + std::to_string(tmpN));
}

void MovingObject::playLoop(double acceleration) {
    if (moveType != MOVE_ROLL) return;
    tmpN *= 0.9;
    const double step = speed * acceleration;
    // fmod keeps the sign, so the angle stays between -360 and 360: 5 less a step of 10 gives -5.
    deg = std::fmod(clockwise ? deg + step : deg - step, 360);
    setX(center.x + (xr + tmpN) * std::cos(toRadians(deg)));
    setY(center.y + (yr + tmpN) * std::sin(toRadians(deg)));
    setRotation(deg);
}

}  // namespace tovinka::lib::MoveHelper
