/*
 * Paints a sheep by turning its look into colours and a detail, and its pose name into flags, then
 * handing both to the drawing function for the side, front or back. Those functions fix the order
 * of legs, body, grass and head, since later parts cover earlier ones. Outside the sleeping
 * picture, bodies and heads pass through a shared cache of image layers, while legs, grass and
 * tails are drawn anew each time. The cache finds a layer by a text key, so whatever changes a
 * cached part's looks must be named in that key. The loose wool uses the same body drawing without
 * the cache.
 */
#include "platform/art/painters/SheepPainter.h"

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/art/painters/PaintKit.h"

namespace tovinka::platform::painters {

namespace {

// The pictures are drawn on a 60 x 52 grid and scaled to the canvas.
constexpr double kGridWidth = 60;
constexpr double kGridHeight = 52;
// Used with 30 percent of the wool's colour mixed in, so shorn sheep of different kinds still
// differ.
constexpr uint32_t kSkin = 0xf4cdb8;
constexpr uint32_t kEye = 0x1c1c22;
constexpr uint32_t kGrass = 0x5fb548;

enum class Facing { Right, Up, Down };
// A hash modulo 8 is cast straight to this type, so there must be eight values counting from zero.
// Reordering them would give existing varieties another detail.
enum class Detail { None, Spots, Horns, Crown, Flower, Star, Bow, Stripes };

struct Pose {
    Facing facing = Facing::Right;
    bool sheared = false;
    bool eating = false;
    bool sleeping = false;
    int step = 0;  // 0 standing, 1 and 2 the two walking pictures
    bool blink = false;
};

// Reads the name from both ends: "SHEARED_UP_WALK_1" loses its first 8 characters, then gives Up
// from its start and step 1 from its end. Parts that match nothing keep the defaults, so any other
// direction faces right.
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
    p.blink = rest.ends_with("STAY_2");
    return p;
}

// The fleece is filled by the base word, which may mean a gradient. The wool number is the single
// colour from which outlines, stripes, spots and shorn skin are derived.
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
    // The lowest three bits pick the detail and the next two the face, so the two choices don't
    // follow each other. A hash of 13 gives detail 5, Star, and face 1.
    Kind kind{look.baseColor, PaintKit::baseColour(look.baseColor), faces[(h >> 3) % 4], Detail(h % 8),
              look.bonus};
    // The bonus sheep looks the same whatever its variety, so these values replace the hashed
    // ones.
    if (look.bonus) {
        kind.base = "yellow";
        kind.wool = 0xf7cf3c;
        kind.face = 0x6b4a32;
        kind.detail = Detail::None;
    }
    // Without a variety there is nothing to tell apart, so the sheep stays plain.
    if (look.variety.empty()) kind.detail = Detail::None;
    return kind;
}

uint32_t outlineOf(uint32_t rgb) {
    return PaintKit::shade(rgb, 0.5);
}

void woolBody(cairo_t* cr, const Kind& kind, double cx, double cy, double rx, double ry) {
    // The outline is taken from the wool's single colour, so a rainbow fleece still gets a plain
    // rim.
    PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), cx, cy, rx, ry, 11, 1.2);
    // A soft highlight gives the fleece some volume.
    PaintKit::ellipse(cr, cx - rx * 0.3, cy - ry * 0.35, rx * 0.45, ry * 0.3);
    // Translucent white lightens any fleece, the gradient included, without a colour of its own
    // per kind.
    PaintKit::setColour(cr, 0xffffff, 0.35);
    cairo_fill(cr);
}

void shornBody(cairo_t* cr, const Kind& kind, double cx, double cy, double rx, double ry) {
    PaintKit::ellipse(cr, cx, cy, rx, ry);
    // The fill uses up the ellipse, so the stubble below starts on an empty path.
    PaintKit::solid(cr, PaintKit::mix(kSkin, kind.wool, 0.3), 1.0);
    // The stubble left by the shears.
    PaintKit::setColour(cr, outlineOf(kind.wool), 0.5);
    cairo_set_line_width(cr, 1);
    // Five short strokes, 0.3 of rx apart, in the upper half of the body; with rx = 17 they stand
    // 5.1 units from each other.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * rx * 0.3, cy - ry * 0.55);
        cairo_line_to(cr, cx + i * rx * 0.3 + 1.5, cy - ry * 0.25);
    }
    cairo_stroke(cr);
}

