/*
 * Draws one text field on a Cairo context in layers: the background, the text clipped to the
 * field's box, then the border. A translucent field is first drawn whole into a group.
 */
#include "platform/render/TextFieldPainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/display/TextField.h"
#include "platform/render/CairoPaint.h"
#include "platform/render/PangoTextLayout.h"

namespace tovinka::platform {

void TextFieldPainter::paint(cairo_t* cr, const TextField& field, const ColorTransform& ct) {
    cairo_save(cr);
    // The clip also bounds the cairo_paint below, which would otherwise fill the whole target with
    // the background colour.
    cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
    cairo_clip(cr);
    if (field.background()) {
        CairoPaint::setColor(cr, field.backgroundColor(), 1, ct);
        cairo_paint(cr);
    }
    Point origin = field.layoutOrigin();
    cairo_move_to(cr, origin.x, origin.y);
    // The renderer's layer installs the Pango engine, so every field's layout is a Pango one.
    if (const auto* pango = dynamic_cast<const PangoTextLayout*>(&field.layout()))
        pango_cairo_show_layout(cr, pango->pangoLayout());
    cairo_restore(cr);
    if (field.border()) {
        // Set half a unit in, the line stays within the box: at width 100 it runs from 0.5 to 99.5
        // and covers 0 to 100.
        cairo_rectangle(cr, 0.5, 0.5, std::max(field.boxWidth() - 1, 0.0),
                        std::max(field.boxHeight() - 1, 0.0));
        cairo_set_line_width(cr, 1);
        CairoPaint::setColor(cr, field.borderColor(), 1, ct);
        cairo_stroke(cr);
    }
}

void TextFieldPainter::paintAt(cairo_t* cr, const TextField& field, const Matrix& toDevice,
                               const ColorTransform& ct) {
    CairoPaint::setMatrix(cr, toDevice);
    if (ct.alphaMultiplier < 1) {
        // The finished group is faded once, so the background does not show through the letters.
        cairo_push_group(cr);
        paint(cr, field, ct);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::max(ct.alphaMultiplier, 0.0));
    } else {
        paint(cr, field, ct);
    }
}

}  // namespace tovinka::platform
