#pragma once

#include <cstdint>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"

typedef struct _cairo cairo_t;

namespace tovinka::platform {

// The two settings every painter makes on a Cairo context: the user-to-device matrix and a colour
// through a colour transform.
class CairoPaint {
public:
    static void setMatrix(cairo_t* cr, const Matrix& m);
    // The colour 0xRRGGBB at the alpha (0–1), each channel through the transform and clamped.
    static void setColor(cairo_t* cr, std::uint32_t rgb, double alpha, const ColorTransform& ct);
};

}  // namespace tovinka::platform
