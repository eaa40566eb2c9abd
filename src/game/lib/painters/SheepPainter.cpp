/*
 * Turns a sheep's look and a pose text into vector drawing calls on a cairo context. paint()
 * scales the context, resolves the look into colours and one decoration, parses the pose and hands
 * both to the drawing function for the facing; paintWool() reuses the body helpers for a loose
 * lump. Nothing is kept between calls: the results travel as Kind and Pose values. Within a view
 * the order of calls is the stacking order, since later shapes cover earlier ones, so moving a
 * call changes what is hidden.
 */
#include "lib/painters/SheepPainter.h"

#include <array>
#include <cmath>

#include "lib/painters/PaintKit.h"

namespace tovinka::lib::painters {

namespace {

// The pictures are drawn on a 60 x 52 grid and scaled to the canvas.
constexpr double kGridWidth = 60;
constexpr double kGridHeight = 52;
constexpr uint32_t kSkin = 0xf4cdb8;
constexpr uint32_t kEye = 0x1c1c22;
constexpr uint32_t kGrass = 0x5fb548;

enum class Facing { Right, Up, Down };
// The order is part of the look: kindOf() casts a number from 0 to 7 to this type, so reordering
// gives existing varieties another decoration, and a ninth value is not reached without a wider
// modulus.
enum class Detail { None, Spots, Horns, Crown, Flower, Star, Bow, Stripes };

// The defaults describe a grown sheep standing awake and facing right, which is also what a text
// with no known part yields.
struct Pose {
    Facing facing = Facing::Right;
    bool sheared = false;
    bool eating = false;
    bool sleeping = false;
    int step = 0;  // 0 standing, 1 and 2 the two walking pictures
    bool blink = false;
};

// Strips the sheared prefix first, because the facing is looked for at position 0.
// "SHEARED_UP_EAT" becomes "UP_EAT", which gives facing Up and eating; a text starting with
// neither UP_ nor DOWN_ keeps facing Right.
Pose parsePose(const std::string& pose) {
    Pose p;
    std::string rest = pose;
    if (rest.rfind("SHEARED_", 0) == 0) {
        p.sheared = true;
        rest = rest.substr(8);
    }
    if (rest.rfind("UP_", 0) == 0) p.facing = Facing::Up;
    if (rest.rfind("DOWN_", 0) == 0) p.facing = Facing::Down;
    p.eating = rest.ends_with("_EAT");
    p.sleeping = rest.ends_with("_SLEEP");
    if (rest.ends_with("WALK_1")) p.step = 1;
    if (rest.ends_with("WALK_2")) p.step = 2;
    // The second standing picture: the front view shuts the eyes for it and the back view lowers
    // the tail by one unit.
    p.blink = rest.ends_with("STAY_2");
    return p;
}

// The wool colour is held twice: base is the name that the fleece routine takes, wool the number
// from which outlines, markings and skin tints are derived. Both must describe the same colour.
struct Kind {
    std::string base;
    uint32_t wool;
    uint32_t face;
    Detail detail;
    bool bonus;
};

Kind kindOf(const SheepLook& look) {
    static constexpr uint32_t faces[] = {0x3a3638, 0x1f1d22, 0x6b4a32, 0xe3cfb4};
    const uint32_t h = PaintKit::hash(look.variety);
    // The decoration uses the three lowest bits of the hash and the face the next two, so neither
    // choice fixes the other. A hash of 29 gives 29 % 8 = 5, Star, and (29 >> 3) % 4 = 3, the last
    // face colour.
    Kind kind{look.baseColor, PaintKit::baseColour(look.baseColor), faces[(h >> 3) % 4], Detail(h % 8),
              look.bonus};
    // A bonus sheep overrides the colours and decoration of its look. The detail is cleared so
    // that headDetail() adds nothing; bodyDetail() draws the coin from the bonus flag instead.
    if (look.bonus) {
        kind.base = "yellow";
        kind.wool = 0xf7cf3c;
        kind.face = 0x6b4a32;
        kind.detail = Detail::None;
    }
    // An empty text is hashed like any other, so a plain sheep needs its decoration removed here.
    if (look.variety.empty()) kind.detail = Detail::None;
    return kind;
}

uint32_t outlineOf(uint32_t rgb) {
    return PaintKit::shade(rgb, 0.5);
}

// The highlight is placed by fractions of the body radii, so it follows the body's size. For the
// standing side view (centre 29, 28 and radii 20, 14) it is centred at (23, 23.1) with radii 9 and
// 4.2.
void woolBody(cairo_t* cr, const Kind& kind, double cx, double cy, double rx, double ry) {
    PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), cx, cy, rx, ry, 11, 1.2);
    // A soft highlight gives the fleece some volume.
    PaintKit::ellipse(cr, cx - rx * 0.3, cy - ry * 0.35, rx * 0.45, ry * 0.3);
    PaintKit::setColour(cr, 0xffffff, 0.35);
    cairo_fill(cr);
}

