#pragma once

#include <cairo.h>

#include <string>

namespace tovinka::platform::painters {

// Draws the field's small things and vehicles: grass tufts, the coin, the rainbow stone, the train cars,
// the boats and the electric wool train.
class FieldItemPainter {
public:
    // Grass tuft at growth stage 1 (sprout) to 4 (full).
    static void paintGrass(cairo_t* cr, double width, double height, int stage);
    // The sales coin.
    static void paintCoin(cairo_t* cr, double width, double height);
    // The rainbow stone; `twinkle` adds the blinking sparkle of the small icon.
    static void paintRainbowStone(cairo_t* cr, double width, double height, bool twinkle);
    // A passenger train car seen from above ("UP", "DOWN") or from the side ("RIGHT").
    static void paintTrain(cairo_t* cr, double width, double height, const std::string& direction);
    // A boat seen from above, bow towards "UP", "DOWN", "LEFT" or "RIGHT".
    static void paintBoat(cairo_t* cr, double width, double height, const std::string& direction);
    // The electric wool train from the side, doors closed (1) to open (4).
    static void paintWoolTrain(cairo_t* cr, double width, double height, int doors);
};

}  // namespace tovinka::platform::painters
