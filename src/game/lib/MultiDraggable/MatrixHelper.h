#pragma once

#include <optional>

#include "platform/display/Matrix.h"
#include "platform/display/Point.h"

namespace tovinka::lib::MultiDraggable {

// Transform arithmetic of the camera.
class MatrixHelper {
public:
    // The translation that carries finger 0 from its baseline to its current position; none when both
    // a baseline and a current position of finger 1 are given (the two-finger case has no pan).
    static std::optional<platform::Matrix> deltaMatrixArray(platform::Point baseline0,
                                                           std::optional<platform::Point> baseline1,
                                                           platform::Point current0,
                                                           std::optional<platform::Point> current1);
    // The transform with its linear part and its translation multiplied by the factor.
    static platform::Matrix scaled(const platform::Matrix& m, double factor);
    // The transform with its translation changed so that the local point maps to parentPoint.
    static platform::Matrix keepingPoint(platform::Matrix m, platform::Point local, platform::Point parentPoint);
};

}  // namespace tovinka::lib::MultiDraggable
