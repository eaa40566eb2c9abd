/*
 * Answers questions about an object from its kind, transform and scroll rectangle without changing
 * it.
 */
#include "platform/render/NodeLook.h"

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace tovinka::platform {

Matrix NodeLook::contentToParent(const DisplayObject& o) {
    const Matrix& m = o.transformMatrix();
    if (!o.scrollRect()) return m;
    // The scroll offset applies before the object's own transform: with a rectangle at (10, 20),
    // that content point lands on the object's origin.
    return Matrix::translation(-o.scrollRect()->x, -o.scrollRect()->y).concat(m);
}

const Graphics* NodeLook::graphicsOf(const DisplayObject& node) {
    switch (node.kind()) {
        case DisplayObject::Kind::Shape:
            return &static_cast<const Shape&>(node).graphics();
        case DisplayObject::Kind::Sprite:
        case DisplayObject::Kind::MovieClip:
            return &static_cast<const Sprite&>(node).graphics();
        default:
            return nullptr;
    }
}

bool NodeLook::fullyTransparent(const ColorTransform& ct) {
    // Both parts count, since a positive offset can make even a zero multiplier visible.
    return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0;
}

}  // namespace tovinka::platform
