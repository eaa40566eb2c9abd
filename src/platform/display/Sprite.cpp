/*
 * Hit-tests the container's own drawing only, without asking its children.
 */
#include "platform/display/Sprite.h"

namespace tovinka::platform {

bool Sprite::hitTestOwnContent(Point local, bool shapeFlag) const {
    return shapeFlag ? graphics_.hitTest(local) : graphics_.bounds().contains(local.x, local.y);
}

}  // namespace tovinka::platform