void shornBody(cairo_t* cr, const Kind& kind, double cx, double cy, double rx, double ry) {
    PaintKit::ellipse(cr, cx, cy, rx, ry);
    PaintKit::solid(cr, PaintKit::mix(kSkin, kind.wool, 0.3), 1.0);
    // The stubble left by the shears.
    PaintKit::setColour(cr, outlineOf(kind.wool), 0.5);
    cairo_set_line_width(cr, 1);
    // Five short strokes in the upper half share one path and are stroked once. With rx = 17 they
    // start 5.1 units apart, from 10.2 left of the centre to 10.2 right of it.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * rx * 0.3, cy - ry * 0.55);
        cairo_line_to(cr, cx + i * rx * 0.3 + 1.5, cy - ry * 0.25);
    }
    cairo_stroke(cr);
}

// Draws the decorations that lie on the wool; those worn on the head fall through to the default
// here and are left to headDetail().
void bodyDetail(cairo_t* cr, const Kind& kind, double cx, double cy, double rx, double ry) {
    const uint32_t dark = PaintKit::shade(kind.wool, 0.7);
    if (kind.bonus) {
        PaintKit::ellipse(cr, cx, cy, 6, 6);
        PaintKit::solid(cr, 0xffe066, 1);
        PaintKit::star(cr, cx, cy, 3.5, 1.6, 5);
        PaintKit::setColour(cr, 0xc08a10);
        cairo_fill(cr);
        return;
    }
    switch (kind.detail) {
        case Detail::Spots:
            // Offsets are fractions of the body radii, but both spot radii come from rx, which
            // keeps the spots' proportions on any body. With centre (27, 28) and radii 20 and 14
            // the first spot lies at (19, 26.6) and measures 4.4 by 3.52.
            for (auto [dx, dy, r] :
                 {std::array<double, 3>{-0.4, -0.1, 0.22}, {0.25, 0.25, 0.18}, {0.3, -0.35, 0.14}}) {
                PaintKit::ellipse(cr, cx + dx * rx, cy + dy * ry, r * rx, r * rx * 0.8);
            }
            PaintKit::setColour(cr, dark);
            cairo_fill(cr);
            break;
        case Detail::Star:
            PaintKit::star(cr, cx, cy, 5, 2.2, 5);
            PaintKit::solid(cr, 0xffd84a, 0.8);
            break;
        case Detail::Stripes:
            // The stripes run the full body height and are cut to a smaller ellipse by the clip. A
            // cairo clip can only shrink, so without the save and restore it would also cut off
            // the head drawn afterwards.
            cairo_save(cr);
            PaintKit::ellipse(cr, cx, cy, rx * 0.85, ry * 0.8);
            cairo_clip(cr);
            PaintKit::setColour(cr, dark, 0.8);
            cairo_set_line_width(cr, 2.5);
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, cx + i * rx * 0.45, cy - ry);
                cairo_line_to(cr, cx + i * rx * 0.45 - 3, cy + ry);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        default:
            break;
    }
}

