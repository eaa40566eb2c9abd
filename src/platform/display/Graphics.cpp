/*
 * Records drawing calls as a flat list of commands and answers questions about the result: its
 * bounds, whether a point hits it and whether it shows at all. Rectangles and ellipses are reduced
 * to moves, lines and quadratic curves, so the list holds no other geometry. Bounds and hit tests
 * share walk, which replays the list as straight segments with curves cut into short pieces. Each
 * change to the list goes through changed, which takes a new version number and marks the cached
 * bounds as stale.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/VersionCounter.h"

namespace tovinka::platform {
namespace {

constexpr int kCurveSteps = 12;

// Quadratic segments per quarter ellipse; two per quarter keeps the error far below a pixel.
void addEllipseArc(Graphics& g, double cx, double cy, double rx, double ry, double fromDeg, double toDeg) {
    constexpr double step = 45.0;
    // The control point lies where the tangents at both ends of the segment meet, at 1 / cos(22.5
    // degrees), about 1.082, times the radius. The pen must already stand at fromDeg, and the span
    // has to be a multiple of 45 degrees or the last segment runs past toDeg.
    const double k = 1.0 / std::cos(step / 2 * std::numbers::pi / 180);
    for (double a = fromDeg; a < toDeg - 1e-9; a += step) {
        double mid = (a + step / 2) * std::numbers::pi / 180, end = (a + step) * std::numbers::pi / 180;
        g.curveTo(cx + rx * k * std::cos(mid), cy + ry * k * std::sin(mid), cx + rx * std::cos(end),
                  cy + ry * std::sin(end));
    }
}

// Projects p onto the line and clamps to the segment's ends: from (0,0) to (10,0), p (5,3) gives t
// 0.5 and distance 3. A segment of no length counts as the point a.
double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Point quadAt(Point a, Point c, Point b, double t) {
    double u = 1 - t;
    return {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y};
}

// Walks the commands the way the renderer draws them: each fill region (beginFill to endFill) is a set
// of sub-paths closed back to their start; line segments carry the line style in force.
template <class OnSegment, class OnRegionEnd>
void walk(const std::vector<Graphics::Command>& commands, OnSegment onSegment, OnRegionEnd onRegionEnd) {
    using Op = Graphics::Command::Op;
    bool filling = false;
    double lineWidth = NAN;
    Point pen, start;
    // The closing edge bounds the fill but was not drawn as a line, so it carries NaN and gets no
    // stroke.
    auto closeSubpath = [&] {
        if (filling && (pen.x != start.x || pen.y != start.y)) onSegment(pen, start, NAN, true);
        pen = start;
    };
    for (const auto& c : commands) {
        switch (c.op) {
            case Op::LineStyle:
                lineWidth = c.a;
                break;
            case Op::BeginFill:
            case Op::EndFill:
                if (filling) {
                    closeSubpath();
                    onRegionEnd();
                }
                filling = c.op == Op::BeginFill;
                start = pen;
                break;
            case Op::MoveTo:
                // A move inside a fill closes the sub-path but leaves the region open, so a second
                // outline within it can cut a hole.
                closeSubpath();
                pen = start = {c.a, c.b};
                break;
            case Op::LineTo:
                onSegment(pen, Point{c.a, c.b}, lineWidth, filling);
                pen = {c.a, c.b};
                break;
            case Op::CurveTo: {
                Point from = pen, ctrl{c.a, c.b}, to{c.c, c.d};
                for (int i = 1; i <= kCurveSteps; ++i) {
                    Point q = quadAt(from, ctrl, to, double(i) / kCurveSteps);
                    onSegment(pen, q, lineWidth, filling);
                    pen = q;
                }
                pen = to;
                break;
            }
        }
    }
    // A fill left open at the end counts as closed, as if endFill had been called.
    if (filling) {
        closeSubpath();
        onRegionEnd();
    }
}

}  // namespace

void Graphics::changed() {
    version_ = VersionCounter::next();
    boundsDirty_ = true;
}

void Graphics::add(Command::Op op, double a, double b, double c, double d) {
    commands_.push_back({op, a, b, c, d});
    changed();
}

void Graphics::clear() {
    commands_.clear();
    pen_ = {};
    changed();
}

// A line keeps thickness, colour and alpha in a, b and c, while a fill keeps colour and alpha in a
// and b. The mask drops bits above the 24-bit colour, which a double holds exactly.
void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    add(Command::Op::LineStyle, thickness, double(rgb & 0xFFFFFF), std::clamp(alpha, 0.0, 1.0));
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    add(Command::Op::BeginFill, double(rgb & 0xFFFFFF), std::clamp(alpha, 0.0, 1.0));
}

void Graphics::endFill() {
    add(Command::Op::EndFill);
}

void Graphics::moveTo(double x, double y) {
    add(Command::Op::MoveTo, x, y);
    pen_ = {x, y};
}

void Graphics::lineTo(double x, double y) {
    add(Command::Op::LineTo, x, y);
    pen_ = {x, y};
}

void Graphics::curveTo(double controlX, double controlY, double x, double y) {
    add(Command::Op::CurveTo, controlX, controlY, x, y);
    pen_ = {x, y};
}

void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    lineTo(x, y);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    if (std::isnan(ellipseH)) ellipseH = ellipseW;
    // Each radius is half the ellipse size, held to half the box: width 100, height 20 and ellipse
    // 30 by 30 give radii 15 and 10.
    double rx = std::clamp(ellipseW / 2, 0.0, std::abs(w) / 2),
           ry = std::clamp(ellipseH / 2, 0.0, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    moveTo(x + rx, y);
    lineTo(x + w - rx, y);
    addEllipseArc(*this, x + w - rx, y + ry, rx, ry, -90, 0);
    lineTo(x + w, y + h - ry);
    addEllipseArc(*this, x + w - rx, y + h - ry, rx, ry, 0, 90);
    lineTo(x + rx, y + h);
    addEllipseArc(*this, x + rx, y + h - ry, rx, ry, 90, 180);
    lineTo(x, y + ry);
    addEllipseArc(*this, x + rx, y + ry, rx, ry, 180, 270);
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    moveTo(cx + rx, cy);
    addEllipseArc(*this, cx, cy, rx, ry, 0, 360);
}

Rect Graphics::bounds() const {
    if (!boundsDirty_) return bounds_;
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    auto include = [&](Point p, double pad) {
        l = std::min(l, p.x - pad);
        t = std::min(t, p.y - pad);
        r = std::max(r, p.x + pad);
        b = std::max(b, p.y + pad);
    };
    walk(
        commands_,
        [&](Point from, Point to, double lineWidth, bool filling) {
            bool stroked = !std::isnan(lineWidth);
            if (!stroked && !filling) return;
            // Thinner lines count as one unit wide. A line of width 10 from (0,0) to (100,0) gives
            // x -5, y -5, width 110 and height 10.
            double pad = stroked ? std::max(lineWidth, 1.0) / 2 : 0;
            include(from, pad);
            include(to, pad);
        },
        [] {});
    // Without a drawn segment l stays above r, and the result is the default Rect.
    bounds_ = l <= r ? Rect{l, t, r - l, b - t} : Rect{};
    boundsDirty_ = false;
    return bounds_;
}

bool Graphics::hitTest(Point p) const {
    bool inside = false, regionInside = false, onStroke = false;
    walk(
        commands_,
        [&](Point a, Point b, double lineWidth, bool filling) {
            // Counts the edges crossed by a ray going right from p. The uneven comparison counts a
            // corner once where the outline passes through the ray's height, and skips level
            // edges, which also keeps the divisor from being zero.
            if (filling && ((a.y > p.y) != (b.y > p.y)) &&
                p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                regionInside = !regionInside;
            }
            if (!std::isnan(lineWidth) && distanceToSegment(p, a, b) <= std::max(lineWidth, 1.0) / 2)
                onStroke = true;
        },
        [&] {
            // Even-odd applies within one region: two overlapping fills both count, while two
            // outlines in one fill cancel where they overlap.
            inside = inside || regionInside;
            regionInside = false;
        });
    return inside || onStroke;
}

bool Graphics::paintsAnything() const {
    bool stroking = false;
    for (const auto& c : commands_) {
        switch (c.op) {
            case Command::Op::LineStyle:
                stroking = !std::isnan(c.a) && c.c > 0;
                break;
            case Command::Op::BeginFill:
                // A visible fill counts at once, even if no segment follows it, while a line style
                // needs a segment.
                if (c.b > 0) return true;
                break;
            case Command::Op::LineTo:
            case Command::Op::CurveTo:
                if (stroking) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace tovinka::platform