// Paints the details worn on the fleece; the ones worn on the head fall to the default here and
// are handled by headDetail. Positions scale with the radii, so one drawing serves the different
// views.
void bodyDetail(cairo_t* cr, const Kind& kind, double cx, double cy, double rx, double ry) {
    const uint32_t dark = PaintKit::shade(kind.wool, 0.7);
    // The coin takes the place of a detail, hence the early return.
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
            for (auto [dx, dy, r] :
                 {std::array<double, 3>{-0.4, -0.1, 0.22}, {0.25, 0.25, 0.18}, {0.3, -0.35, 0.14}}) {
                // Both radii come from rx, so spots keep their proportions on flat and tall bodies
                // alike. With rx = 20 the first lies 8 units left of the centre and is 4.4 by 3.5
                // in radius.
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
            cairo_save(cr);
            // The clip is smaller than the fleece, so the stripes end before the bumpy edge; the
            // restore below removes it.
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

// The counterpart of bodyDetail for what sits on the head. Here top is the height at which the
// detail rests, and crown points or petals reach above it.
void headDetail(cairo_t* cr, const Kind& kind, double cx, double top) {
    switch (kind.detail) {
        case Detail::Horns:
            cairo_set_line_width(cr, 2.2);
            PaintKit::setColour(cr, 0xc9a66b);
            cairo_arc(cr, cx - 4, top + 3, 3, M_PI * 0.8, M_PI * 2.1);
            // Stroked before the second arc is added, since Cairo would otherwise join the two
            // horns with a line.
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
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * M_PI / 5;
                // Petals stand 72 degrees apart and overlap; sharing one fill hides the rims
                // between them. The whole flower sits 3 units right of the middle.
                PaintKit::ellipse(cr, cx + 3 + std::cos(a) * 2.4, top - 1 + std::sin(a) * 2.4, 1.8, 1.8);
            }
            PaintKit::solid(cr, 0xff7fb0, 0.6);
            PaintKit::ellipse(cr, cx + 3, top - 1, 1.3, 1.3);
            PaintKit::setColour(cr, 0xffe14d);
            cairo_fill(cr);
            break;
        case Detail::Bow:
            // Two triangles that meet at the knot, filled together.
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
        // With y pointing down these angles cover the lower part of the circle, so the closed lid
        // curves downwards.
        cairo_arc(cr, x, y - 0.5, 1.6, M_PI * 0.15, M_PI * 0.85);
        cairo_stroke(cr);
        return;
    }
    PaintKit::ellipse(cr, x, y, 1.6, 1.9);
    PaintKit::setColour(cr, kEye);
    cairo_fill(cr);
    // The glint goes on last, up and to the right of the pupil.
    PaintKit::ellipse(cr, x + 0.5, y - 0.6, 0.5, 0.5);
    PaintKit::setColour(cr, 0xffffff);
    cairo_fill(cr);
}

// Only the foot moves with lean; the top stays put under the body, which is painted afterwards.
// The round line cap set here remains on the context for the strokes that follow.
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
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * 1.8, bottom);
        // Blades fan out from roots 1.8 apart to tips 2.6 apart; the middle one is 5 high and the
        // outer ones 3.
        cairo_line_to(cr, cx + i * 2.6, bottom - 5 + std::abs(i));
    }
    cairo_stroke(cr);
}

enum class View { Side, Front, Back };

// The body of a view, grown or shorn, at its standing place on the grid (the side view's walking step
// lifts it by a pixel, which the caller adds as an offset).
void drawBody(cairo_t* cr, const Kind& kind, View view, bool sheared) {
    // Shorn bodies get no bodyDetail, since those details are worn on the wool; details on the
    // head stay.
    switch (view) {
        case View::Side:
            if (sheared) {
                shornBody(cr, kind, 30, 31, 17, 10);
            } else {
                // The tail, drawn first so that the body covers where it joins.
                PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), 10, 24, 4, 4, 5, 1);
                woolBody(cr, kind, 29, 28, 20, 14);
                bodyDetail(cr, kind, 27, 28, 20, 14);
            }
            break;
        case View::Front:
            if (sheared) {
                shornBody(cr, kind, 30, 29, 15, 12);
            } else {
                woolBody(cr, kind, 30, 26, 19, 16);
                // Centred 4 units above the fleece's centre, because the head painted later covers
                // the lower middle.
                bodyDetail(cr, kind, 30, 22, 16, 12);
            }
            break;
        case View::Back:
            if (sheared) {
                shornBody(cr, kind, 30, 31, 15, 12);
            } else {
                woolBody(cr, kind, 30, 29, 19, 15);
                bodyDetail(cr, kind, 30, 27, 16, 12);
            }
            break;
    }
}