// Takes the top of the head rather than its centre, so each view can set its own distance: the
// side and front views pass 9 units above the head's centre, the back view 6.
void headDetail(cairo_t* cr, const Kind& kind, double cx, double top) {
    switch (kind.detail) {
        case Detail::Horns:
            cairo_set_line_width(cr, 2.2);
            PaintKit::setColour(cr, 0xc9a66b);
            cairo_arc(cr, cx - 4, top + 3, 3, M_PI * 0.8, M_PI * 2.1);
            // Stroking here empties the path. Otherwise cairo_arc would join the end of the first
            // horn to the start of the second with a straight line.
            cairo_stroke(cr);
            cairo_arc(cr, cx + 4, top + 3, 3, M_PI * 0.9, M_PI * 2.2);
            cairo_stroke(cr);
            break;
        case Detail::Crown:
            cairo_move_to(cr, cx - 5, top + 1);
            cairo_line_to(cr, cx - 5, top - 5);
            cairo_line_to(cr, cx - 2.5, top - 2);
            cairo_line_to(cr, cx, top - 6);
            cairo_line_to(cr, cx + 2.5, top - 2);
            cairo_line_to(cr, cx + 5, top - 5);
            cairo_line_to(cr, cx + 5, top + 1);
            cairo_close_path(cr);
            PaintKit::solid(cr, 0xffd23f, 0.8);
            break;
        case Detail::Flower:
            // Five petals 72 degrees apart stand 2.4 units from the flower's centre with radius
            // 1.8, leaving a gap of 0.6 in the middle that the disc of radius 1.3 covers
            // afterwards.
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * M_PI / 5;
                PaintKit::ellipse(cr, cx + 3 + std::cos(a) * 2.4, top - 1 + std::sin(a) * 2.4, 1.8, 1.8);
            }
            PaintKit::solid(cr, 0xff7fb0, 0.6);
            PaintKit::ellipse(cr, cx + 3, top - 1, 1.3, 1.3);
            PaintKit::setColour(cr, 0xffe14d);
            cairo_fill(cr);
            break;
        case Detail::Bow:
            cairo_move_to(cr, cx, top);
            cairo_line_to(cr, cx - 5, top - 3);
            cairo_line_to(cr, cx - 5, top + 3);
            cairo_close_path(cr);
            cairo_move_to(cr, cx, top);
            cairo_line_to(cr, cx + 5, top - 3);
            cairo_line_to(cr, cx + 5, top + 3);
            cairo_close_path(cr);
            PaintKit::solid(cr, 0xe8435a, 0.6);
            break;
        default:
            break;
    }
}

void eye(cairo_t* cr, double x, double y, bool closed) {
    if (closed) {
        PaintKit::setColour(cr, kEye);
        cairo_set_line_width(cr, 1.1);
        // Angles grow clockwise on a canvas whose y axis points down, so this span is the lower
        // part of the circle and the closed lid curves downwards.
        cairo_arc(cr, x, y - 0.5, 1.6, M_PI * 0.15, M_PI * 0.85);
        cairo_stroke(cr);
        return;
    }
    PaintKit::ellipse(cr, x, y, 1.6, 1.9);
    PaintKit::setColour(cr, kEye);
    cairo_fill(cr);
    PaintKit::ellipse(cr, x + 0.5, y - 0.6, 0.5, 0.5);
    PaintKit::setColour(cr, 0xffffff);
    cairo_fill(cr);
}

// The lean moves only the foot; the upper end stays put under the body, so a walking leg swings
// from the hip.
void leg(cairo_t* cr, const Kind& kind, double x, double top, double bottom, double lean) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + lean, bottom);
    PaintKit::setColour(cr, kind.face);
    cairo_set_line_width(cr, 3.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void grassTuft(cairo_t* cr, double cx, double bottom) {
    PaintKit::setColour(cr, kGrass);
    cairo_set_line_width(cr, 1.6);
    // The tips spread wider than the roots, and the height falls by one unit per step from the
    // middle: 5 for the centre blade, 4 beside it and 3 at the edges.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * 1.8, bottom);
        cairo_line_to(cr, cx + i * 2.6, bottom - 5 + std::abs(i));
    }
    cairo_stroke(cr);
}

