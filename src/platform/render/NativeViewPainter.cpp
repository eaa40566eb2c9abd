/*
 * Draws placeholder cards and boxes for native views straight in window pixels. paint sets aside
 * the caller's matrix and clip, goes through the views in layer order, so later ones cover earlier
 * ones, and then restores the context. Both kinds of view set their text through centredText,
 * which uses whatever source colour is current.
 */
#include "platform/render/NativeViewPainter.h"

#include <cairo.h>

#include <algorithm>
#include <string>

#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {
namespace {

// The text centred on (cx, cy); a text wider than `maxWidth` is set smaller so that it keeps inside.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // A text advancing 300 at size 20 with maxWidth 150 is set at size 10. It is measured again
    // because the centring below needs the extents of the final size.
    if (extents.x_advance > maxWidth && extents.x_advance > 0) {
        cairo_set_font_size(cr, size * maxWidth / extents.x_advance);
        cairo_text_extents(cr, text.c_str(), &extents);
    }
    // Bearings run from the text origin to the ink's corner, so subtracting them centres the
    // visible ink, not the origin.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
    cairo_show_text(cr, text.c_str());
}

void paintCard(cairo_t* cr, const NativeViewLayer::View& view, int width, int height, int64_t nowMs) {
    cairo_set_source_rgb(cr, 0.12, 0.14, 0.18);
    cairo_paint(cr);
    // Everything scales with the shorter side: at 800 by 600 the unit is 30, the label is 36 high
    // and the countdown 30.
    const double unit = std::min(width, height) / 20.0;
    cairo_set_source_rgb(cr, 1, 1, 1);
    centredText(cr, view.label, width / 2.0, height / 2.0 - unit, unit * 1.2, width - 2 * unit);
    std::string countdown = "…";
    // A negative end time means no countdown, and the ellipsis stays.
    if (view.endsAtMs >= 0) {
        const int64_t left = std::max<int64_t>(0, view.endsAtMs - nowMs);
        // Rounds up to whole seconds: 1 ms left shows 1 s, 2001 ms shows 3 s, and 0 s appears only
        // once the time is up.
        countdown = std::to_string((left + 999) / 1000) + " s";
    }
    centredText(cr, countdown, width / 2.0, height / 2.0 + unit, unit, width - 2 * unit);
    const Rect mark = NativeViewLayer::closeMark(width, height);
    cairo_set_line_width(cr, std::max(2.0, mark.width / 10));
    // The square and both diagonals form one path, drawn by the single stroke below.
    cairo_rectangle(cr, mark.x, mark.y, mark.width, mark.height);
    cairo_move_to(cr, mark.x + mark.width * 0.25, mark.y + mark.height * 0.25);
    cairo_line_to(cr, mark.x + mark.width * 0.75, mark.y + mark.height * 0.75);
    cairo_move_to(cr, mark.x + mark.width * 0.75, mark.y + mark.height * 0.25);
    cairo_line_to(cr, mark.x + mark.width * 0.25, mark.y + mark.height * 0.75);
    cairo_stroke(cr);
}

void paintBox(cairo_t* cr, const NativeViewLayer::View& view) {
    const Rect& r = view.rect;
    if (r.isEmpty()) return;
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_set_source_rgb(cr, 0.85, 0.87, 0.9);
    // Keeps the rectangle's path for the border stroke.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.32, 0.36);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double inset = std::min(r.width, r.height) * 0.05;
    // A 320 by 50 box gets size 20, from its height, and a text limit of 315.
    centredText(cr, view.label, r.x + r.width / 2, r.y + r.height / 2, std::min(r.height * 0.4, r.width / 6),
                r.width - 2 * inset);
}

}  // namespace

void NativeViewPainter::paint(cairo_t* cr, int width, int height, const NativeViewLayer& layer, int64_t nowMs) {
    if (layer.views().empty()) return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (const auto& view : layer.views()) {
        if (view.kind == NativeViewLayer::Kind::VideoCard) {
            paintCard(cr, view, width, height, nowMs);
        } else {
            paintBox(cr, view);
        }
    }
    cairo_restore(cr);
}

}  // namespace tovinka::platform
