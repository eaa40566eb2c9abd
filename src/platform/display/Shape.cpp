/*
 * Tests a point against the drawn vector paint or merely its bounding rectangle.
 */
#include "platform/display/Shape.h"

namespace tovinka::platform {

bool Shape::hitTestOwnContent(Point local, bool shapeFlag) const {
    return shapeFlag ? graphics_.hitTest(local) : graphics_.bounds().contains(local.x, local.y);
}

}  // namespace tovinka::platform
