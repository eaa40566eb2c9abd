#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace tovinka::platform {

// A container with its own vector graphics drawn behind its children.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() : DisplayObjectContainer(Kind::Sprite) {}
    // The drawing commands.
    Graphics& graphics() { return graphics_; }
    // The drawing commands, read-only.
    const Graphics& graphics() const { return graphics_; }
    // Whether the pointer shows a hand over it (kept for game code; the desktop cursor does not change).
    bool buttonMode() const { return buttonMode_; }
    // Sets the hand-pointer flag.
    void setButtonMode(bool on) { buttonMode_ = on; }
    bool hitTestOwnContent(Point local, bool shapeFlag) const override;
    Rect ownContentBounds() const override { return graphics_.bounds(); }

protected:
    explicit Sprite(Kind kind) : DisplayObjectContainer(kind) {}

private:
    Graphics graphics_;
    bool buttonMode_ = false;
};

}  // namespace tovinka::platform
