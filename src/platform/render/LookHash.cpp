#include "platform/render/LookHash.h"

#include <pango/pangocairo.h>

#include <cstdint>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/render/NodeLook.h"
#include "platform/render/PangoTextLayout.h"
#include "platform/render/RenderCache.h"

namespace tovinka::platform {

std::uint64_t LookHash::of(const Graphics& g) {
    ContentHash h(1);
    for (const auto& c : g.commands()) {
        h.add(c.op);
        for (double v : {c.a, c.b, c.c, c.d}) h.add(v);
    }
    return h.value();
}

std::uint64_t LookHash::of(const TextField& field) {
    ContentHash h(2);
    // The layout's own serialisation holds its text, attributes, fonts, width and wrapping.
    if (const auto* pango = dynamic_cast<const PangoTextLayout*>(&field.layout())) {
        GBytes* layout = pango_layout_serialize(pango->pangoLayout(), PANGO_LAYOUT_SERIALIZE_DEFAULT);
        gsize size = 0;
        const void* data = g_bytes_get_data(layout, &size);
        h.bytes(data, size);
        g_bytes_unref(layout);
    } else {
        h.add(field.layoutVersion());
    }
    Point origin = field.layoutOrigin();
    for (double v : {origin.x, origin.y, field.boxWidth(), field.boxHeight()}) h.add(v);
    h.add(field.background());
    h.add(field.backgroundColor());
    h.add(field.border());
    h.add(field.borderColor());
    return h.value();
}

void LookHash::addMatrix(ContentHash& h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h.add(v);
}

void LookHash::addColorTransform(ContentHash& h, const ColorTransform& ct) {
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                     ct.greenOffset, ct.blueOffset, ct.alphaOffset}) {
        h.add(v);
    }
}

void LookHash::addLeaf(ContentHash& h, const DisplayObject& child, std::uint64_t shows) {
    h.add(shows);
    h.add(child.visible());
    addMatrix(h, child.transformMatrix());
    addColorTransform(h, child.colorTransform());
}

bool LookHash::addSubtree(ContentHash& h, RenderCache& cache, const DisplayObject& node, const DisplayObject& root,
                const Matrix& linear) {
    h.add(node.kind());
    h.add(node.visible());
    if (!node.visible()) return true;
    if (&node != &root) {
        addMatrix(h, NodeLook::contentToParent(node));
        addColorTransform(h, node.colorTransform());
    }
    if (const auto& scroll = node.scrollRect()) {
        for (double v : {scroll->x, scroll->y, scroll->width, scroll->height}) h.add(v);
    }
    if (const auto& mask = node.mask()) {
        const DisplayObject* up = mask.get();
        while (up && up != &root) up = up->parent();
        if (!up) return false;
        h.add(reinterpret_cast<std::uintptr_t>(mask.get()));
    }
    h.add(node.maskedObject() != nullptr);
    cache.touch(&node, linear);
    switch (node.kind()) {
        case DisplayObject::Kind::Bitmap: {
            const auto& bitmap = static_cast<const Bitmap&>(node);
            h.add(reinterpret_cast<std::uintptr_t>(bitmap.bitmapData().get()));
            h.add(bitmap.bitmapData() ? bitmap.bitmapData()->version() : 0);
            h.add(bitmap.smoothing());
            break;
        }
        case DisplayObject::Kind::TextField: {
            const auto& field = static_cast<const TextField&>(node);
            h.add(field.layoutVersion());
            for (double v : {field.boxWidth(), field.boxHeight()}) h.add(v);
            h.add(field.background());
            h.add(field.backgroundColor());
            h.add(field.border());
            h.add(field.borderColor());
            break;
        }
        default:
            if (const Graphics* graphics = NodeLook::graphicsOf(node)) {
                h.add(graphics->version());
                cache.touch(graphics, linear);
            }
            break;
    }
    if (!node.isContainer()) return true;
    const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
    h.add(std::uint64_t(children.size()));
    for (const auto& child : children) {
        const Matrix m = NodeLook::contentToParent(*child).concat(linear);
        if (!addSubtree(h, cache, *child, root, {m.a, m.b, m.c, m.d, 0, 0})) return false;
    }
    return true;
}

}  // namespace tovinka::platform
