/*
 * Builds, inverts and applies 2D transforms, with a shortcut for matrices without rotation or
 * shear.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovinka::platform {

Matrix Matrix::fromProperties(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    // Keeps b and c exactly zero, so isAxisAligned holds and transformRect can take its short
    // path.
    if (rotationDegrees == 0) return {scaleX, 0, 0, scaleY, x, y};
    double r = rotationDegrees * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix Matrix::invert() const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 gives ia 0.5
    // and tx -5.
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Rect Matrix::transformRect(const Rect& r) const {
    if (isAxisAligned()) {
        double x0 = a * r.x + tx, x1 = a * (r.x + r.width) + tx;
        double y0 = d * r.y + ty, y1 = d * (r.y + r.height) + ty;
        // A negative scale swaps the edges: with a = -1 and tx = 0, x 10 to 15 becomes -10 to -15,
        // so the left edge is -15.
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace tovinka::platform
