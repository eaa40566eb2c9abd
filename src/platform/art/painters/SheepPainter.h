#pragma once

#include <cairo.h>

#include <array>
#include <string>

#include "platform/art/painters/SheepLook.h"

namespace tovinka::platform::painters {

// Draws sheep: a pose ("RIGHT_WALK_1", "SHEARED_UP_EAT", "RIGHT_SLEEP", ...) facing right, up (from
// behind) or down (towards the viewer), grown or sheared, in the kind's wool colour and details; and the
// lump of wool shorn from the kind.
class SheepPainter {
public:
    // Every pose it draws (picture names are "IMG_SHEEP_<n>_" + pose).
    static constexpr std::array<const char*, 24> POSES = {"RIGHT_WALK_1",
                                                          "RIGHT_WALK_2",
                                                          "RIGHT_STAY",
                                                          "RIGHT_SLEEP",
                                                          "UP_WALK_1",
                                                          "UP_WALK_2",
                                                          "UP_STAY",
                                                          "DOWN_WALK_1",
                                                          "DOWN_WALK_2",
                                                          "DOWN_STAY",
                                                          "SHEARED_RIGHT_STAY",
                                                          "SHEARED_RIGHT_WALK_1",
                                                          "SHEARED_RIGHT_WALK_2",
                                                          "SHEARED_RIGHT_EAT",
                                                          "SHEARED_UP_STAY_1",
                                                          "SHEARED_UP_STAY_2",
                                                          "SHEARED_UP_WALK_1",
                                                          "SHEARED_UP_WALK_2",
                                                          "SHEARED_UP_EAT",
                                                          "SHEARED_DOWN_STAY_1",
                                                          "SHEARED_DOWN_STAY_2",
                                                          "SHEARED_DOWN_WALK_1",
                                                          "SHEARED_DOWN_WALK_2",
                                                          "SHEARED_DOWN_EAT"};

    // The pose on a width x height canvas.
    static void paint(cairo_t* cr, double width, double height, const SheepLook& look,
                      const std::string& pose);
    // The kind's shorn wool on a width x height canvas.
    static void paintWool(cairo_t* cr, double width, double height, const SheepLook& look);
    // Forgets the bodies and heads kept for the kinds drawn last (pictures drawn afterwards look the same).
    static void clearPartCache();
};

}  // namespace tovinka::platform::painters
