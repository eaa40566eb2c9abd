#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace tovinka::platform {

// A leaf that draws vector graphics.
class Shape : public DisplayObject {
public:
    Shape() : DisplayObject(Kind::Shape) {}
    // The drawing commands.
    Graphics& graphics() { return graphics_; }
    // The drawing commands, read-only.
    const Graphics& graphics() const { return graphics_; }
    bool hitTestOwnContent(Point local, bool shapeFlag) const override;
    Rect ownContentBounds() const override { return graphics_.bounds(); }

private:
    Graphics graphics_;
};

}  // namespace tovinka::platform