// The bodies and heads of the kinds drawn last, each rendered once on a canvas-sized layer: a kind's 24
// poses share six bodies and ten heads, and these are the costliest parts of a sheep to draw.
class PartCache {
public:
    // The cache owns its surfaces, so each must be destroyed exactly once: here, in clear or on
    // eviction. Pointers handed out by get are borrowed and hold only until the next get or clear.
    ~PartCache() { clear(); }

    void clear() {
        for (auto& entry : entries_) cairo_surface_destroy(entry.second);
        entries_.clear();
    }

    // The layer for the key, drawn with `draw` on first use in the drawing state of `cr`; none when the
    // canvas is no image.
    cairo_surface_t* get(const std::string& key, cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
        // Entries are kept with the latest used first, so a plain search finds recent parts
        // quickly and the back is the one to drop.
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first != key) continue;
            if (it != entries_.begin()) {
                // Copied before the erase, which ends the iterator's validity. Just the pointer
                // moves; the surface stays the same.
                auto entry = *it;
                entries_.erase(it);
                entries_.push_front(entry);
            }
            return entries_.front().second;
        }
        cairo_surface_t* target = cairo_get_target(cr);
        // Null tells paintPart to draw directly instead.
        if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
        cairo_surface_t* layer =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(target),
                                       cairo_image_surface_get_height(target));
        cairo_t* layerCr = cairo_create(layer);
        // The layer starts transparent and takes over the settings that shape the result, so a
        // part looks as if drawn in place. Line width is not among them: the part drawings set it
        // before they stroke.
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        cairo_set_matrix(layerCr, &matrix);
        cairo_set_tolerance(layerCr, cairo_get_tolerance(cr));
        cairo_set_antialias(layerCr, cairo_get_antialias(cr));
        cairo_set_line_cap(layerCr, cairo_get_line_cap(cr));
        cairo_set_line_join(layerCr, cairo_get_line_join(cr));
        draw(layerCr);
        // The context goes, while the surface lives on in the entry.
        cairo_destroy(layerCr);
        entries_.emplace_front(key, layer);
        // Checked after the insert, so the new layer is at the front and can't be the one dropped.
        if (entries_.size() > kCapacity) {
            cairo_surface_destroy(entries_.back().second);
            entries_.pop_back();
        }
        return layer;
    }

private:
    static constexpr size_t kCapacity = 128;  // the parts of the last eight kinds
    std::deque<std::pair<std::string, cairo_surface_t*>> entries_;
};

// Built on first use and shared by all sheep. It has no lock, so painting and clearing must not
// run at the same time.
PartCache& partCache() {
    static PartCache cache;
    return cache;
}

// Paints a part of the kind's picture from the cache, moved down by `dy` grid units; `draw` draws it in
// place.
void paintPart(cairo_t* cr, const SheepLook& look, const std::string& part, double dy,
               const std::function<void(cairo_t*)>& draw) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_surface_t* target = cairo_get_target(cr);
    // The key names kind, part, canvas size, scale and offset. If a drawing comes to depend on
    // something more, that must be added, or a stale layer is shown. The shift dy is left out on
    // purpose: it is applied while painting, so a lifted body reuses the standing one's layer.
    const std::string key = look.variety + "|" + look.baseColor + "|" + (look.bonus ? "b" : "-") + "|" +
                            part + "|" + std::to_string(cairo_image_surface_get_width(target)) + "x" +
                            std::to_string(cairo_image_surface_get_height(target)) + "|" +
                            std::to_string(matrix.xx) + "," + std::to_string(matrix.yy) + "," +
                            std::to_string(matrix.x0) + "," + std::to_string(matrix.y0);
    cairo_surface_t* layer = partCache().get(key, cr, draw);
    if (!layer) {
        cairo_save(cr);
        cairo_translate(cr, 0, dy);
        draw(cr);
        cairo_restore(cr);
        return;
    }
    cairo_save(cr);
    // The layer already holds scaled pixels, so the grid's scale must not apply again. This is
    // also why dy is turned into pixels: on a canvas 104 high, -1 becomes -2.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, 0, dy * matrix.yy);
    cairo_paint(cr);
    cairo_restore(cr);
}

