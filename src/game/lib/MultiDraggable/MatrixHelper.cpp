/*
 * Computes camera transforms without keeping state: a one-finger pan, a scaling and a
 * re-anchoring.
 */
#include "lib/MultiDraggable/MatrixHelper.h"

namespace tovinka::lib::MultiDraggable {

using platform::Matrix;
using platform::Point;

std::optional<Matrix> MatrixHelper::deltaMatrixArray(Point baseline0, std::optional<Point> baseline1,
                                                     Point current0, std::optional<Point> current1) {
    if (baseline1 && current1) return std::nullopt;
    return Matrix::translation(current0.x - baseline0.x, current0.y - baseline0.y);
}

Matrix MatrixHelper::scaled(const Matrix& m, double factor) {
    return m.concat(Matrix::scaling(factor, factor));
}

// Only the translation changes, which moves every point equally: if local now lands on (30, 40)
// and should land on (50, 45), tx grows by 20 and ty by 5.
Matrix MatrixHelper::keepingPoint(Matrix m, Point local, Point parentPoint) {
    const Point now = m.transformPoint(local);
    m.tx += parentPoint.x - now.x;
    m.ty += parentPoint.y - now.y;
    return m;
}

}  // namespace tovinka::lib::MultiDraggable
