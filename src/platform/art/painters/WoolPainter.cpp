/*
 * Draws loose wool with cairo in small fixed design units. Each public routine first scales the
 * canvas, so its coordinates hold for any picture size, then builds shapes and paints them through
 * PaintKit. A text or number argument picks the frame by changing a radius, strand offset, squash
 * or tilt, and nothing is remembered between calls. The transforms stay on the context afterwards,
 * so a caller that draws more with it has to save and restore around the call.
 */
#include "platform/art/painters/WoolPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/art/painters/PaintKit.h"

namespace tovinka::platform::painters {

namespace {

constexpr uint32_t kFleece = 0xfdfbf4;
constexpr uint32_t kFleeceRim = 0xbdb5a4;

int numberAfter(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match just at the start of the text. "SHOW_3" with
    // "SHOW_" gives 3; 0 means no match, which lets callers use the result as a condition.
    return text.rfind(prefix, 0) == 0 ? std::atoi(text.c_str() + prefix.size()) : 0;
}

// A ball of yarn with its wound strands; `phase` turns the strands for a vertical roll.
void ball(cairo_t* cr, const std::string& color, double cx, double cy, double r, double phase) {
    const uint32_t base = PaintKit::baseColour(color);
    PaintKit::ellipse(cr, cx, cy, r, r);
    PaintKit::setBase(cr, color, cx - r, cy - r, 2 * r, 2 * r);
    PaintKit::fillAndOutline(cr, PaintKit::shade(base, 0.5), std::max(r / 14, 0.6));
    // The clip keeps the strands inside the rim, and the restore below lifts it before the
    // highlight is drawn.
    cairo_save(cr);
    PaintKit::ellipse(cr, cx, cy, r * 0.92, r * 0.92);
    cairo_clip(cr);
    PaintKit::setColour(cr, PaintKit::shade(base, 0.72), 0.9);
    cairo_set_line_width(cr, std::max(r / 9, 0.8));
    for (int i = -3; i <= 3; ++i) {
        // Strands lie 0.32 r apart, and the phase moves them by a fraction of that gap: phase 0.5
        // with r 16 shifts them 2.56 units. A whole phase looks like 0, so the roll can loop.
        const double offset = (i + std::fmod(phase, 1.0)) * r * 0.32;
        cairo_move_to(cr, cx - r, cy + offset - r * 0.25);
        cairo_curve_to(cr, cx - r * 0.3, cy + offset + r * 0.2, cx + r * 0.3, cy + offset - r * 0.2, cx + r,
                       cy + offset + r * 0.25);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r);
    cairo_curve_to(cr, cx, cy - r * 0.2, cx, cy + r * 0.2, cx + r * 0.2, cy + r);
    cairo_stroke(cr);
    cairo_restore(cr);
    PaintKit::ellipse(cr, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18);
    PaintKit::setColour(cr, 0xffffff, 0.45);
    cairo_fill(cr);
}

void sparkles(cairo_t* cr, double cx, double cy, double spread, double size, int count) {
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * M_PI / count + 0.4;
        PaintKit::star(cr, cx + std::cos(a) * spread, cy + std::sin(a) * spread, size, size * 0.35, 4);
    }
    PaintKit::setColour(cr, 0xfff6a8);
    PaintKit::fillAndOutline(cr, 0xe0b830, 0.5);
}

}  // namespace

void WoolPainter::paintBall(cairo_t* cr, double width, double height, const std::string& color,
                            const std::string& phase) {
    cairo_scale(cr, width / 40, height / 40);
    if (int show = numberAfter(phase, "SHOW_")) {
        static constexpr double radius[] = {0, 6, 10, 13, 16};
        // The clamp keeps the index within 1 to 4, so "SHOW_9" draws the full radius of 16 and
        // entry 0 is not used.
        ball(cr, color, 20, 20, radius[std::clamp(show, 1, 4)], 0);
    } else if (int hide = numberAfter(phase, "HIDE_")) {
        // The ball shrinks into sparkles.
        const double r = 16 - 4.5 * std::clamp(hide, 1, 4);
        // The radius runs 11.5, 7, 2.5 and -2 over the four frames, so the last one has no ball,
        // just sparkles.
        if (r > 1) ball(cr, color, 20, 22, r, 0);
        sparkles(cr, 20, 20, 6 + 3 * hide, 2 + hide * 0.6, 5);
    } else {
        // Frames 1 to 6 give phases 0 to 5/6, one even step short of a full gap, so frame 1
        // follows frame 6 without a jump. Other texts also end here and get a full-size ball.
        ball(cr, color, 20, 20, 16, (numberAfter(phase, "WALK_V_") - 1) / 6.0);
    }
}

void WoolPainter::paintPuff(cairo_t* cr, double width, double height, const std::string& variant) {
    cairo_scale(cr, width / 48, height / 22);
    double squash = 1, shift = 0, tilt = 0;
    if (variant == "STAY_2") squash = 0.88;
    if (variant == "STAY_3") squash = 1.06;
    if (variant == "WALK_2") {
        shift = 2;
        tilt = 0.08;
    }
    // The origin moves to the middle of the 48 x 22 design first, so that the tilt and squash act
    // about the puff's centre and not the canvas corner.
    cairo_translate(cr, 24 + shift, 11);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, 1, squash);
    PaintKit::fluff(cr, 0, 0, 20, 8, 9);
    PaintKit::setColour(cr, kFleece);
    PaintKit::fillAndOutline(cr, kFleeceRim, 0.9);
    PaintKit::ellipse(cr, -6, -3, 6, 2.5);
    PaintKit::setColour(cr, 0xffffff, 0.8);
    cairo_fill(cr);
    if (variant == "STAY_3") {
        PaintKit::star(cr, 12, -4, 3, 1, 4);
        PaintKit::setColour(cr, 0xfff3a0);
        cairo_fill(cr);
    }
}

void WoolPainter::paintBit(cairo_t* cr, double width, double height, int size) {
    cairo_scale(cr, width / 16, height / 14);
    // Sizes 1, 2 and 3 give radii 5, 3.5 and 2. Without the clamp a size of 5 would make the
    // radius negative.
    const double r = 6.5 - 1.5 * std::clamp(size, 1, 3);
    PaintKit::fluff(cr, 8, 7, r, r * 0.8, 5);
    PaintKit::setColour(cr, kFleece);
    PaintKit::fillAndOutline(cr, kFleeceRim, 0.6);
}

}  // namespace tovinka::platform::painters
