#pragma once

#include <cairo.h>

#include <string>

#include "lib/painters/SheepLook.h"

namespace tovinka::lib::painters {

// Draws sheep: a pose ("RIGHT_WALK_1", "SHEARED_UP_EAT", "RIGHT_SLEEP", ...) facing right, up (from
// behind) or down (towards the viewer), grown or sheared, in the kind's wool colour and details; and the
// lump of wool shorn from the kind.
class SheepPainter {
public:
    // The pose on a width x height canvas.
    static void paint(cairo_t* cr, double width, double height, const SheepLook& look,
                      const std::string& pose);
    // The kind's shorn wool on a width x height canvas.
    static void paintWool(cairo_t* cr, double width, double height, const SheepLook& look);
    // Forgets the bodies and heads kept for the kinds drawn last (pictures drawn afterwards look the same).
    static void clearPartCache();
};

}  // namespace tovinka::lib::painters
