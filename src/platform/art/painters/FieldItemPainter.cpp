/*
 * Paints things that stand or move on the field from flat shapes laid back to front, so the order
 * of the drawing calls decides what covers what. Most methods scale the context to a fixed grid
 * and draw in its units; paintBoat instead works in the caller's units, moving the origin to the
 * centre and rotating. Stages and door counts are clamped, while directions are compared as
 * upper-case words. The transform is left changed on return, so callers must isolate it if they
 * draw on.
 */
#include "platform/art/painters/FieldItemPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/art/painters/PaintKit.h"

namespace tovinka::platform::painters {

namespace {

// The tyre is filled first and the hub, 0.4 of its radius, goes over it.
void wheel(cairo_t* cr, double x, double y, double r) {
    PaintKit::ellipse(cr, x, y, r, r);
    PaintKit::solid(cr, 0x4a4a52, 1);
    PaintKit::ellipse(cr, x, y, r * 0.4, r * 0.4);
    PaintKit::setColour(cr, 0xc8c8d0);
    cairo_fill(cr);
}

}  // namespace

void FieldItemPainter::paintGrass(cairo_t* cr, double width, double height, int stage) {
    stage = std::clamp(stage, 1, 4);
    cairo_scale(cr, width / 42, height / 40);
    // Stage 1 has 4 blades and stage 4 has 10; the full height goes from 12.5 to 32 units.
    const int blades = 2 + stage * 2;
    const double tall = 6 + stage * 6.5;
    for (int i = 0; i < blades; ++i) {
        // t runs from 0 at the left blade to 1 at the right. Tips spread wider than bases, so the
        // tuft fans out: at stage 1 the bases run from x = 15 to 27 and the tips from 10.5 to
        // 31.5.
        const double t = blades == 1 ? 0.5 : i / double(blades - 1);
        const double baseX = 21 + (t - 0.5) * (8 + stage * 4);
        const double tipX = 21 + (t - 0.5) * (14 + stage * 7);
        // The sine makes the tuft domed: the outer blades reach 0.75 of the full height, those
        // near the middle almost all of it.
        const double h = tall * (0.75 + 0.25 * std::sin(t * M_PI));
        cairo_move_to(cr, baseX - 2, 36);
        cairo_curve_to(cr, baseX - 2, 36 - h * 0.4, tipX - 1, 36 - h * 0.7, tipX, 36 - h);
        cairo_curve_to(cr, tipX + 1, 36 - h * 0.7, baseX + 2, 36 - h * 0.4, baseX + 2, 36);
        cairo_close_path(cr);
    }
    // The blades were gathered into one path, so they are filled and outlined together once the
    // loop is done.
    PaintKit::setColour(cr, stage < 4 ? 0x86cf5a : 0x5fb548);
    PaintKit::fillAndOutline(cr, 0x2f7a2a, 0.7);
    if (stage == 4) {
        PaintKit::ellipse(cr, 14, 14, 2.2, 2.2);
        PaintKit::ellipse(cr, 29, 11, 2.2, 2.2);
        PaintKit::solid(cr, 0xfff1a0, 0.6);
    }
}

void FieldItemPainter::paintCoin(cairo_t* cr, double width, double height) {
    cairo_scale(cr, width / 36, height / 36);
    PaintKit::ellipse(cr, 18, 18, 16, 16);
    PaintKit::solid(cr, 0xf5c02c, 1.2);
    PaintKit::ellipse(cr, 18, 18, 12, 12);
    PaintKit::solid(cr, 0xffd84a, 0.8);
    PaintKit::star(cr, 18, 18.5, 7, 3, 5);
    PaintKit::setColour(cr, 0xd49a10);
    cairo_fill(cr);
    // The highlight comes last, since it is half transparent and has to lie over the rim and face.
    PaintKit::ellipse(cr, 12, 11, 3.5, 2);
    PaintKit::setColour(cr, 0xffffff, 0.6);
    cairo_fill(cr);
}

void FieldItemPainter::paintRainbowStone(cairo_t* cr, double width, double height, bool twinkle) {
    cairo_scale(cr, width / 26, height / 26);
    cairo_move_to(cr, 13, 2);
    cairo_line_to(cr, 23, 9);
    cairo_line_to(cr, 19, 23);
    cairo_line_to(cr, 7, 23);
    cairo_line_to(cr, 3, 9);
    cairo_close_path(cr);
    // The box given here, 20 x 21 from (3, 2), is the extent of the gem's outline, so the colours
    // span the whole stone.
    PaintKit::setRainbow(cr, 3, 2, 20, 21);
    PaintKit::fillAndOutline(cr, 0x6a4aa8, 0.7);
    cairo_move_to(cr, 13, 2);
    cairo_line_to(cr, 16, 10);
    cairo_line_to(cr, 10, 10);
    cairo_close_path(cr);
    PaintKit::setColour(cr, 0xffffff, 0.55);
    cairo_fill(cr);
    if (twinkle) {
        PaintKit::star(cr, 20, 5, 5, 1.2, 4);
        PaintKit::setColour(cr, 0xffffff);
        cairo_fill(cr);
    }
}

void FieldItemPainter::paintTrain(cairo_t* cr, double width, double height, const std::string& direction) {
    const uint32_t body = 0xd8523f;
    // The side view has its own grid and must return: going on would apply the second scale on top
    // of the first.
    if (direction == "RIGHT") {
        cairo_scale(cr, width / 144, height / 126);
        PaintKit::roundedRect(cr, 8, 40, 128, 60, 10);
        PaintKit::solid(cr, body, 2);
        PaintKit::roundedRect(cr, 14, 30, 116, 16, 6);
        PaintKit::solid(cr, 0x8c5a3a, 1.5);
        for (double x : {20.0, 58.0, 96.0}) {
            PaintKit::roundedRect(cr, x, 52, 28, 22, 4);
            PaintKit::solid(cr, 0xbfe6ff, 1);
        }
        cairo_rectangle(cr, 8, 86, 128, 6);
        PaintKit::setColour(cr, 0xf2c94c);
        cairo_fill(cr);
        // Drawn after the body because the tops of the wheels, at y = 94, reach above its lower
        // edge at y = 100.
        for (double x : {30.0, 114.0}) wheel(cr, x, 106, 12);
        return;
    }
    cairo_scale(cr, width / 94, height / 144);
    PaintKit::roundedRect(cr, 8, 6, 78, 132, 12);
    PaintKit::solid(cr, body, 2);
    PaintKit::roundedRect(cr, 16, 16, 62, 112, 8);
    PaintKit::solid(cr, 0x8c5a3a, 1.2);
    // The four cushions lie under the seat icons, two rows in the car's front half.
    for (double y : {17.0, 56.0}) {
        for (double x : {14.0, 57.0}) {
            PaintKit::roundedRect(cr, x, y, 24, 34, 5);
            PaintKit::solid(cr, 0xe9d2a8, 1);
        }
    }
    // The coupling shows which end leads.
    const double hitchY = direction == "UP" ? 2 : 136;
    cairo_rectangle(cr, 42, hitchY, 10, 6);
    PaintKit::solid(cr, 0x4a4a52, 1);
}

void FieldItemPainter::paintBoat(cairo_t* cr, double width, double height, const std::string& direction) {
    const bool vertical = direction == "UP" || direction == "DOWN";
    // Length is measured along the boat, so the sides swap for sideways directions: a 120 x 60
    // picture facing right has length 120 and beam 60, which gives l = 56 and b = 26 below.
    const double length = vertical ? height : width;
    const double beam = vertical ? width : height;
    cairo_translate(cr, width / 2, height / 2);
    // A positive angle turns clockwise on screen, which takes the upward bow to the right; "UP"
    // needs no turn.
    if (direction == "DOWN") cairo_rotate(cr, M_PI);
    if (direction == "LEFT") cairo_rotate(cr, -M_PI / 2);
    if (direction == "RIGHT") cairo_rotate(cr, M_PI / 2);
    // Drawn bow up: a hull with a pointed bow, benches across and a white rim.
    const double l = length / 2 - 4, b = beam / 2 - 4;
    cairo_move_to(cr, 0, -l);
    cairo_curve_to(cr, b, -l * 0.55, b, l * 0.6, b * 0.8, l);
    cairo_line_to(cr, -b * 0.8, l);
    cairo_curve_to(cr, -b, l * 0.6, -b, -l * 0.55, 0, -l);
    cairo_close_path(cr);
    PaintKit::solid(cr, 0x3f7fc8, 2.5);
    // The inner floor is inset by fixed amounts, 10 at the bow and 8 at the sides, so the beam
    // must be more than 24 for b - 8 to stay positive.
    cairo_move_to(cr, 0, -l + 10);
    cairo_curve_to(cr, b - 8, -l * 0.5, b - 8, l * 0.55, b * 0.8 - 6, l - 8);
    cairo_line_to(cr, -b * 0.8 + 6, l - 8);
    cairo_curve_to(cr, -b + 8, l * 0.55, -b + 8, -l * 0.5, 0, -l + 10);
    cairo_close_path(cr);
    PaintKit::solid(cr, 0xc99a62, 1.5);
    // The benches are placed as fractions of the half length but are a fixed 8 units deep; with l
    // = 56 they start at y = -14, 8.4 and 30.8.
    for (double y : {-0.25, 0.15, 0.55}) {
        cairo_rectangle(cr, -b * 0.7, y * l, b * 1.4, 8);
        PaintKit::solid(cr, 0x8c5a3a, 1);
    }
}

void FieldItemPainter::paintWoolTrain(cairo_t* cr, double width, double height, int doors) {
    doors = std::clamp(doors, 1, 4);
    cairo_scale(cr, width / 140, height / 90);
    cairo_move_to(cr, 70, 10);
    cairo_line_to(cr, 60, 2);
    cairo_line_to(cr, 80, 2);
    PaintKit::setColour(cr, 0x4a4a52);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    PaintKit::roundedRect(cr, 6, 10, 128, 56, 12);
    PaintKit::solid(cr, 0xf2c94c, 2);
    PaintKit::roundedRect(cr, 14, 18, 24, 18, 4);
    PaintKit::roundedRect(cr, 102, 18, 24, 18, 4);
    PaintKit::solid(cr, 0xbfe6ff, 1);
    // The sliding door opens a little wider in each picture, showing the wool inside.
    const double gap = (doors - 1) * 7.0;
    PaintKit::roundedRect(cr, 52, 18, 36, 44, 3);
    PaintKit::solid(cr, 0x6b5a4a, 1);
    // A closed door has no wool to show. The wool is painted before the panels so that they cover
    // its sides, and its size stops growing at 14.
    if (gap > 0) {
        PaintKit::fluff(cr, 70, 42, std::min(gap, 14.0), 12, 7);
        PaintKit::setColour(cr, 0xfdfbf4);
        PaintKit::fillAndOutline(cr, 0xbdb5a4, 0.6);
    }
    // Each 18 unit panel moves by half the gap. Closed, they meet at x = 70 and fill the 36 unit
    // doorway; at 21 the left one spans 41.5 to 59.5, still clear of the window that ends at 38.
    cairo_rectangle(cr, 52 - gap / 2, 18, 18, 44);
    cairo_rectangle(cr, 70 + gap / 2, 18, 18, 44);
    PaintKit::solid(cr, 0xe0b030, 1);
    for (double x : {26.0, 114.0}) wheel(cr, x, 72, 11);
}

}  // namespace tovinka::platform::painters
