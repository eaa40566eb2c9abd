/*
 * Hands the platform's matrices and transformed colours to Cairo, whose matrix takes the six
 * values in the order a, b, c, d, tx, ty.
 */
#include "platform/render/CairoPaint.h"

#include <cairo.h>

#include <algorithm>

namespace tovinka::platform {

void CairoPaint::setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

void CairoPaint::setColor(cairo_t* cr, std::uint32_t rgb, double alpha, const ColorTransform& ct) {
    // Works in 0–255 units, as the offsets do: 128 with multiplier 0.5 and offset 10 gives 74,
    // passed on as 0.29.
    auto ch = [](double v, double mul, double off) { return std::clamp(v * mul + off, 0.0, 255.0) / 255.0; };
    cairo_set_source_rgba(cr, ch((rgb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset),
                          ch((rgb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset),
                          ch(rgb & 0xFF, ct.blueMultiplier, ct.blueOffset),
                          ch(alpha * 255, ct.alphaMultiplier, ct.alphaOffset));
}

}  // namespace tovinka::platform
