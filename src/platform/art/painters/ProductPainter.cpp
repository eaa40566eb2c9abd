/*
 * Draws a product as layered flat shapes on a 48 x 48 grid that is scaled to the canvas. The
 * variant is read first: it decides whether the product is half made and how the grid is shrunk,
 * lifted or tilted about its centre. The product's name then picks one drawing function, which
 * paints from back to front, so later parts hide the edges of earlier ones. A half-made product
 * goes through the same function, but into a group that is painted twice.
 */
#include "platform/art/painters/ProductPainter.h"

#include <cmath>
#include <cstdlib>

#include "platform/art/painters/PaintKit.h"

namespace tovinka::platform::painters {

namespace {

// Both ends count: 37 to 41 in steps of 2 gives lines at 37, 39 and 41. The lines are gathered
// into one path and stroked once, in a darker shade of the given colour.
void knitLines(cairo_t* cr, uint32_t colour, double x0, double x1, double y0, double y1, double step) {
    PaintKit::setColour(cr, PaintKit::shade(colour, 0.78), 0.9);
    cairo_set_line_width(cr, 1);
    for (double y = y0; y <= y1; y += step) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    cairo_stroke(cr);
}

void button(cairo_t* cr, double x, double y) {
    PaintKit::ellipse(cr, x, y, 1.6, 1.6);
    PaintKit::solid(cr, 0xf2e2b0, 0.6);
}

void socks(cairo_t* cr) {
    // The rear sock comes first, 8 units to the right and in a darker red, and the front one is
    // painted over it.
    for (double dx : {6.0, -2.0}) {
        const uint32_t red = dx > 0 ? 0xc9403a : 0xe0524a;
        cairo_move_to(cr, 14 + dx, 6);
        cairo_line_to(cr, 26 + dx, 6);
        cairo_line_to(cr, 26 + dx, 28);
        cairo_curve_to(cr, 34 + dx, 30, 40 + dx, 33, 38 + dx, 40);
        cairo_curve_to(cr, 36 + dx, 44, 24 + dx, 43, 16 + dx, 38);
        cairo_curve_to(cr, 13 + dx, 36, 14 + dx, 32, 14 + dx, 28);
        cairo_close_path(cr);
        PaintKit::solid(cr, red, 1.1);
        cairo_rectangle(cr, 14 + dx, 6, 12, 5);
        PaintKit::solid(cr, 0xfaf3e6, 0.8);
        cairo_rectangle(cr, 14 + dx, 17, 12, 3);
        PaintKit::setColour(cr, 0xfaf3e6);
        cairo_fill(cr);
    }
}

void gloves(cairo_t* cr) {
    const uint32_t blue = 0x4a7fd4;
    // The thumb is drawn before the palm, which covers its inner edge.
    PaintKit::ellipse(cr, 13, 27, 4, 7);
    PaintKit::solid(cr, blue, 1.1);
    for (int i = 0; i < 4; ++i) {
        // Fingers are 4.5 wide and placed 4.5 apart, so they fill 16 to 34, nearly the palm's
        // width. The two outer ones start 3 units lower.
        PaintKit::roundedRect(cr, 16 + i * 4.5, 7 + (i == 0 || i == 3 ? 3 : 0), 4.5, 16, 2.2);
    }
    // One fill for the four fingers, so no finger's rim is painted across its neighbour.
    PaintKit::solid(cr, blue, 1.1);
    PaintKit::roundedRect(cr, 15, 16, 19, 20, 5);
    PaintKit::solid(cr, blue, 1.1);
    PaintKit::roundedRect(cr, 15, 34, 19, 8, 2);
    PaintKit::solid(cr, 0xf4f1ea, 0.8);
    knitLines(cr, 0xf4f1ea, 16, 33, 37, 41, 2);
}

void muffler(cairo_t* cr) {
    const uint32_t green = 0x3fa45b;
    cairo_move_to(cr, 8, 14);
    cairo_curve_to(cr, 18, 6, 30, 6, 40, 14);
    cairo_line_to(cr, 40, 22);
    cairo_curve_to(cr, 30, 15, 18, 15, 8, 22);
    cairo_close_path(cr);
    PaintKit::solid(cr, green, 1.1);
    // The hanging end, laid over the neck loop.
    cairo_rectangle(cr, 28, 16, 9, 24);
    PaintKit::solid(cr, green, 1.1);
    for (double y : {22.0, 30.0}) {
        cairo_rectangle(cr, 28, y, 9, 3);
        PaintKit::setColour(cr, 0xf7f1dd);
        cairo_fill(cr);
    }
    PaintKit::setColour(cr, PaintKit::shade(green, 0.7));
    cairo_set_line_width(cr, 1.2);
    // Gives threads at 29, 31, 33 and 35, inside the end's width of 28 to 37.
    for (double x = 29; x <= 36; x += 2) {
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x, 44);
    }
    cairo_stroke(cr);
}

// Shared by two products: open gives a neckline, a front seam and buttons, closed a collar and a
// chest stripe. The outline mirrors around x = 24, so a change on one side needs its twin on the
// other.
void sweaterShape(cairo_t* cr, uint32_t colour, bool open) {
    cairo_move_to(cr, 17, 8);
    cairo_line_to(cr, 31, 8);
    cairo_line_to(cr, 42, 14);
    cairo_line_to(cr, 44, 32);
    cairo_line_to(cr, 38, 32);
    cairo_line_to(cr, 36, 20);
    cairo_line_to(cr, 36, 42);
    cairo_line_to(cr, 12, 42);
    cairo_line_to(cr, 12, 20);
    cairo_line_to(cr, 10, 32);
    cairo_line_to(cr, 4, 32);
    cairo_line_to(cr, 6, 14);
    cairo_close_path(cr);
    PaintKit::solid(cr, colour, 1.1);
    knitLines(cr, colour, 13, 35, 38, 41, 1.5);
    if (open) {
        // The neck is not cut out but painted over in cream; the fill closes the triangle by
        // itself.
        cairo_move_to(cr, 19, 8);
        cairo_line_to(cr, 24, 20);
        cairo_line_to(cr, 29, 8);
        PaintKit::setColour(cr, 0xfdf6e8);
        cairo_fill(cr);
        PaintKit::setColour(cr, PaintKit::shade(colour, 0.6));
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, 24, 20);
        cairo_line_to(cr, 24, 42);
        cairo_stroke(cr);
        // The buttons sit beside the front seam at x = 24, not on it.
        for (double y : {25.0, 31.0, 37.0}) button(cr, 26.5, y);
    } else {
        PaintKit::ellipse(cr, 24, 9, 6, 3);
        PaintKit::solid(cr, PaintKit::shade(colour, 0.8), 0.8);
        PaintKit::setColour(cr, 0xfaf1d0);
        cairo_set_line_width(cr, 2);
        // Runs exactly from one side of the trunk to the other, leaving the sleeves plain.
        cairo_move_to(cr, 12, 27);
        cairo_line_to(cr, 36, 27);
        cairo_stroke(cr);
    }
}

