#pragma once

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
        std::vector<platform::DisplayObject*> picked;
        sortIndexByY<T>(container, picked);
    }
    // The same in a buffer the caller keeps, so that a sort every frame allocates nothing once the buffer
    // has grown: an insertion sort, which also keeps equal ys in order without a sort's own buffer.
    template <typename T = platform::DisplayObject>
    static void sortIndexByY(platform::DisplayObjectContainer* container,
                             std::vector<platform::DisplayObject*>& picked) {
        picked.clear();
        if (container == nullptr) return;
        for (const auto& child : container->children()) {
            if (dynamic_cast<const T*>(child.get()) != nullptr) picked.push_back(child.get());
        }
        for (size_t i = 1; i < picked.size(); ++i) {
            platform::DisplayObject* moving = picked[i];
            size_t j = i;
            for (; j > 0 && moving->y() < picked[j - 1]->y(); --j) picked[j] = picked[j - 1];
            picked[j] = moving;
        }
        const int top = container->numChildren() - 1;
        for (platform::DisplayObject* child : picked) container->setChildIndex(child, top);
    }
};

}  // namespace tovinka::utilities
