/*
 * Derives lengths, angles and the bend point of a curved flight from bare coordinates; degree()
 * converts the result of radian(), and calcArcMidPoint() takes the chord's length from distance().
 */
#include "utilities/MoveUtils.h"

#include <cmath>
#include <numbers>

namespace tovinka::utilities {

double MoveUtils::distance(double ax, double ay, double bx, double by) {
    return std::hypot(bx - ax, by - ay);
}

double MoveUtils::radian(double ax, double ay, double bx, double by) {
    return std::atan2(by - ay, bx - ax);
}

double MoveUtils::degree(double ax, double ay, double bx, double by) {
    return radian(ax, ay, bx, by) * 180 / std::numbers::pi;
}

platform::Point MoveUtils::calcArcMidPoint(platform::Point start, platform::Point end, bool clockwise,
                                           double arcWidthRate, double arcWidthLimit) {
    const platform::Point mid{(start.x + end.x) / 2, (start.y + end.y) / 2};
    const double length = distance(start.x, start.y, end.x, end.y);
    // Without this return the unit normal below would divide by zero.
    if (length == 0) return mid;

    double h = length * arcWidthRate;
    if (arcWidthLimit != -1 && h > arcWidthLimit) h = arcWidthLimit;
    // The unit normal of the chord, and the two candidates on either side of it.
    const double nx = -(end.y - start.y) / length;
    const double ny = (end.x - start.x) / length;
    // For (0, 0) to (10, 0) at rate 0.5, h is 5 and the normal is (0, 1), so a is (5, 5) and b is
    // (5, −5). With y growing downwards b is the upper one, which a clockwise flight to the right
    // takes.
    const platform::Point a{mid.x + nx * h, mid.y + ny * h};
    const platform::Point b{mid.x - nx * h, mid.y - ny * h};

    const platform::Point& upper = a.y < b.y ? a : b;
    const platform::Point& lower = a.y < b.y ? b : a;
    const platform::Point& left = a.x < b.x ? a : b;
    const platform::Point& right = a.x < b.x ? b : a;
    if (end.x > start.x) return clockwise ? upper : lower;
    if (end.x < start.x) return clockwise ? lower : upper;
    const bool endBelow = end.y > start.y;
    return clockwise == endBelow ? left : right;
}

}  // namespace tovinka::utilities