void hat(cairo_t* cr) {
    const uint32_t purple = 0x8a5cc9;
    cairo_move_to(cr, 8, 36);
    cairo_curve_to(cr, 8, 12, 40, 12, 40, 36);
    cairo_close_path(cr);
    PaintKit::solid(cr, purple, 1.1);
    // The brim overlaps the lower edge of the dome, which ends at 36, and so hides its rim.
    PaintKit::roundedRect(cr, 6, 33, 36, 8, 3);
    PaintKit::solid(cr, PaintKit::shade(purple, 0.8), 1);
    PaintKit::setColour(cr, PaintKit::shade(purple, 0.6));
    cairo_set_line_width(cr, 1);
    for (double x = 9; x < 41; x += 3) {
        cairo_move_to(cr, x, 34);
        cairo_line_to(cr, x, 40);
    }
    cairo_stroke(cr);
    PaintKit::fluff(cr, 24, 12, 5, 5, 6);
    PaintKit::setColour(cr, 0xfbf5ff);
    // Called directly instead of through solid, which would derive the rim from the near-white
    // fill; here it is lilac.
    PaintKit::fillAndOutline(cr, 0xb8a8cc, 0.7);
}

void tie(cairo_t* cr) {
    const uint32_t navy = 0x2f4d8f;
    cairo_move_to(cr, 20, 6);
    cairo_line_to(cr, 28, 6);
    cairo_line_to(cr, 26, 12);
    cairo_line_to(cr, 22, 12);
    cairo_close_path(cr);
    PaintKit::solid(cr, PaintKit::shade(navy, 0.85), 1);
    // The blade is filled, then its outline clips the stripes.
    const auto blade = [cr] {
        cairo_move_to(cr, 22, 12);
        cairo_line_to(cr, 26, 12);
        cairo_line_to(cr, 31, 36);
        cairo_line_to(cr, 24, 44);
        cairo_line_to(cr, 17, 36);
        cairo_close_path(cr);
    };
    // The outline is built twice because filling it clears the path.
    blade();
    PaintKit::solid(cr, navy, 1.1);
    // A clip can only be narrowed, never widened, so the save and restore are what free the
    // context from it again.
    cairo_save(cr);
    blade();
    cairo_clip(cr);
    PaintKit::setColour(cr, 0xf2c94c);
    cairo_set_line_width(cr, 2);
    // Five stripes start at 14, 21, 28, 35 and 42, each dropping 6 units. They are drawn wider
    // than the blade, and the clip trims them.
    for (double y = 14; y < 44; y += 7) {
        cairo_move_to(cr, 14, y);
        cairo_line_to(cr, 34, y + 6);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void bag(cairo_t* cr) {
    const uint32_t brown = 0x9a6336;
    cairo_set_line_width(cr, 2.6);
    PaintKit::setColour(cr, PaintKit::shade(brown, 0.7));
    // With y pointing down, the angles from pi to 2 pi trace the upper half circle. The handle's
    // ends land on the bag's top edge and are covered by the body drawn next.
    cairo_arc(cr, 24, 20, 8, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, 20);
    cairo_line_to(cr, 38, 20);
    cairo_line_to(cr, 41, 42);
    cairo_line_to(cr, 7, 42);
    cairo_close_path(cr);
    PaintKit::solid(cr, brown, 1.1);
    knitLines(cr, brown, 9, 39, 25, 40, 3);
    // The clasp comes after the knit lines, since those at 25 and 28 run through its place.
    cairo_rectangle(cr, 21, 23, 6, 5);
    PaintKit::solid(cr, 0xf2c94c, 0.7);
}

void coat(cairo_t* cr) {
    const uint32_t beige = 0xc9a46c;
    cairo_move_to(cr, 17, 5);
    cairo_line_to(cr, 31, 5);
    cairo_line_to(cr, 40, 10);
    cairo_line_to(cr, 43, 30);
    cairo_line_to(cr, 38, 30);
    cairo_line_to(cr, 36, 18);
    cairo_line_to(cr, 38, 45);
    cairo_line_to(cr, 10, 45);
    cairo_line_to(cr, 12, 18);
    cairo_line_to(cr, 10, 30);
    cairo_line_to(cr, 5, 30);
    cairo_line_to(cr, 8, 10);
    cairo_close_path(cr);
    PaintKit::solid(cr, beige, 1.1);
    // The lapels as one folded band: down to the middle and up along the outer V, then back along
    // the inner V.
    cairo_move_to(cr, 17, 5);
    cairo_line_to(cr, 24, 16);
    cairo_line_to(cr, 31, 5);
    cairo_line_to(cr, 28, 5);
    cairo_line_to(cr, 24, 11);
    cairo_line_to(cr, 20, 5);
    cairo_close_path(cr);
    PaintKit::solid(cr, PaintKit::shade(beige, 0.75), 0.8);
    cairo_rectangle(cr, 11, 28, 26, 3);
    PaintKit::solid(cr, PaintKit::shade(beige, 0.6), 0.6);
    // The gap between 21 and 35 leaves room for the belt at 28 to 31.
    for (double y : {21.0, 35.0, 40.0}) button(cr, 24, y);
}

// The names are matched exactly; an unknown one draws nothing.
void drawProduct(cairo_t* cr, const std::string& product) {
    if (product == "SOCKS")
        socks(cr);
    else if (product == "GLOVES")
        gloves(cr);
    else if (product == "MUFFLER")
        muffler(cr);
    else if (product == "SWEATER")
        sweaterShape(cr, 0xf08a34, false);
    else if (product == "HAT")
        hat(cr);
    else if (product == "CARDIGAN")
        sweaterShape(cr, 0x2fa39b, true);
    else if (product == "TIE")
        tie(cr);
    else if (product == "BAG")
        bag(cr);
    else if (product == "COAT")
        coat(cr);
}

// Half made: the lower part knitted, the rest still on the needles with the yarn attached.
void drawHalfMade(cairo_t* cr, const std::string& product) {
    // The group holds the product as one picture. Fading its parts one by one would let the hidden
    // edges show through. It also keeps line settings made by the product from leaking out.
    cairo_push_group(cr);
    drawProduct(cr, product);
    cairo_pattern_t* finished = cairo_pop_group(cr);
    cairo_set_source(cr, finished);
    // First the whole product as a faint ghost, then its part from y = 22 down at full strength on
    // top.
    cairo_paint_with_alpha(cr, 0.25);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 22, 48, 26);
    cairo_clip(cr);
    cairo_set_source(cr, finished);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(finished);
    PaintKit::setColour(cr, 0x8c6a3c);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The needles cross at (24, 21), just above the edge of the finished part.
    cairo_move_to(cr, 4, 26);
    cairo_line_to(cr, 40, 17);
    cairo_move_to(cr, 8, 17);
    cairo_line_to(cr, 44, 26);
    cairo_stroke(cr);
    PaintKit::ellipse(cr, 42, 42, 4.5, 4.5);
    PaintKit::solid(cr, 0xd8c7f0, 0.8);
}

// "SHOW_1_4" gives 4 and "WALK_2" gives 2; a text without an underscore, or without digits after
// the last one, gives 0.
int lastNumber(const std::string& text) {
    const auto underscore = text.rfind('_');
    return underscore == std::string::npos ? 0 : std::atoi(text.c_str() + underscore + 1);
}

}  // namespace

