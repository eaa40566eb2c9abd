/*
 * Assembles a list of symbol names and lays the pictures they give out on one labelled sheet.
 * sampleNames makes the list; compose takes that list or another, asks the ArtLibrary singleton
 * for the bitmap behind each name and paints it through a single cairo context onto a new
 * BitmapData. The order of the names becomes the order of the cells, row by row. The library must
 * have its catalogue loaded before compose runs, because the lookups go through it.
 */
#include "platform/art/painters/ContactSheet.h"

#include <cairo.h>

#include <algorithm>

#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SheepPainter.h"
#include "platform/display/BitmapData.h"

namespace tovinka::platform::painters {

namespace {

// Sizes in pixels: the picture gets a 128 x 128 square and the label a 16 pixel strip below it, so
// one grid row is 144 high.
constexpr int kCell = 128;
constexpr int kLabel = 16;

}  // namespace

// The names are spelled out here, not read from the catalogue, so a symbol renamed there must be
// renamed here too; a name the library does not know leaves a cell with a label and no picture.
std::vector<std::string> ContactSheet::sampleNames() {
    std::vector<std::string> names;
    for (const char* pose : SheepPainter::POSES) names.push_back(std::string("IMG_SHEEP_2_") + pose);
    names.push_back("IMG_SHEEP_2_WOOL");
    // Kinds of other colours and details, then the bonus sheep.
    for (int imgNo : {3, 4, 5, 6, 1, 13, 18, 29, 45, 77, 99, 130}) {
        // Two poses per kind are enough, since the loop over POSES has already gone through the
        // poses with kind 2.
        names.push_back("IMG_SHEEP_" + std::to_string(imgNo) + "_RIGHT_WALK_1");
        names.push_back("IMG_SHEEP_" + std::to_string(imgNo) + "_DOWN_STAY");
    }
    for (const char* pose : {"RIGHT_WALK_1", "RIGHT_WALK_2", "RIGHT_STAY", "RIGHT_SLEEP"}) {
        names.push_back(std::string("IMG_SHEEP_0_") + pose);
    }
    for (const char* color : {"WHITE", "BLACK", "BROWN", "YELLOW", "GRAY", "ORANGE", "SKY", "GREEN", "PURPLE",
                              "PINK", "RED", "RAINBOW"}) {
        names.push_back(std::string("IMG_WOOL_BALL_") + color + "_SHOW_4");
    }
    // Phases are sampled in pink alone, so colours and phases add up (12 + 13 names) instead of
    // multiplying.
    for (const char* phase : {"SHOW_1", "SHOW_2", "SHOW_3", "HIDE_1", "HIDE_2", "HIDE_3", "HIDE_4",
                              "WALK_V_1", "WALK_V_2", "WALK_V_3", "WALK_V_4", "WALK_V_5", "WALK_V_6"}) {
        names.push_back(std::string("IMG_WOOL_BALL_PINK_") + phase);
    }
    for (const char* puff : {"IMG_WOOL_STAY_1", "IMG_WOOL_STAY_2", "IMG_WOOL_STAY_3", "IMG_WOOL_WALK_2",
                             "IMG_POP_WOOL_1", "IMG_POP_WOOL_2", "IMG_POP_WOOL_3"}) {
        names.push_back(puff);
    }
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string("IMG_NUM_") + c);
    names.push_back("IMG_NUM_DOT");
    for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string("IMG_ALP_") + c);
    for (const char* product : {"SOCKS", "GLOVES", "MUFFLER", "SWEATER"}) {
        for (const char* step : {"WALK_1", "WALK_2"})
            names.push_back(std::string("IMG_WOOL_") + product + "_" + step);
    }
    for (const char* product : {"HAT", "CARDIGAN", "TIE", "BAG", "COAT"}) {
        for (const char* step : {"WALK_1_1", "WALK_1_2", "WALK_V_1_1", "WALK_2_1", "WALK_2_2", "SHOW_1_4",
                                 "SHOW_1_2", "SHOW_1_0"}) {
            names.push_back(std::string("IMG_WOOL_") + product + "_" + step);
        }
    }
    for (int i = 1; i <= 4; ++i) names.push_back("IMG_GRASS_" + std::to_string(i));
    for (int kind = 1; kind <= 3; ++kind) {
        // The first, middle and last of the five steps show the growth with 9 names in place of
        // 15.
        for (int step : {1, 3, 5}) {
            names.push_back("IMG_BLEAT_" + std::to_string(kind) + "_EFFECT_" + std::to_string(step));
        }
    }
    for (int i = 1; i <= 6; ++i) names.push_back("IMG_LAND_ON_EFFECT_" + std::to_string(i));
    for (const char* star : {"B_1", "B_2", "S_1", "S_2"})
        names.push_back(std::string("IMG_GROW_EFFECT_STAR_") + star);
    for (const char* line : {"Y_1", "Y_4", "W_1", "W_4"})
        names.push_back(std::string("IMG_GROW_EFFECT_LINE_") + line);
    for (const char* name : {"IMG_COIN", "IMG_RAINBOW_STONE", "IMG_RAINOW_STONE_MIN_1",
                             "IMG_RAINOW_STONE_MIN_2", "IMG_E_TRAIN_1", "IMG_E_TRAIN_2", "IMG_E_TRAIN_3",
                             "IMG_E_TRAIN_4", "IMG_TRAIN_UP", "IMG_TRAIN_DOWN", "IMG_TRAIN_RIGHT",
                             "IMG_BOAT_UP", "IMG_BOAT_DOWN", "IMG_BOAT_RIGHT", "IMG_BOAT_LEFT"}) {
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<platform::BitmapData> ContactSheet::compose(const std::vector<std::string>& names,
                                                            int columns) {
    // Zero would divide by zero below, and a negative count would turn into a huge one in the
    // unsigned i % columns.
    columns = std::max(columns, 1);
    // Rounds up so that a part-filled last row counts: 30 names in 14 columns give (30 + 13) / 14
    // = 3 rows. An empty list gives 0, which the bitmap's height raises to 1.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    auto sheet = std::make_shared<platform::BitmapData>(columns * kCell, std::max(rows, 1) * (kCell + kLabel),
                                                        false, 0xff9ccf7a);
    cairo_t* cr = cairo_create(sheet->surface());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8);
    for (size_t i = 0; i < names.size(); ++i) {
        const double x = static_cast<double>(i % columns) * kCell;
        const double y = static_cast<double>(i / columns) * (kCell + kLabel);
        // The half-pixel offset centres the one-pixel line on whole pixels, which keeps the frame
        // sharp.
        cairo_rectangle(cr, x + 0.5, y + 0.5, kCell - 1, kCell + kLabel - 1);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        auto picture = platform::ArtLibrary::instance().getBitmapData(names[i]);
        if (picture) {
            // Leaves a margin of at least 4 pixels a side and enlarges small pictures by 1.5 at
            // most: 240 x 100 gets 120 / 240 = 0.5, while 42 x 40 gets 1.5 and is drawn 63 x 60.
            const double fit =
                std::min({1.5, (kCell - 8.0) / picture->width(), (kCell - 8.0) / picture->height()});
            // The move and scale must come before the source is set, as cairo fixes a source to
            // the transform in force at that moment. The restore then undoes them, so the label
            // and the next cell are placed in sheet pixels.
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - picture->width() * fit) / 2,
                            y + (kCell - picture->height() * fit) / 2);
            cairo_scale(cr, fit, fit);
            cairo_set_source_surface(cr, picture->surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        const std::string label = names[i].rfind("IMG_", 0) == 0 ? names[i].substr(4) : names[i];
        cairo_set_source_rgb(cr, 0.1, 0.15, 0.1);
        cairo_move_to(cr, x + 3, y + kCell + kLabel - 5);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    sheet->markChanged();
    return sheet;
}

}  // namespace tovinka::platform::painters
