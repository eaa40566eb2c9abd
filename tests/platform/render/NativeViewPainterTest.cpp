#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/render/NativeViewPainter.h"
#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {
namespace {

// A simulated web view draws its page title inside its own box, however long the title and however
// small the box: nothing of it lands on the game around the box.
TEST(NativeViewPainterTest, AWebViewsTitleStaysInsideItsBox) {
    struct Case {
        const char* what;
        Rect box;
        std::string label;
    };
    const Case cases[] = {
        {"a short title", {40, 100, 560, 800}, "WebView: News"},
        {"a long title in a wide box", {40, 100, 560, 800},
         "WebView: Our other games, the newest ones first, with a long page title that a browser would cut"},
        {"a long title in a narrow box", {200, 300, 120, 90}, "WebView: Every game of ours on one page"},
        {"a flat box", {0, 500, 640, 24}, "WebView: A page whose title is wider than the window itself"},
    };
    constexpr int kWidth = 640, kHeight = 1120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NativeViewLayer layer;
        NativeViewLayer::View view;
        view.kind = NativeViewLayer::Kind::Box;
        view.label = c.label;
        view.rect = c.box;
        layer.add(std::move(view));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        NativeViewPainter::paint(cr, kWidth, kHeight, layer, 0);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // The box's frame is a 2-pixel line on its edge, so it may reach one pixel out.
        const Rect allowed{c.box.x - 1.5, c.box.y - 1.5, c.box.width + 3, c.box.height + 3};
        int outside = 0, inside = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < kWidth; ++x) {
                if (row[x] == 0) continue;
                if (allowed.contains(x + 0.5, y + 0.5)) {
                    ++inside;
                } else {
                    ++outside;
                }
            }
        }
        EXPECT_GT(inside, 0) << "the box is drawn";
        EXPECT_EQ(outside, 0) << "pixels painted outside the box";
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}

}  // namespace
}  // namespace tovinka::platform
