/*
 * Paints short-lived effects as vector shapes, with the step, picture or length argument choosing
 * one frame of the effect. Each method first scales the context from the requested size to a small
 * fixed grid, so the coordinates below it are grid units and the picture stretches to any size.
 * Nothing is kept between calls, but the scaling is not undone, so a caller that goes on drawing
 * with the same context must save and restore it.
 */
#include "platform/art/painters/EffectPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/art/painters/PaintKit.h"

namespace tovinka::platform::painters {

void EffectPainter::paintBleat(cairo_t* cr, double width, double height, int kind, int step) {
    static constexpr const char* kWords[] = {"Baa!", "Mehh", "Mooo?"};
    static constexpr uint32_t kColours[] = {0xff8a3d, 0x5a8cff, 0xa05ad8};
    // Clamped before use because kind - 1 indexes both tables.
    kind = std::clamp(kind, 1, 3);
    step = std::clamp(step, 1, 5);
    cairo_scale(cr, width / 96, height / 40);
    // Step 1 draws at 0.6 of full size and step 5 at 1.0; word and strokes grow together about the
    // point (48, 22).
    const double grow = 0.5 + 0.1 * step;
    cairo_translate(cr, 48, 22);
    cairo_scale(cr, grow, grow);
    // Short strokes around the word, like a voice bursting out.
    PaintKit::setColour(cr, kColours[kind - 1]);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles in radians with y pointing down, so negative ones point up: to the upper left,
    // straight up and to the upper right.
    for (double a : {-2.6, -1.57, -0.55}) {
        cairo_move_to(cr, std::cos(a) * 24, std::sin(a) * 17);
        cairo_line_to(cr, std::cos(a) * 30, std::sin(a) * 21);
    }
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 17);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, kWords[kind - 1], &extents);
    // Subtracting x_bearing centres the visible ink, not the pen position; half the height puts
    // the baseline below the middle.
    cairo_move_to(cr, -extents.width / 2 - extents.x_bearing, extents.height / 2);
    cairo_text_path(cr, kWords[kind - 1]);
    PaintKit::setColour(cr, 0xffffff);
    PaintKit::fillAndOutline(cr, kColours[kind - 1], 1.6);
}

void EffectPainter::paintDust(cairo_t* cr, double width, double height, int step) {
    step = std::clamp(step, 1, 6);
    cairo_scale(cr, width / 40, height / 28);
    // Puffs start by the sheep's feet (the right edge) and drift outwards as they fade.
    const double alpha = 1.0 - (step - 1) * 0.14;
    const double r = 4 + step;
    const double x = 34 - 3.5 * step;
    PaintKit::ellipse(cr, x, 20, r, r * 0.8);
    PaintKit::ellipse(cr, x + r * 0.9, 22, r * 0.7, r * 0.6);
    PaintKit::ellipse(cr, x - r * 0.8, 22 - step * 0.8, r * 0.6, r * 0.5);
    PaintKit::setColour(cr, 0xe8dcc4, alpha);
    cairo_fill_preserve(cr);
    PaintKit::setColour(cr, 0xb8a888, alpha);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void EffectPainter::paintStar(cairo_t* cr, double width, double height, bool big, int picture) {
    cairo_scale(cr, width / 18, height / 18);
    const double outer = big ? 8 : 5;
    PaintKit::star(cr, 9, 9, outer, outer * 0.45, 5);
    PaintKit::setColour(cr, picture == 2 ? 0xfff6a0 : 0xffd93b);
    PaintKit::fillAndOutline(cr, 0xe0a020, 0.6);
    // The second picture adds a thin four-pointed glint, turned by 45 degrees, over the star.
    if (picture == 2) {
        PaintKit::star(cr, 9, 9, outer * 1.1, outer * 0.12, 4, M_PI / 4);
        PaintKit::setColour(cr, 0xffffff, 0.9);
        cairo_fill(cr);
    }
}

void EffectPainter::paintLine(cairo_t* cr, double width, double height, bool yellow, int length) {
    cairo_scale(cr, width / 8, height / 28);
    // Length 1 gives 11.5 units and length 4 gives 28, measured up from y = 27, so the foot stays
    // put while the top rises.
    const double h = 6 + 5.5 * std::clamp(length, 1, 4);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 27 - h, 0, 27);
    const uint32_t c = yellow ? 0xffe14d : 0xffffff;
    cairo_pattern_add_color_stop_rgba(gradient, 0, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                      (c & 0xff) / 255.0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                      (c & 0xff) / 255.0, 0.1);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 4, 27 - h + 2);
    cairo_line_to(cr, 4, 26);
    // The wider stroke goes first and keeps the path; the gradient stroke on top leaves one unit
    // of it showing on either side as an edge.
    PaintKit::setColour(cr, yellow ? 0xd9a400 : 0xb0c8e8, 0.6);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, gradient);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Releases this function's own reference; the context holds another while the gradient is its
    // source.
    cairo_pattern_destroy(gradient);
}

}  // namespace tovinka::platform::painters
