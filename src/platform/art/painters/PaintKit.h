#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace tovinka::platform::painters {

// Small Cairo helpers shared by the picture painters: colours, soft outlines and fluffy shapes.
class PaintKit {
public:
    // The RGB of a base-colour word of the sheep master; white for an unknown word.
    static uint32_t baseColour(const std::string& word);
    // The colour mixed towards black (factor < 1) or white (factor > 1).
    static uint32_t shade(uint32_t rgb, double factor);
    // The colour mixed with another, t = 0 gives `a`.
    static uint32_t mix(uint32_t a, uint32_t b, double t);
    // A stable number for a text, to pick details deterministically.
    static uint32_t hash(const std::string& text);

    // Sets a solid source colour.
    static void setColour(cairo_t* cr, uint32_t rgb, double alpha = 1);
    // Sets a diagonal rainbow gradient across the box as the source.
    static void setRainbow(cairo_t* cr, double x, double y, double width, double height);
    // Sets the base colour as the source: solid, or the rainbow gradient over the box.
    static void setBase(cairo_t* cr, const std::string& word, double x, double y, double width,
                        double height);
    // Adds a rectangle with round corners of radius r to the path.
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    // Adds an ellipse to the path.
    static void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
    // Adds a cloud-like outline (bumps around an ellipse) to the path.
    static void fluff(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps);
    // A fluffy shape in a base colour with a rim; filled twice instead of stroked, which keeps the many
    // overlapping bumps cheap to draw.
    static void fleece(cairo_t* cr, const std::string& baseWord, uint32_t outline, double cx, double cy,
                       double rx, double ry, int bumps, double rim);
    // Adds a star to the path.
    static void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                     double turn = 0);
    // Fills the path with the current source over a rim of the outline colour, and clears the path.
    static void fillAndOutline(cairo_t* cr, uint32_t outline, double width);
    // Fills the path with a colour and strokes it darker.
    static void solid(cairo_t* cr, uint32_t rgb, double outlineWidth = 1.5);
};

}  // namespace tovinka::platform::painters
