#pragma once

#include <cairo.h>

namespace tovinka::platform::painters {

// Draws the one-shot effects over sheep: bleat marks, landing dust, and the stars and light lines of the
// grow burst.
class EffectPainter {
public:
    // Bleat mark of kind 1 to 3 at step 1 (just out) to 5 (full).
    static void paintBleat(cairo_t* cr, double width, double height, int kind, int step);
    // Dust puff at step 1 (touch-down) to 6 (settling), drawn for the left side.
    static void paintDust(cairo_t* cr, double width, double height, int step);
    // Star: big (true) or small, picture 1 or 2 (2 the brighter).
    static void paintStar(cairo_t* cr, double width, double height, bool big, int picture);
    // Rising light line, yellow (true) or white, length 1 to 4.
    static void paintLine(cairo_t* cr, double width, double height, bool yellow, int length);
};

}  // namespace tovinka::platform::painters
