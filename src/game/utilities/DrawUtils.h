#pragma once

#include <cstdint>

#include "platform/display/Graphics.h"

namespace tovinka::utilities {

// Filled circular sectors (the clock-face masks of countdown gauges).
class DrawUtils {
public:
    // Replaces the drawing of target by the sector around (nX, nY) of radius nR from nStD degrees over
    // nInD degrees (clockwise on screen), built from quadratic pieces of at most 2 degrees. No outline
    // when lineThickness is 0. A sweep of 360 is a full disc, a sweep of 0 draws nothing.
    static void ougiCircle(platform::Graphics& target, double nX, double nY, double nR, double nStD,
                           double nInD, uint32_t fillColor, double fillAlpha = 1, double lineThickness = 0,
                           uint32_t lineColor = 0);
};

}  // namespace tovinka::utilities