void ProductPainter::paint(cairo_t* cr, double width, double height, const std::string& product,
                           const std::string& variant) {
    cairo_scale(cr, width / 48, height / 48);
    // The trailing underscore matters: plain "WALK_1" belongs to a one-step product and is drawn
    // finished.
    const bool halfMade = variant.rfind("WALK_1_", 0) == 0 || variant.rfind("WALK_V_1_", 0) == 0 ||
                          variant.rfind("SHOW_1_", 0) == 0;
    const int n = lastNumber(variant);
    // Moving the origin to the centre here, and back before drawing, makes the scaling and leaning
    // turn around the middle of the picture.
    cairo_translate(cr, 24, 24);
    if (variant.rfind("SHOW_1_", 0) == 0) {
        // Goes from 0.84 at n = 4 down to 0.2 at n = 0, so the scale stays above zero, which Cairo
        // requires.
        const double scale = 0.2 + 0.16 * n;
        cairo_scale(cr, scale, scale);
    } else {
        // The second walking picture bobs and leans a little; vertical walking leans the other way.
        const bool vertical = variant.find("_V_") != std::string::npos;
        // 0.07 radians is about 4 degrees, clockwise when positive.
        const double lean = n == 2 ? (vertical ? -0.07 : 0.07) : 0;
        cairo_translate(cr, 0, n == 2 ? -1.5 : 0);
        cairo_rotate(cr, lean);
    }
    cairo_translate(cr, -24, -24);
    if (halfMade) {
        drawHalfMade(cr, product);
    } else {
        drawProduct(cr, product);
    }
}

}  // namespace tovinka::platform::painters
