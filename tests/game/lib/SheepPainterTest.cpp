/*
 * Checks that a sheep painted from kept parts looks the same as one painted from scratch, and that
 * painting many other looks in between does not alter it. Both routes go through the same paint
 * helper and end as plain pixel vectors, so images are compared value by value. The part cache is
 * shared by the process, so the tests clear it before they start.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/art/painters/SheepPainter.h"

namespace tovinka::testing {
namespace {

using platform::painters::SheepLook;
using platform::painters::SheepPainter;

constexpr int kWidth = 60;
constexpr int kHeight = 52;

const std::vector<std::string> kPoses(SheepPainter::POSES.begin(), SheepPainter::POSES.end());

// Paints a pose the way the art library does: small-picture settings on a fresh transparent canvas.
void paintInto(cairo_surface_t* surface, const SheepLook& look, const std::string& pose) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, 0.3);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    SheepPainter::paint(cr, kWidth, kHeight, look, pose);
    cairo_destroy(cr);
}

std::vector<uint32_t> pixels(cairo_surface_t* image) {
    // Cairo may still hold pending drawing, so the surface must be flushed before its memory is
    // read directly.
    cairo_surface_flush(image);
    std::vector<uint32_t> out;
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < kHeight; ++y) {
        // The stride is in bytes and may be larger than the row's pixels need, so rows are found
        // by stride and only kWidth pixels are copied from each.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        out.insert(out.end(), row, row + kWidth);
    }
    return out;
}

// Drawn straight onto the canvas: a recording surface keeps the painter from reusing a kept body.
std::vector<uint32_t> drawnDirectly(const SheepLook& look, const std::string& pose) {
    // The extents bound the recording to the canvas size, so replaying it covers the same area as
    // the image surface.
    cairo_rectangle_t extents{0, 0, kWidth, kHeight};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    paintInto(recording, look, pose);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, recording, 0, 0);
    // The recorded drawing is replayed here onto a fresh transparent image, which gives pixels in
    // the same format as drawn().
    cairo_paint(cr);
    cairo_destroy(cr);
    auto out = pixels(image);
    cairo_surface_destroy(image);
    cairo_surface_destroy(recording);
    return out;
}

std::vector<uint32_t> drawn(const SheepLook& look, const std::string& pose) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    paintInto(image, look, pose);
    auto out = pixels(image);
    cairo_surface_destroy(image);
    return out;
}

// Compares the four 8-bit channels of each pixel and returns the worst gap: 0xff102030 against
// 0xff122031 differs by 2 and 1, so the result is 2. The casts to int come before the subtraction
// because unsigned values would wrap. b must be at least as long as a.
int largestChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            largest = std::max(largest, std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)));
        }
    }
    return largest;
}

TEST(SheepPainterTest, PosesDrawnFromKeptPartsMatchPosesDrawnStraight) {
    SheepPainter::clearPartCache();
    for (const SheepLook& look : {SheepLook{"white", "standard", false}, SheepLook{"rainbow", "cloud", false},
                                  SheepLook{"black", "rock", false}, SheepLook{"yellow", "bonus", true}}) {
        for (const auto& pose : kPoses) {
            SCOPED_TRACE(look.variety + " " + pose);
            // Blending a kept layer instead of drawing in place may round a channel by a step or two.
            EXPECT_LE(largestChannelDifference(drawn(look, pose), drawnDirectly(look, pose)), 3);
        }
    }
}

TEST(SheepPainterTest, AKindDrawnAgainAfterManyOthersLooksTheSame) {
    SheepPainter::clearPartCache();
    const SheepLook first{"pink", "meadow", false};
    const auto before = drawn(first, "RIGHT_WALK_2");
    // Every colour gets a kind of its own, so none of these eleven looks shares its colour or kind
    // with the first one.
    for (const char* colour : {"white", "black", "brown", "yellow", "gray", "orange", "sky", "green",
                               "purple", "red", "rainbow"}) {
        for (const auto& pose : kPoses) drawn(SheepLook{colour, std::string("kind-") + colour, false}, pose);
    }
    // Both pictures come from the same route, so they must match exactly, without the rounding
    // allowance used above.
    EXPECT_EQ(drawn(first, "RIGHT_WALK_2"), before);
    // Same kind and pose in another colour must differ. This also shows that the equality above is
    // not just two blank canvases.
    EXPECT_NE(drawn(SheepLook{"black", "meadow", false}, "RIGHT_WALK_2"), before);
}

}  // namespace
}  // namespace tovinka::testing
