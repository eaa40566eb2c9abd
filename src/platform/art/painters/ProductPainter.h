#pragma once

#include <cairo.h>

#include <string>

namespace tovinka::platform::painters {

// Draws the knitted products: "SOCKS", "GLOVES", "MUFFLER", "SWEATER", "HAT", "CARDIGAN", "TIE", "BAG",
// "COAT". The variant names the picture: "WALK_1"/"WALK_2" of a one-step product, and of a two-step
// product "WALK_1_n" and "WALK_V_1_n" (half made, on its needles), "WALK_2_n" (finished) and
// "SHOW_1_4".."SHOW_1_0" (half made, shrinking away).
class ProductPainter {
public:
    static void paint(cairo_t* cr, double width, double height, const std::string& product,
                      const std::string& variant);
};

}  // namespace tovinka::platform::painters
