#pragma once

#include <cairo.h>

#include <string>

namespace tovinka::platform::painters {

// Draws the glyphs of the money font: one character ("0".."9", "." or "A".."Z") in a bold real font at
// one size for all, white with a dark rim, every glyph on the same baseline from the top of its picture.
class GlyphPainter {
public:
    static void paint(cairo_t* cr, double width, double height, const std::string& character);
};

}  // namespace tovinka::platform::painters