void paintBody(cairo_t* cr, const Kind& kind, const SheepLook& look, View view, bool sheared, double dy) {
    // The name carries view and wool state, the two inputs besides the kind that drawBody uses:
    // "body0s" is the shorn side view.
    const std::string part = "body" + std::to_string(static_cast<int>(view)) + (sheared ? "s" : "g");
    paintPart(cr, look, part, dy, [&](cairo_t* c) { drawBody(c, kind, view, sheared); });
}

void drawSideHead(cairo_t* cr, const Kind& kind, bool sheared, bool eating) {
    // Eating lowers the head to the grass in front of the sheep.
    const double headX = eating ? 50 : 48;
    const double headY = eating ? 38 : 20;
    // The ear comes before the head, which covers its inner end.
    PaintKit::ellipse(cr, headX - 5, headY - 5, 3.5, 2.2);
    PaintKit::solid(cr, kind.face, 0.8);
    cairo_save(cr);
    // Moved first and turned second, so the head tilts around its own centre; the restore lets the
    // eye and the tuft be placed on the untilted grid.
    cairo_translate(cr, headX, headY);
    cairo_rotate(cr, eating ? 0.5 : 0.2);
    PaintKit::ellipse(cr, 0, 0, 7, 8.5);
    PaintKit::solid(cr, kind.face, 1);
    cairo_restore(cr);
    eye(cr, headX + 2, headY - 2, eating);
    // The tuft is wool and goes with the shearing.
    if (!sheared) {
        PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), headX - 2, headY - 8, 4.5, 3, 5, 0.8);
    }
    headDetail(cr, kind, headX - 1, headY - 9);
}

void drawFrontHead(cairo_t* cr, const Kind& kind, bool sheared, bool eating, bool closed) {
    const double headY = eating ? 41 : 33;
    // Ears lie 8.5 units to either side of x = 30 and share one fill before the head covers their
    // inner ends.
    PaintKit::ellipse(cr, 21.5, headY - 3, 4, 2.2);
    PaintKit::ellipse(cr, 38.5, headY - 3, 4, 2.2);
    PaintKit::solid(cr, kind.face, 0.8);
    PaintKit::ellipse(cr, 30, headY, 7.5, 8.5);
    PaintKit::solid(cr, kind.face, 1);
    eye(cr, 27, headY - 1, closed);
    eye(cr, 33, headY - 1, closed);
    if (!sheared) {
        PaintKit::fleece(cr, kind.base, outlineOf(kind.wool), 30, headY - 8, 5, 3, 6, 0.8);
    }
    headDetail(cr, kind, 30, headY - 9);
}

void drawBackHead(cairo_t* cr, const Kind& kind, bool eating) {
    // Seen from behind, the grass is beyond the sheep, so eating moves the head up and makes it
    // smaller instead of lowering it.
    const double headY = eating ? 10 : 13;
    PaintKit::ellipse(cr, 23, headY, 3.8, 2.2);
    PaintKit::ellipse(cr, 37, headY, 3.8, 2.2);
    PaintKit::solid(cr, kind.face, 0.8);
    PaintKit::ellipse(cr, 30, headY, eating ? 5.5 : 6.5, eating ? 5 : 6.5);
    PaintKit::solid(cr, kind.face, 1);
    headDetail(cr, kind, 30, headY - 6);
}

