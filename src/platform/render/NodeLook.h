#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Matrix.h"

namespace tovinka::platform {

// What the renderer asks of any drawn object before it draws it.
class NodeLook {
public:
    // The object's transform with its scroll rectangle's offset: from its content to its parent.
    static Matrix contentToParent(const DisplayObject& o);
    // The vector drawing of a shape, sprite or clip; null for other kinds.
    static const Graphics* graphicsOf(const DisplayObject& node);
    // Whether nothing drawn through the transform can show.
    static bool fullyTransparent(const ColorTransform& ct);
};

}  // namespace tovinka::platform
