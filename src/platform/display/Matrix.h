#pragma once

#include <cmath>

#include "platform/display/Point.h"
#include "platform/display/Rect.h"

namespace tovinka::platform {

// A 2D affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1;   // x scale / rotation component
    double b = 0;   // y shear / rotation component
    double c = 0;   // x shear / rotation component
    double d = 1;   // y scale / rotation component
    double tx = 0;  // x translation
    double ty = 0;  // y translation

    // The transform of scale, then rotation (degrees), then translation, as display objects use.
    static Matrix fromProperties(double x, double y, double scaleX, double scaleY, double rotationDegrees);
    // A pure translation.
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    // A pure scale.
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // This transform followed by `then` (points go through this first).
    Matrix concat(const Matrix& then) const {
        return {a * then.a + b * then.c,
                a * then.b + b * then.d,
                c * then.a + d * then.c,
                c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx,
                tx * then.b + ty * then.d + then.ty};
    }
    // The inverse; a singular matrix inverts to all zeros (every point maps to the origin).
    Matrix invert() const;
    // Whether the matrix can be inverted.
    bool isInvertible() const {
        const double det = a * d - b * c;
        return det != 0 && std::isfinite(det);
    }
    // Applies the full transform to a point.
    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (no translation).
    Point deltaTransformPoint(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The bounding box of a transformed rectangle.
    Rect transformRect(const Rect& r) const;
    // Whether the linear part is a scale without rotation or shear.
    bool isAxisAligned() const { return b == 0 && c == 0; }
    // Exact equality of all six values.
    bool operator==(const Matrix&) const = default;
};

}  // namespace tovinka::platform