void drawSide(cairo_t* cr, const Kind& kind, const SheepLook& look, const Pose& pose) {
    // The sleeping picture has its own layout without legs and returns early, bypassing the part
    // cache.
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
        // The second letter is larger, higher and further right, so the two seem to drift away
        // from the head.
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, 51, 11);
        cairo_show_text(cr, "Z");
        return;
    }
    const double lean = pose.step == 0 ? 0 : 3.5;
    // Opposite signs for the two walking pictures make the legs swap places. Legs 18 and 44 swing
    // together against 23 and 39; in step 1 the foot of leg 18 lands at 14.5 and that of leg 23 at
    // 26.5.
    const double a = pose.step == 1 ? lean : -lean;
    leg(cr, kind, 18, 36, 48, -a);
    leg(cr, kind, 39, 36, 48, a);
    leg(cr, kind, 23, 37, 49, a);
    leg(cr, kind, 44, 37, 49, -a);
    // The body rises one unit in the second step and still covers the tops of the legs.
    paintBody(cr, kind, look, View::Side, pose.sheared, pose.step == 2 ? -1 : 0);
    // Before the head, so the muzzle is painted over the blades.
    if (pose.eating) grassTuft(cr, 54, 49);
    const std::string head = std::string("sideHead") + (pose.sheared ? "s" : "g") + (pose.eating ? "e" : "");
    paintPart(cr, look, head, 0, [&](cairo_t* c) { drawSideHead(c, kind, pose.sheared, pose.eating); });
}

void drawFront(cairo_t* cr, const Kind& kind, const SheepLook& look, const Pose& pose) {
    const double lift = 3;
    // From the front a step shows as a foot raised by 3 units: legs 21 and 34 in step 1, legs 39
    // and 26 in step 2.
    leg(cr, kind, 21, 38, pose.step == 1 ? 48 - lift : 48, 0);
    leg(cr, kind, 39, 38, pose.step == 2 ? 48 - lift : 48, 0);
    leg(cr, kind, 26, 40, pose.step == 2 ? 50 - lift : 50, 0);
    leg(cr, kind, 34, 40, pose.step == 1 ? 50 - lift : 50, 0);
    paintBody(cr, kind, look, View::Front, pose.sheared, 0);
    if (pose.eating) grassTuft(cr, 30, 51);
    // Eating shuts the eyes as well, so the key below gets "c" in both cases: a grown, eating
    // sheep uses "frontHeadgec".
    const bool closed = pose.eating || pose.blink;
    const std::string head = std::string("frontHead") + (pose.sheared ? "s" : "g") +
                             (pose.eating ? "e" : "") + (closed ? "c" : "");
    paintPart(cr, look, head, 0,
              [&](cairo_t* c) { drawFrontHead(c, kind, pose.sheared, pose.eating, closed); });
}

void drawBack(cairo_t* cr, const Kind& kind, const SheepLook& look, const Pose& pose) {
    // Seen from behind: the head peeks over the body, the tail faces the viewer.
    if (pose.eating) grassTuft(cr, 30, 8);
    // The order is turned around here: head first and body later, so that the fleece hides the
    // lower part of the head. Shearing doesn't change this head, so its key doesn't mention it.
    paintPart(cr, look, std::string("backHead") + (pose.eating ? "e" : ""), 0,
              [&](cairo_t* c) { drawBackHead(c, kind, pose.eating); });
    const double lift = 3;
    leg(cr, kind, 22, 40, pose.step == 1 ? 49 - lift : 49, 0);
    leg(cr, kind, 38, 40, pose.step == 2 ? 49 - lift : 49, 0);
    paintBody(cr, kind, look, View::Back, pose.sheared, 0);
    // No eyes are visible from behind, so the blinking picture lowers the tail by one unit
    // instead.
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
    // A canvas of 120 x 104 gives a scale of 2 both ways. The scale stays on the context after the
    // call, and the cache keys read it from there.
    cairo_scale(cr, width / kGridWidth, height / kGridHeight);
    const Kind kind = kindOf(look);
    const Pose p = parsePose(pose);
    switch (p.facing) {
        case Facing::Right:
            drawSide(cr, kind, look, p);
            break;
        case Facing::Up:
            drawBack(cr, kind, look, p);
            break;
        case Facing::Down:
            drawFront(cr, kind, look, p);
            break;
    }
}

void SheepPainter::clearPartCache() {
    // Frees the layers at once; later paints simply draw their parts again.
    partCache().clear();
}

void SheepPainter::paintWool(cairo_t* cr, double width, double height, const SheepLook& look) {
    // Loose wool has a smaller grid of its own, 44 x 32, with the fleece centred at (22, 16).
    cairo_scale(cr, width / 44, height / 32);
    const Kind kind = kindOf(look);
    woolBody(cr, kind, 22, 16, 19, 13);
    // Smaller radii than the wool's keep the detail away from the edge. Kinds whose detail belongs
    // on the head show plain wool here.
    bodyDetail(cr, kind, 22, 16, 17, 11);
}

}  // namespace tovinka::platform::painters
