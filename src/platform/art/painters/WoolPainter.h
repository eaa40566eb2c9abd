#pragma once

#include <cairo.h>

#include <string>

namespace tovinka::platform::painters {

// Draws wool that is not on a sheep: yarn balls of a base colour in each phase, the white fleece
// puffs of a wool token and the small bits that fly off it.
class WoolPainter {
public:
    // A yarn ball: phase "SHOW_1".."SHOW_4" (appearing), "HIDE_1".."HIDE_4" (vanishing) or
    // "WALK_V_1".."WALK_V_6" (rolling up or down); `color` is the base-colour word.
    static void paintBall(cairo_t* cr, double width, double height, const std::string& color,
                          const std::string& phase);
    // A fleece puff: "STAY_1", "STAY_2", "STAY_3" or "WALK_2".
    static void paintPuff(cairo_t* cr, double width, double height, const std::string& variant);
    // A flying bit of wool, 1 (largest) to 3.
    static void paintBit(cairo_t* cr, double width, double height, int size);
};

}  // namespace tovinka::platform::painters
