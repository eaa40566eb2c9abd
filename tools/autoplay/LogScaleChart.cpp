/*
 * Draws the series as lines over a logarithmic value axis and writes the picture as a PNG. A first
 * pass over the values finds the range, which fixes the whole decades the axis spans; two mappings
 * then turn index and value into pixels for the grid, labels and lines alike. The lines come last,
 * so they lie over the grid. Values that are not positive and finite have no place on the axis and
 * leave gaps.
 */
#include "autoplay/LogScaleChart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/Log.h"

namespace tovinka::tools {
namespace {

constexpr double LEFT = 80, RIGHT = 30, TOP = 50, BOTTOM = 60;

// Splits 0xRRGGBB into cairo's 0 to 1 range: 0xe6630f gives 230, 99 and 15, each divided by 255.
void setRgb(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
}

// The anchor is the share of the width left of x: 0 starts the text at x, 0.5 centres it and 1
// ends it there. The width depends on the current font size, so set that first.
void text(cairo_t* cr, double x, double y, const std::string& s, double anchor) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    cairo_move_to(cr, x - extents.width * anchor, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

bool LogScaleChart::writePng(const std::string& path, int width, int height) const {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    size_t steps = 1;
    for (const Series& series : seriesList) {
        steps = std::max(steps, series.values.size());
        for (double v : series.values) {
            if (v > 0 && std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
    }
    // Whole decades around the data; one decade when nothing is positive.
    int lowDecade = std::isfinite(low) ? static_cast<int>(std::floor(std::log10(low))) : 0;
    // Values from 250 to 40000 span decades 2 to 5.
    int highDecade = std::isfinite(high) ? static_cast<int>(std::ceil(std::log10(high))) : 1;
    // If every value is exactly 1000, both ends are 3; widening to 4 keeps yOf from dividing by
    // zero.
    if (highDecade <= lowDecade) highDecade = lowDecade + 1;

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const double plotW = width - LEFT - RIGHT, plotH = height - TOP - BOTTOM;
    // A single step has no span to divide by and goes in the middle.
    const auto xOf = [&](size_t i) { return LEFT + (steps > 1 ? plotW * i / (steps - 1) : plotW / 2); };
    // Pixels grow downwards, hence the "1 -": with decades 2 to 5, 1000 lies a third of the way
    // up. Callers pass positive values only.
    const auto yOf = [&](double v) {
        return TOP + plotH * (1 - (std::log10(v) - lowDecade) / (highDecade - lowDecade));
    };

    // Decade lines and their labels, with at most about twelve labels.
    const int decadeStep = std::max(1, (highDecade - lowDecade + 11) / 12);
    cairo_set_font_size(cr, 11);
    cairo_set_line_width(cr, 1);
    for (int d = lowDecade; d <= highDecade; d += decadeStep) {
        const double y = yOf(std::pow(10.0, d));
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, LEFT, y);
        cairo_line_to(cr, LEFT + plotW, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, LEFT - 6, y + 4, "1e" + std::to_string(d), 1);
    }
    // Rounded up to give at most ten labels: 31 steps are labelled every 4, from 0 to 28.
    const size_t xStep = std::max<size_t>(1, (steps + 9) / 10);
    for (size_t i = 0; i < steps; i += xStep) text(cr, xOf(i), TOP + plotH + 16, std::to_string(i), 0.5);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, LEFT, TOP, plotW, plotH);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 13);
    text(cr, LEFT + plotW / 2, height - 18, xLabel, 0.5);
    cairo_set_font_size(cr, 16);
    text(cr, width / 2.0, 30, title, 0.5);

    cairo_set_line_width(cr, 2);
    cairo_set_font_size(cr, 12);
    double legendY = TOP + 18;
    for (const Series& series : seriesList) {
        setRgb(cr, series.rgb);
        bool drawing = false;
        for (size_t i = 0; i < series.values.size(); ++i) {
            const double v = series.values[i];
            // Written as !(v > 0) so that NaN is caught too. The next good value starts a new
            // piece: 5, 0, 7, 9 joins only 7 and 9.
            if (!(v > 0) || !std::isfinite(v)) {
                drawing = false;
                continue;
            }
            if (drawing) {
                cairo_line_to(cr, xOf(i), yOf(v));
            } else {
                cairo_move_to(cr, xOf(i), yOf(v));
                drawing = true;
            }
        }
        // Stroking ends the path, so the next series' colour does not touch this one.
        cairo_stroke(cr);
        cairo_rectangle(cr, LEFT + 12, legendY - 9, 18, 4);
        cairo_fill(cr);
        text(cr, LEFT + 36, legendY - 3, series.label, 0);
        legendY += 18;
    }
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        platform::Log::warning("LogScaleChart: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace tovinka::tools
