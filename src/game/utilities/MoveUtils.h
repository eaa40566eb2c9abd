#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"

namespace tovinka::utilities {

// Plane geometry in display coordinates (y grows downwards, so angles grow clockwise on screen) and
// re-stacking of children by their y.
class MoveUtils {
public:
    static double distance(double ax, double ay, double bx, double by);
    // The angle of the vector from a to b in radians, from −π to π.
    static double radian(double ax, double ay, double bx, double by);
    // The angle of the vector from a to b in degrees.
    static double degree(double ax, double ay, double bx, double by);
    // The control point of a curved flight from start to end: on the perpendicular through the chord's
    // midpoint, at arcWidthRate times the chord's length (at most arcWidthLimit unless that is −1), on the
    // side the direction picks. Start equal to end gives the midpoint.
    static platform::Point calcArcMidPoint(platform::Point start, platform::Point end, bool clockwise = true,
                                           double arcWidthRate = 0.5, double arcWidthLimit = -1);

    // Moves the children that are a T (all by default) to the top of the stack in ascending y, so that
    // one lower on screen is drawn in front; children with equal y keep their order. Null is ignored.
    template <typename T = platform::DisplayObject>
    static void sortIndexByY(platform::DisplayObjectContainer* container) {
        if (container == nullptr) return;
        std::vector<std::shared_ptr<platform::DisplayObject>> picked;
        picked.reserve(container->children().size());
        for (const auto& child : container->children()) {
            if (dynamic_cast<const T*>(child.get()) != nullptr) picked.push_back(child);
        }
        std::stable_sort(picked.begin(), picked.end(),
                         [](const auto& a, const auto& b) { return a->y() < b->y(); });
        const int top = container->numChildren() - 1;
        for (const auto& child : picked) container->setChildIndex(child.get(), top);
    }
};

}  // namespace tovinka::utilities
