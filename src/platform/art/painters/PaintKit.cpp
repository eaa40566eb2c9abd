/*
 * Turns 24-bit RGB numbers and shape parameters into Cairo sources and paths for the painters to
 * build on. Colours are split into channels from 0 to 1, changed there and packed back. The shape
 * helpers only append to the current path, so several shapes can be joined before one fill; the
 * filling helpers then use that path up. The usual order is therefore shape, source, fill, and
 * line settings changed on the way stay on the context.
 */
#include "platform/art/painters/PaintKit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

namespace tovinka::platform::painters {

namespace {

double channel(uint32_t rgb, int shift) {
    return ((rgb >> shift) & 0xff) / 255.0;
}

uint32_t pack(double r, double g, double b) {
    // Clamping lets callers pass results outside 0 to 1, such as a mix with t above 1, without one
    // channel spilling into its neighbour's bits.
    auto c = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

uint32_t PaintKit::baseColour(const std::string& word) {
    static const std::unordered_map<std::string, uint32_t> colours = {
        {"white", 0xfaf7ef},  {"black", 0x3c3a40},  {"brown", 0xa8744a}, {"yellow", 0xf6d65a},
        {"gray", 0xa9a9ae},   {"orange", 0xf59a3c}, {"sky", 0x8fd0f2},   {"green", 0x8fcf6a},
        {"purple", 0xb08ad8}, {"pink", 0xf5a8c8},   {"red", 0xe0524a},   {"rainbow", 0xf2e6ff}};
    auto found = colours.find(word);
    return found == colours.end() ? 0xfaf7ef : found->second;
}

uint32_t PaintKit::shade(uint32_t rgb, double factor) {
    if (factor <= 1)
        return pack(channel(rgb, 16) * factor, channel(rgb, 8) * factor, channel(rgb, 0) * factor);
    // A factor of 1.25 goes a quarter of the way to white; 2 and above give pure white.
    return mix(rgb, 0xffffff, std::min(factor - 1, 1.0));
}

uint32_t PaintKit::mix(uint32_t a, uint32_t b, double t) {
    auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return pack(lerp(channel(a, 16), channel(b, 16)), lerp(channel(a, 8), channel(b, 8)),
                lerp(channel(a, 0), channel(b, 0)));
}

uint32_t PaintKit::hash(const std::string& text) {
    uint32_t h = 2166136261u;
    // FNV-1a with wrapping 32-bit arithmetic. The unsigned char keeps bytes above 127 from being
    // sign-extended, so a text gives the same number on every platform.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

void PaintKit::setColour(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

void PaintKit::setRainbow(cairo_t* cr, double x, double y, double width, double height) {
    static constexpr uint32_t stops[] = {0xff6b6b, 0xffb347, 0xfff06a, 0x7ee081, 0x6ec6ff, 0xb48cff};
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x, y, x + width, y + height);
    const int n = static_cast<int>(std::size(stops));
    for (int i = 0; i < n; ++i) {
        // The six stops sit at 0, 0.2, 0.4 and so on up to 1.
        cairo_pattern_add_color_stop_rgb(gradient, i / double(n - 1), channel(stops[i], 16),
                                         channel(stops[i], 8), channel(stops[i], 0));
    }
    cairo_set_source(cr, gradient);
    // The context holds its own reference to the gradient, so this one can go.
    cairo_pattern_destroy(gradient);
}

void PaintKit::setBase(cairo_t* cr, const std::string& word, double x, double y, double width,
                       double height) {
    if (word == "rainbow") {
        setRainbow(cr, x, y, width, height);
    } else {
        setColour(cr, baseColour(word));
    }
}

void PaintKit::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    // Each arc starts where a straight side ends, and Cairo draws the sides itself by joining the
    // arcs. This needs r to be at most half of w and of h.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void PaintKit::ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the whole context into an error state and stop later drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its shape after the restore, while a later stroke gets an even pen instead of
    // one stretched by rx and ry.
    cairo_restore(cr);
}

void PaintKit::fluff(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps) {
    // One closed outline of outward half-circles around the ellipse: cheaper than overlapping circles
    // and with a clean rim.
    bumps = std::max(bumps, 3);
    // Roughly the outline's length per bump, times 0.55 as radius, so that neighbours overlap a
    // little. Radii 20 and 14 with 11 bumps give about 5.3.
    const double bump = M_PI * (rx + ry) / bumps * 0.55;
    // Centres lie 0.6 of a bump inside the ellipse, so the bumps reach 0.4 of their radius beyond
    // rx and ry.
    const double inner = 0.6 * bump;
    cairo_new_sub_path(cr);
    for (int i = 0; i < bumps; ++i) {
        const double a = 2 * M_PI * i / bumps;
        const double bx = cx + std::cos(a) * std::max(rx - inner, 1.0);
        const double by = cy + std::sin(a) * std::max(ry - inner, 1.0);
        // The direction square to the ellipse's edge, which differs from the angle a unless rx
        // equals ry; bumps turned by a alone would tilt on flat shapes.
        const double normal = std::atan2(std::sin(a) * rx, std::cos(a) * ry);
        cairo_arc(cr, bx, by, bump, normal - M_PI * 0.55, normal + M_PI * 0.55);
    }
    cairo_close_path(cr);
}

void PaintKit::fleece(cairo_t* cr, const std::string& baseWord, uint32_t outline, double cx, double cy,
                      double rx, double ry, int bumps, double rim) {
    fluff(cr, cx, cy, rx + rim, ry + rim, bumps);
    setColour(cr, outline);
    cairo_fill(cr);
    fluff(cr, cx, cy, rx, ry, bumps);
    setBase(cr, baseWord, cx - rx, cy - ry, rx * 2, ry * 2);
    cairo_fill(cr);
}

void PaintKit::star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Corners alternate between the two radii, starting at the top; five points give a corner
        // every 36 degrees.
        const double a = turn - M_PI / 2 + M_PI * i / points;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void PaintKit::fillAndOutline(cairo_t* cr, uint32_t outline, double width) {
    // The outline is stroked under the fill, so overlapping parts of one shape show only their rim.
    cairo_pattern_t* fill = cairo_pattern_reference(cairo_get_source(cr));
    // This replaces the source, so the reference taken above is what keeps the caller's fill
    // alive.
    setColour(cr, outline);
    // Half of a stroke falls inside the path and is hidden by the fill, hence twice the visible
    // width.
    cairo_set_line_width(cr, width * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

void PaintKit::solid(cairo_t* cr, uint32_t rgb, double outlineWidth) {
    setColour(cr, rgb);
    fillAndOutline(cr, shade(rgb, 0.55), outlineWidth);
}

}  // namespace tovinka::platform::painters
