#pragma once

#include <cstdint>

typedef struct _cairo cairo_t;

namespace tovinka::platform {

class NativeViewLayer;

// Draws the native-view layer over a rendered frame: video cards cover the image with their kind
// and a countdown; banners and MRecs are labelled boxes at their pixel rectangles.
class NativeViewPainter {
public:
    // Paints every view of the layer in window pixels; `nowMs` is the program clock for countdowns.
    static void paint(cairo_t* cr, int width, int height, const NativeViewLayer& layer, int64_t nowMs);
};

}  // namespace tovinka::platform
