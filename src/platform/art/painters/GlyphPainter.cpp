#include "platform/art/painters/GlyphPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/art/painters/PaintKit.h"

namespace tovinka::platform::painters {

namespace {

constexpr double kFontPixels = 31;
// Pixels from the top of every glyph picture to the baseline, so digits and letters line up when the
// money text draws them all from its top edge.
constexpr double kBaseline = 34;
constexpr double kRim = 2.5;

// Digits overlap their right neighbour by 6 pixels and the dot takes 20: each glyph is centred on the
// part of its picture that stays visible.
double centreOf(const std::string& character, double width) {
    if (character == ".") return 9;
    if (character[0] >= '0' && character[0] <= '9') return (width - 3) / 2;
    return width / 2;
}

}  // namespace

void GlyphPainter::paint(cairo_t* cr, double width, double height, const std::string& character) {
    if (character.empty()) return;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold");
    pango_font_description_set_absolute_size(font, kFontPixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, character.c_str(), -1);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    const double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    // A wide letter is narrowed to stay inside its picture.
    const double room = width - 2 * kRim - 1;
    const double squeeze = ink.width > room ? room / ink.width : 1.0;
    cairo_translate(cr, centreOf(character, width), kBaseline);
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, -(ink.x + ink.width / 2.0), -baseline);
    pango_cairo_layout_path(cr, layout);
    PaintKit::setColour(cr, 0xffffff);
    PaintKit::fillAndOutline(cr, 0x5a3418, kRim);
    g_object_unref(layout);
}

}  // namespace tovinka::platform::painters