// Side view, the only one with a sleeping picture. That branch returns before the step, sheared
// and eating fields are read.
void drawSide(cairo_t* cr, const Kind& kind, const Pose& pose) {
    if (pose.sleeping) {
        // Lying down: legs tucked in, head resting on the ground, eyes shut.
        woolBody(cr, kind, 28, 35, 21, 12);
        bodyDetail(cr, kind, 26, 35, 21, 12);
        PaintKit::ellipse(cr, 48, 39, 7.5, 6);
        PaintKit::solid(cr, kind.face, 1);
        eye(cr, 50, 38, true);
        PaintKit::setColour(cr, 0x5a6acf);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 9);
        cairo_move_to(cr, 46, 17);
        cairo_show_text(cr, "z");
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, 51, 11);
        cairo_show_text(cr, "Z");
        return;
    }
    const double lean = pose.step == 0 ? 0 : 3.5;
    // The sign swaps the swing between the two walking pictures. In step 1 the feet of the legs at
    // 18 and 23 spread to 14.5 and 26.5 while those at 39 and 44 cross to 42.5 and 40.5; step 2
    // does the reverse.
    const double a = pose.step == 1 ? lean : -lean;
    leg(cr, kind, 18, 36, 48, -a);
    leg(cr, kind, 39, 36, 48, a);
    leg(cr, kind, 23, 37, 49, a);
    leg(cr, kind, 44, 37, 49, -a);
    // The body rises one unit in the second walking picture, which makes it bob; the head keeps
    // its height.
    const double bodyY = pose.step == 2 ? 27 : 28;
    if (pose.sheared) {
        shornBody(cr, kind, 30, bodyY + 3, 17, 10);
    } else {
        // The tail comes before the body so that the fleece covers its inner edge.
        PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), 10, bodyY - 4, 4, 4, 5, 1);
        woolBody(cr, kind, 29, bodyY, 20, 14);
        bodyDetail(cr, kind, 27, bodyY, 20, 14);
    }
    // Eating lowers the head to the grass in front of the sheep.
    const double headX = pose.eating ? 50 : 48;
    const double headY = pose.eating ? 38 : 20;
    if (pose.eating) grassTuft(cr, 54, 49);
    // The ear goes under the head, which hides its root.
    PaintKit::ellipse(cr, headX - 5, headY - 5, 3.5, 2.2);
    PaintKit::solid(cr, kind.face, 0.8);
    // The tilt turns the head ellipse about its own centre. Restoring drops it, so the eye, the
    // forelock and the head decoration are placed in upright grid coordinates.
    cairo_save(cr);
    cairo_translate(cr, headX, headY);
    cairo_rotate(cr, pose.eating ? 0.5 : 0.2);
    PaintKit::ellipse(cr, 0, 0, 7, 8.5);
    PaintKit::solid(cr, kind.face, 1);
    cairo_restore(cr);
    eye(cr, headX + 2, headY - 2, pose.eating);
    if (!pose.sheared) {
        PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), headX - 2, headY - 8, 4.5, 3, 5, 0.8);
    }
    headDetail(cr, kind, headX - 1, headY - 9);
}

