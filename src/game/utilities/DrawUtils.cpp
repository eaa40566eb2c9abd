#include "utilities/DrawUtils.h"

#include <cmath>
#include <numbers>

namespace tovinka::utilities {
namespace {

constexpr double kPieceDegrees = 2;

double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// One arc piece from angle a over s degrees: its control point is where the tangents at both ends meet,
// nR × tan(s / 2) back from the end point along the end's tangent.
void curvePiece(platform::Graphics& g, double nX, double nY, double nR, double a, double s) {
    const double end = toRadians(a + s);
    const double back = nR * std::tan(toRadians(s) / 2);
    const double ex = nX + nR * std::cos(end);
    const double ey = nY + nR * std::sin(end);
    g.curveTo(ex + back * std::sin(end), ey - back * std::cos(end), ex, ey);
}

}  // namespace

void DrawUtils::ougiCircle(platform::Graphics& target, double nX, double nY, double nR, double nStD,
                           double nInD, uint32_t fillColor, double fillAlpha, double lineThickness,
                           uint32_t lineColor) {
    target.clear();
    if (nInD == 0) return;
    if (lineThickness == 0) {
        target.lineStyle();
    } else {
        target.lineStyle(lineThickness, lineColor);
    }
    target.beginFill(fillColor, fillAlpha);
    target.moveTo(nX, nY);
    target.lineTo(nX + nR * std::cos(toRadians(nStD)), nY + nR * std::sin(toRadians(nStD)));
    if (nInD <= kPieceDegrees) {
        curvePiece(target, nX, nY, nR, nStD, nInD);
    } else {
        const double pieces = std::floor(nInD / kPieceDegrees);
        const double remainder = nInD - kPieceDegrees * pieces;
        if (remainder != 0) curvePiece(target, nX, nY, nR, nStD, remainder);
        for (double k = 0; k < pieces; ++k) {
            curvePiece(target, nX, nY, nR, nStD + remainder + kPieceDegrees * k, kPieceDegrees);
        }
    }
    target.lineTo(nX, nY);
    target.endFill();
}

}  // namespace tovinka::utilities
