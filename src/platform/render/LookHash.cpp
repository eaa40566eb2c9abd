/*
 * Reduces what a drawing, a text field or a group's child shows to numbers fed into a ContentHash.
 * The two of() functions each build and return a finished hash, while the add functions extend a
 * hash the caller holds, so a group can gather several children into one. Values go in one after
 * another in a fixed order.
 */
#include "platform/render/LookHash.h"

#include <pango/pangocairo.h>

#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/render/PangoTextLayout.h"

namespace tovinka::platform {

// Each command adds its op and all four numbers, whether or not that op uses them.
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
        // The serialised bytes belong to this function, so they are released once hashed.
        GBytes* layout = pango_layout_serialize(pango->pangoLayout(), PANGO_LAYOUT_SERIALIZE_DEFAULT);
        gsize size = 0;
        const void* data = g_bytes_get_data(layout, &size);
        h.bytes(data, size);
        g_bytes_unref(layout);
    } else {
        // Any other layout engine is represented by the field's layout version instead of its
        // contents.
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
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                     ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset}) {
        h.add(v);
    }
}

// The caller works out shows beforehand; here it is only combined with the child's own state.
void LookHash::addLeaf(ContentHash& h, const DisplayObject& child, std::uint64_t shows) {
    h.add(shows);
    h.add(child.visible());
    addMatrix(h, child.transformMatrix());
    addColorTransform(h, child.colorTransform());
}

}  // namespace tovinka::platform