void drawFront(cairo_t* cr, const Kind& kind, const Pose& pose) {
    const double lift = 3;
    // Legs lift in diagonal pairs: step 1 raises the feet at 21 and 34 by three units, step 2
    // those at 39 and 26.
    leg(cr, kind, 21, 38, pose.step == 1 ? 48 - lift : 48, 0);
    leg(cr, kind, 39, 38, pose.step == 2 ? 48 - lift : 48, 0);
    leg(cr, kind, 26, 40, pose.step == 2 ? 50 - lift : 50, 0);
    leg(cr, kind, 34, 40, pose.step == 1 ? 50 - lift : 50, 0);
    if (pose.sheared) {
        shornBody(cr, kind, 30, 29, 15, 12);
    } else {
        woolBody(cr, kind, 30, 26, 19, 16);
        // Centred four units above the body's centre, because the head drawn next covers the lower
        // middle of the fleece.
        bodyDetail(cr, kind, 30, 22, 16, 12);
    }
    const double headY = pose.eating ? 41 : 33;
    if (pose.eating) grassTuft(cr, 30, 51);
    PaintKit::ellipse(cr, 21.5, headY - 3, 4, 2.2);
    PaintKit::ellipse(cr, 38.5, headY - 3, 4, 2.2);
    PaintKit::solid(cr, kind.face, 0.8);
    PaintKit::ellipse(cr, 30, headY, 7.5, 8.5);
    PaintKit::solid(cr, kind.face, 1);
    const bool closed = pose.eating || pose.blink;
    eye(cr, 27, headY - 1, closed);
    eye(cr, 33, headY - 1, closed);
    if (!pose.sheared) {
        PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), 30, headY - 8, 5, 3, 6, 0.8);
    }
    headDetail(cr, kind, 30, headY - 9);
}

void drawBack(cairo_t* cr, const Kind& kind, const Pose& pose) {
    // Seen from behind: the head peeks over the body, the tail faces the viewer.
    const double headY = pose.eating ? 10 : 13;
    if (pose.eating) grassTuft(cr, 30, 8);
    PaintKit::ellipse(cr, 23, headY, 3.8, 2.2);
    PaintKit::ellipse(cr, 37, headY, 3.8, 2.2);
    PaintKit::solid(cr, kind.face, 0.8);
    PaintKit::ellipse(cr, 30, headY, pose.eating ? 5.5 : 6.5, pose.eating ? 5 : 6.5);
    PaintKit::solid(cr, kind.face, 1);
    // Drawn before the body, unlike in the other views, so that the back can cover the lower part
    // of the head and its decoration.
    headDetail(cr, kind, 30, headY - 6);
    const double lift = 3;
    leg(cr, kind, 22, 40, pose.step == 1 ? 49 - lift : 49, 0);
    leg(cr, kind, 38, 40, pose.step == 2 ? 49 - lift : 49, 0);
    if (pose.sheared) {
        shornBody(cr, kind, 30, 31, 15, 12);
    } else {
        woolBody(cr, kind, 30, 29, 19, 15);
        bodyDetail(cr, kind, 30, 27, 16, 12);
    }
    // The tail is drawn last because it is nearest to the viewer.
    const double tailY = pose.blink ? 41 : 40;
    if (pose.sheared) {
        PaintKit::ellipse(cr, 30, tailY, 3, 2.6);
        PaintKit::solid(cr, PaintKit::mix(kSkin, kind.wool, 0.3), 0.8);
    } else {
        PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), 30, tailY, 3.5, 3, 5, 0.8);
    }
}

}  // namespace

void SheepPainter::paint(cairo_t* cr, double width, double height, const SheepLook& look,
                         const std::string& pose) {
    // The scale stays on the context after the return, so a second call on the same context would
    // multiply it. A 120 x 104 canvas gives a factor of 2 both ways; other proportions stretch the
    // picture.
    cairo_scale(cr, width / kGridWidth, height / kGridHeight);
    const Kind kind = kindOf(look);
    const Pose p = parsePose(pose);
    switch (p.facing) {
        case Facing::Right:
            drawSide(cr, kind, p);
            break;
        case Facing::Up:
            drawBack(cr, kind, p);
            break;
        case Facing::Down:
            drawFront(cr, kind, p);
            break;
    }
}

// Uses its own 44 x 32 grid, where the lump spans 3 to 41 and 3 to 29, leaving a margin of three
// units. Head decorations do not appear on it.
void SheepPainter::paintWool(cairo_t* cr, double width, double height, const SheepLook& look) {
    cairo_scale(cr, width / 44, height / 32);
    const Kind kind = kindOf(look);
    woolBody(cr, kind, 22, 16, 19, 13);
    bodyDetail(cr, kind, 22, 16, 17, 11);
}

}  // namespace tovinka::lib::painters
