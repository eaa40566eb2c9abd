// Writes one PNG with every screenshot given, scaled down on a grid, each under its file name: the
// screen audit's contact sheet.
// Usage: screen_sheet OUTPUT.png SCREENSHOT.png...

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 180;
constexpr int kCellHeight = 320;
// Height of the strip under each cell that holds the file name; a full row is therefore 320 + 18 =
// 338 pixels high.
constexpr int kLabel = 18;

}  // namespace

int main(int argc, char** argv) {
    using tovinka::platform::BitmapData;
    if (argc < 3) {
        std::cerr << "usage: screen_sheet OUTPUT.png SCREENSHOT.png...\n";
        return 2;
    }
    const std::vector<std::string> shots(argv + 2, argv + argc);
    // Rounds up, so a partly filled last row still gets its space: 9 shots give (9 + 7) / 8 = 2
    // rows.
    const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
    BitmapData sheet(kColumns * kCellWidth, rows * (kCellHeight + kLabel), false, 0xff404040);
    cairo_t* cr = cairo_create(sheet.surface());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    int failures = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCellWidth;
        const double y = static_cast<double>(i / kColumns) * (kCellHeight + kLabel);
        auto picture = BitmapData::loadPng(shots[i]);
        // An unreadable screenshot leaves its cell empty, without a label, and the others keep
        // their places. The sheet is still written, but the exit code becomes 1.
        if (!picture) {
            std::cerr << "cannot read " << shots[i] << "\n";
            ++failures;
            continue;
        }
        // The smaller ratio keeps the whole picture inside the cell with at least 3 pixels free on
        // each side. A 1080 x 1920 shot gets min(174 / 1080, 314 / 1920), about 0.161. Pictures
        // smaller than the cell are enlarged.
        const double fit = std::min((kCellWidth - 6.0) / picture->width(), (kCellHeight - 6.0) / picture->height());
        cairo_save(cr);
        // The centring offset is in sheet pixels, so it is applied before the scale. The restore
        // below undoes both, or the label would be moved and shrunk too.
        cairo_translate(cr, x + (kCellWidth - picture->width() * fit) / 2, y + (kCellHeight - picture->height() * fit) / 2);
        cairo_scale(cr, fit, fit);
        cairo_set_source_surface(cr, picture->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::filesystem::path path(shots[i]);
        // The parent folder tells apart shots of the same name: out/small/title.png is labelled
        // small/title.
        const std::string label = path.parent_path().filename().string() + "/" + path.stem().string();
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_move_to(cr, x + 4, y + kCellHeight + kLabel - 5);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    // Cairo drew directly on the surface, so the bitmap is told of the change before it is
    // written.
    sheet.markChanged();
    if (!sheet.writePng(argv[1])) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << argv[1] << "\n";
    return failures == 0 ? 0 : 1;
}
