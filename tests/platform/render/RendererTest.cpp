#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace tovinka::platform {
namespace {

std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { stage->setViewport(320, 560); }  // scale 0.5
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    Renderer renderer;
};

TEST_F(RendererTest, RectAlphaColourTransformAndNesting) {
    stage->addChild(rect(0, 0, 100, 100, 0xFF0000));
    auto half = rect(200, 0, 100, 100, 0x0000FF);
    half->setAlpha(0.5);
    stage->addChild(half);
    auto group = std::make_shared<Sprite>();
    group->setX(400);
    group->setScaleX(2);
    group->addChild(rect(0, 0, 50, 100, 0xFFFFFF));
    group->setColorTransform(ColorTransform{0, 1, 0, 1, 0, 0, 0, 0});  // keep green only
    stage->addChild(group);
    for (int pass = 0; pass < 3; ++pass) {  // direct drawing first, cached rasters after
        renderer.render(*stage);
        EXPECT_EQ(renderer.pixel(25, 25), 0xFFFF0000u) << pass;
        EXPECT_EQ(renderer.pixel(75, 25), 0xFFFFFFFFu) << "white stage background " << pass;
        std::uint32_t blended = renderer.pixel(125, 25);
        EXPECT_NEAR(int((blended >> 16) & 0xFF), 127, 2) << pass;
        EXPECT_NEAR(int(blended & 0xFF), 255, 2) << pass;
        EXPECT_EQ(renderer.pixel(240, 25), 0xFF00FF00u) << "scaled child, green only " << pass;
    }
}

TEST_F(RendererTest, MaskAndScrollRectClip) {
    auto content = rect(0, 0, 200, 200, 0xFF0000);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(100, 100, 50);
    stage->addChild(mask);
    content->setMask(mask);
    stage->addChild(content);
    auto scrolled = std::make_shared<Sprite>();
    scrolled->setX(300);
    scrolled->addChild(rect(0, 0, 100, 100, 0x0000FF));
    scrolled->addChild(rect(100, 0, 100, 100, 0x00FF00));
    scrolled->setScrollRect(Rect{100, 0, 100, 100});
    stage->addChild(scrolled);
    renderer.render(*stage);
    EXPECT_EQ(renderer.pixel(50, 50), 0xFFFF0000u) << "inside the mask";
    EXPECT_EQ(renderer.pixel(5, 5), 0xFFFFFFFFu) << "outside the mask; the mask itself is not drawn";
    EXPECT_EQ(renderer.pixel(175, 25), 0xFF00FF00u) << "the window shows the scrolled-to part";
    EXPECT_EQ(renderer.pixel(225, 25), 0xFFFFFFFFu) << "nothing beyond the window";
}

TEST_F(RendererTest, AMaskMovedAndScaledWithItsParentShowsTheContentToItsEdges) {
    // The mask covers stage 160..310 x 230..320, drawn at half size: device 80..155 x 115..160.
    auto holder = std::make_shared<Sprite>();
    holder->setX(100);
    holder->setY(200);
    holder->setScaleX(1.5);
    holder->setScaleY(1.5);
    auto mask = rect(40, 20, 100, 60, 0);
    holder->addChild(mask);
    stage->addChild(holder);
    auto content = rect(0, 0, 640, 1120, 0xFF0000);
    content->setMask(mask);
    stage->addChild(content);
    renderer.render(*stage);
    struct Probe {
        int x, y;
        std::uint32_t pixel;
    };
    for (const Probe& p : std::vector<Probe>{{81, 116, 0xFFFF0000u},
                                             {154, 159, 0xFFFF0000u},
                                             {154, 116, 0xFFFF0000u},
                                             {81, 159, 0xFFFF0000u},
                                             {78, 130, 0xFFFFFFFFu},
                                             {157, 130, 0xFFFFFFFFu},
                                             {120, 113, 0xFFFFFFFFu},
                                             {120, 162, 0xFFFFFFFFu}}) {
        EXPECT_EQ(renderer.pixel(p.x, p.y), p.pixel) << p.x << "," << p.y;
    }
}

TEST_F(RendererTest, OutsideTheExtentIsBlackAndHiddenOrTransparentSubtreesAreSkipped) {
    stage->setViewport(640, 600);  // wider than the design: bars left and right
    auto full = rect(-1000, -1000, 3000, 3000, 0x00FF00);
    stage->addChild(full);
    renderer.render(*stage);
    EXPECT_EQ(renderer.pixel(2, 300), 0xFF000000u);
    EXPECT_EQ(renderer.pixel(320, 300), 0xFF00FF00u);
    full->setAlpha(0);
    renderer.render(*stage);
    EXPECT_EQ(renderer.pixel(320, 300), 0xFFFFFFFFu);
}

// A window 17 pixels taller than the design: the design area sits on a whole pixel, the stage still
// fills every row, and a picture lands unblurred on its pixels.
TEST_F(RendererTest, OddLetterboxKeepsPicturesOnWholePixels) {
    stage->setViewport(640, 1137);
    stage->setStageHeight(1137);
    stage->addChild(rect(-10, -20, 660, 1180, 0x00FF00));
    auto data = std::make_shared<BitmapData>(4, 4, false, 0xFF0000FF);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setX(100);
    bitmap->setY(100);
    stage->addChild(bitmap);
    for (int pass = 0; pass < 3; ++pass) {  // direct drawing first, cached rasters after
        renderer.render(*stage);
        EXPECT_EQ(renderer.pixel(320, 0), 0xFF00FF00u) << "top row " << pass;
        EXPECT_EQ(renderer.pixel(320, 1136), 0xFF00FF00u) << "bottom row " << pass;
        EXPECT_EQ(renderer.pixel(100, 108), 0xFF0000FFu) << pass;
        EXPECT_EQ(renderer.pixel(103, 111), 0xFF0000FFu) << pass;
        EXPECT_EQ(renderer.pixel(100, 107), 0xFF00FF00u) << "no half-pixel smear above " << pass;
        EXPECT_EQ(renderer.pixel(100, 112), 0xFF00FF00u) << "no half-pixel smear below " << pass;
    }
}

TEST_F(RendererTest, BitmapsDrawAndUnchangedTextIsRasterisedOnce) {
    auto data = std::make_shared<BitmapData>(20, 20, true, 0xFF123456);
    data->setPixel32(0, 0, 0x80FF0000);
    EXPECT_EQ(data->getPixel32(0, 0), 0x80FF0000u);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setX(600);
    stage->addChild(bitmap);
    auto field = std::make_shared<TextField>();
    TextFormat f;
    f.size = 40;
    field->setDefaultTextFormat(f);
    field->setText("日本語 text");
    field->setY(400);
    field->setWidth(600);
    stage->addChild(field);
    for (int i = 0; i < 4; ++i) renderer.render(*stage);
    EXPECT_EQ(renderer.pixel(305, 5), 0xFF123456u);
    auto rasters = renderer.rasterisations();
    EXPECT_GE(rasters, 1u);
    renderer.render(*stage);
    EXPECT_EQ(renderer.rasterisations(), rasters) << "nothing changed: nothing rasterised";
    int dark = 0;
    for (int y = 200; y < 230; ++y) {
        for (int x = 0; x < 150; ++x) dark += (renderer.pixel(x, y) & 0xFF) < 128;
    }
    EXPECT_GT(dark, 50) << "the glyphs are drawn";
    field->setText("changed");
    renderer.render(*stage);
    renderer.render(*stage);
    EXPECT_EQ(renderer.rasterisations(), rasters + 1);
}

TEST_F(RendererTest, ObjectsWithTheSameLookShareOneRasterThatLooksTheSame) {
    auto caption = [](const std::string& text, double x, double y, double rotation) {
        auto field = std::make_shared<TextField>();
        TextFormat f;
        f.size = 30;
        field->setDefaultTextFormat(f);
        field->setText(text);
        field->setX(x);
        field->setY(y);
        field->setRotation(rotation);
        return field;
    };
    // Twenty equal squares, ten equal captions (five of them turned), one caption of its own.
    for (int i = 0; i < 20; ++i) stage->addChild(rect((i % 10) * 60, (i / 10) * 60, 40, 40, 0x2255AA));
    for (int i = 0; i < 5; ++i) stage->addChild(caption("Baa", i * 120, 300, 0));
    for (int i = 0; i < 5; ++i) stage->addChild(caption("Baa", i * 120, 600, 30));
    stage->addChild(caption("Moo", 0, 900, 0));
    for (int i = 0; i < 3; ++i) renderer.render(*stage);
    EXPECT_EQ(renderer.cachedEntries(), 31u);
    EXPECT_EQ(renderer.cachedRasters(), 4u) << "square, caption, turned caption, the other caption";
    EXPECT_EQ(renderer.rasterisations(), 4u);
    EXPECT_GT(renderer.cachedBytes(), 0u);
    // Each copy shows the shared raster where it stands.
    EXPECT_EQ(renderer.pixel(10, 10), renderer.pixel(10 + 30 * 9, 10 + 30));
    EXPECT_EQ(renderer.pixel(10, 10), 0xFF2255AAu);

    // A changed look gets a raster of its own; the others keep theirs.
    auto changed = std::static_pointer_cast<Shape>(stage->getChildAt(0));
    changed->graphics().clear();
    changed->graphics().beginFill(0xAA2222);
    changed->graphics().drawRect(0, 0, 40, 40);
    for (int i = 0; i < 3; ++i) renderer.render(*stage);
    EXPECT_EQ(renderer.cachedRasters(), 5u);
    EXPECT_EQ(renderer.pixel(10, 10), 0xFFAA2222u);
    EXPECT_EQ(renderer.pixel(10 + 30, 10), 0xFF2255AAu);
    // Taken away, the looks no object shows are let go a few frames later.
    stage->removeChildren();
    for (int i = 0; i < 6; ++i) renderer.render(*stage);
    EXPECT_EQ(renderer.cachedRasters(), 0u);
    EXPECT_EQ(renderer.cachedBytes(), 0u);
}

TEST_F(RendererTest, ALookOfAShapeAndItsCaptionIsOneSharedRaster) {
    auto look = [](double x, double alpha) {
        auto sprite = std::make_shared<Sprite>();
        sprite->graphics().beginFill(0x336699);
        sprite->graphics().drawRect(0, 0, 120, 60);
        auto caption = std::make_shared<TextField>();
        TextFormat f;
        f.size = 30;
        f.color = 0xFFFFFF;
        caption->setDefaultTextFormat(f);
        caption->setText("OK");
        caption->setX(10);
        sprite->addChild(caption);
        sprite->setX(x);
        sprite->setY(100);
        sprite->setAlpha(alpha);
        return sprite;
    };
    for (int i = 0; i < 4; ++i) stage->addChild(look(i * 140, 1));
    // Six frames each time: looks no object shows any more are let go a few frames later.
    for (int i = 0; i < 6; ++i) renderer.render(*stage);
    EXPECT_EQ(renderer.cachedRasters(), 1u) << "one picture for shape and caption together";
    EXPECT_EQ(renderer.pixel(20, 60), renderer.pixel(20 + 70 * 3, 60));
    // Half transparent, the look has a picture of its own in which the caption still shows the shape
    // through, the same on its first frame as later.
    auto half = look(0, 0.5);
    half->setY(400);
    stage->addChild(half);
    renderer.render(*stage);
    std::vector<std::uint32_t> direct;
    for (int x = 0; x < 60; ++x) direct.push_back(renderer.pixel(x, 215));
    for (int i = 0; i < 6; ++i) renderer.render(*stage);
    EXPECT_EQ(renderer.cachedRasters(), 2u);
    for (int x = 0; x < 60; ++x) {
        const std::uint32_t cached = renderer.pixel(x, 215);
        for (int shift : {0, 8, 16, 24}) {
            EXPECT_NEAR(int((cached >> shift) & 0xFF), int((direct[size_t(x)] >> shift) & 0xFF), 2) << x;
        }
    }
    // A caption that changes gives its look a new picture.
    auto first = std::static_pointer_cast<Sprite>(stage->getChildAt(0));
    std::static_pointer_cast<TextField>(first->getChildAt(0))->setText("NO");
    for (int i = 0; i < 6; ++i) renderer.render(*stage);
    EXPECT_EQ(renderer.cachedRasters(), 3u);
}

TEST_F(RendererTest, DrawIntoBitmapDataAndWritePng) {
    auto data = std::make_shared<BitmapData>(10, 10, true, 0);
    auto shape = rect(50, 50, 4, 4, 0x00FF00);
    Matrix m = Matrix::translation(2, 3);
    data->draw(*shape, &m);  // the source's own position is ignored
    EXPECT_EQ(data->getPixel32(3, 4), 0xFF00FF00u);
    EXPECT_EQ(data->getPixel32(7, 4), 0u);
    renderer.render(*stage);
    auto path = std::filesystem::temp_directory_path() / "tovinka_renderer_test.png";
    ASSERT_TRUE(renderer.writePng(path.string()));
    auto back = BitmapData::loadPng(path.string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 320);
    EXPECT_EQ(back->getPixel32(10, 10), 0xFFFFFFFFu);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer.writePng("/nonexistent-dir/x.png"));
}

TEST_F(RendererTest, RastersPutStraightOnTheFrameMatchCairosOwnPainting) {
    // Soft-edged circles, opaque and at two alphas whose 16-bit values share a slot of the blitter's
    // masks, at fractional places, overlapping.
    const double alphas[] = {1, 0.55, 0.55 + 64 * 200 / 65535.0};
    for (int i = 0; i < 24; ++i) {
        auto dot = std::make_shared<Shape>();
        dot->graphics().beginFill(0x3366CC + i * 0x050301);
        dot->graphics().drawCircle(0, 0, 18 + i % 5);
        dot->graphics().endFill();
        dot->setX(40 + i * 23.37);
        dot->setY(60 + (i % 6) * 31.71);
        dot->setAlpha(alphas[i % 3]);
        stage->addChild(dot);
    }
    for (int i = 0; i < 3; ++i) renderer.render(*stage);

    // The same rasters painted through Cairo onto an image of our own.
    cairo_surface_t* own = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, renderer.width(), renderer.height());
    cairo_t* cr = cairo_create(own);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    renderer.renderObject(cr, *stage, stage->viewMatrix());
    cairo_destroy(cr);
    cairo_surface_flush(own);

    int differing = 0;
    for (int y = 0; y < renderer.height(); ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(renderer.pixels() + y * renderer.stride());
        const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(own) +
                                                               y * cairo_image_surface_get_stride(own));
        for (int x = 0; x < renderer.width(); ++x) differing += a[x] != b[x];
    }
    cairo_surface_destroy(own);
    EXPECT_EQ(differing, 0);
}

TEST_F(RendererTest, ALookPlayedAtManyPlacesIsRasterisedOnceForAllOfThem) {
    // Thirty puffs, each growing through six sizes and starting over, at scattered fractional places:
    // every frame each puff has a new look, but the looks recur across puffs and frames.
    std::vector<std::shared_ptr<Shape>> puffs;
    for (int i = 0; i < 30; ++i) {
        auto puff = std::make_shared<Shape>();
        puff->setX(20 + (i % 10) * 60.25);
        puff->setY(40 + (i / 10) * 80.5);
        stage->addChild(puff);
        puffs.push_back(puff);
    }
    auto play = [&](int frame) {
        for (int i = 0; i < 30; ++i) {
            auto& g = puffs[i]->graphics();
            g.clear();
            g.beginFill(0xFFFFFF);
            g.drawCircle(0, 0, 8 + 4 * ((frame + i) % 6));
            g.endFill();
        }
        renderer.render(*stage);
    };
    for (int frame = 0; frame < 12; ++frame) play(frame);
    const auto settled = renderer.rasterisations();
    for (int frame = 12; frame < 40; ++frame) play(frame);
    EXPECT_EQ(renderer.rasterisations(), settled) << "every look already has its raster";
    EXPECT_LE(renderer.cachedRasters(), 6u * 4u * 4u) << "one per size and quarter-pixel place at most";
}

TEST_F(RendererTest, AScaleChangingEveryFrameDrawsTheRasterItHasScaledAndASteadyScaleRasterisesAnew) {
    auto group = std::make_shared<Sprite>();
    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0x2080C0);
    circle->graphics().drawCircle(0, 0, 60);
    circle->graphics().endFill();
    group->addChild(circle);
    group->setX(300);
    group->setY(500);
    stage->addChild(group);
    renderer.render(*stage);
    const auto start = renderer.rasterisations();
    struct Step {
        double scaleX, scaleY, rotation;
        std::uint64_t rasterised;
    };
    // A single change is drawn sharp; from the second change in a row the raster is scaled; the first
    // still frame rasterises anew; a stretch, a rotation or a change past twice the raster's scale is
    // never scaled.
    const std::vector<Step> steps = {{1.1, 1.1, 0, 1}, {1.2, 1.2, 0, 1}, {1.4, 1.4, 0, 1}, {1.4, 1.4, 0, 2},
                                     {1.3, 1.3, 0, 3}, {1.2, 1.2, 0, 3}, {1.2, 1.5, 0, 4}, {1.2, 1.5, 0, 4},
                                     {1.1, 1.1, 0, 5}, {1.0, 1.0, 10, 6}, {2.5, 2.5, 10, 7}, {2.5, 2.5, 10, 7}};
    for (size_t i = 0; i < steps.size(); ++i) {
        group->setScaleX(steps[i].scaleX);
        group->setScaleY(steps[i].scaleY);
        group->setRotation(steps[i].rotation);
        renderer.render(*stage);
        EXPECT_EQ(renderer.rasterisations() - start, steps[i].rasterised) << "step " << i;
    }
    // While scaled the picture is in place; settled it is what a fresh renderer draws.
    group->setRotation(0);
    group->setScaleX(1);
    group->setScaleY(1);
    renderer.render(*stage);
    group->setScaleX(1.5);
    group->setScaleY(1.5);
    renderer.render(*stage);
    EXPECT_EQ(renderer.pixel(150, 250), 0xFF2080C0u) << "the scaled raster covers the centre";
    EXPECT_EQ(renderer.pixel(150 + 42, 250), 0xFF2080C0u) << "and reaches out to the new radius";
    renderer.render(*stage);
    Renderer fresh;
    fresh.render(*stage);
    for (int x = 100; x < 200; x += 7) {
        EXPECT_EQ(renderer.pixel(x, 250), fresh.pixel(x, 250)) << x;
    }
}

TEST_F(RendererTest, AZoomingSubtreeShowsItsContentAsItChangesAndWhatComesIntoViewAndSettlesSharp) {
    // A world of framed squares (groups, so the world itself is no single look): red near the origin,
    // blue 1100 px to the right, beyond the frame and half a frame more at scale 1.
    auto world = std::make_shared<Sprite>();
    auto framed = [&](double x, double y, std::uint32_t rgb) {
        auto group = std::make_shared<Sprite>();
        auto square = rect(0, 0, 100, 100, rgb);
        group->addChild(square);
        group->addChild(rect(40, 40, 20, 20, 0x000000));
        group->setX(x);
        group->setY(y);
        world->addChild(group);
        return square;
    };
    auto red = framed(100, 100, 0xFF0000);
    framed(1100, 100, 0x0000FF);
    stage->addChild(world);
    auto zoomTo = [&](double scale, double x = 0) {
        world->setScaleX(scale);
        world->setScaleY(scale);
        world->setX(x);
        renderer.render(*stage);
    };
    // A square's middle on the device (the stage is drawn at half size).
    auto at = [&](double localX, double localY) {
        const double scale = world->scaleX();
        return std::pair<int, int>{int((world->x() + localX * scale) / 2), int((world->y() + localY * scale) / 2)};
    };
    auto pixelAt = [&](double localX, double localY) {
        const auto [x, y] = at(localX, localY);
        return renderer.pixel(x, y);
    };
    zoomTo(1);
    zoomTo(1);
    // The zoom out: the red square stays where the scale puts it.
    for (double scale : {0.95, 0.9, 0.85, 0.8}) {
        zoomTo(scale);
        EXPECT_EQ(pixelAt(120, 120), 0xFFFF0000u) << scale;
    }
    const auto steadyRasters = renderer.rasterisations();
    zoomTo(0.78);
    zoomTo(0.76);
    EXPECT_EQ(renderer.rasterisations(), steadyRasters) << "unchanged content zooms without new rasters";
    // Content that changes during the zoom shows in that very frame and the next.
    red->graphics().clear();
    red->graphics().beginFill(0x00FF00);
    red->graphics().drawRect(0, 0, 100, 100);
    red->graphics().endFill();
    zoomTo(0.74);
    EXPECT_EQ(pixelAt(120, 120), 0xFF00FF00u);
    zoomTo(0.72);
    EXPECT_EQ(pixelAt(120, 120), 0xFF00FF00u);
    // Zoomed out far enough, the blue square comes into the frame.
    for (double scale : {0.68, 0.64, 0.6, 0.56, 0.52, 0.5}) zoomTo(scale);
    EXPECT_EQ(pixelAt(1120, 120), 0xFF0000FFu) << "what was beyond the first raster's reach is drawn";
    EXPECT_EQ(pixelAt(1150, 150), 0xFF000000u);
    // Pushed off the frame and back while zooming.
    zoomTo(0.48, -2000);
    EXPECT_EQ(renderer.pixel(10, 10), 0xFFFFFFFFu);
    zoomTo(0.46);
    zoomTo(0.44);
    EXPECT_EQ(pixelAt(120, 120), 0xFF00FF00u);
    // Settled, the picture is what a fresh renderer draws.
    zoomTo(0.44);
    Renderer fresh;
    fresh.render(*stage);
    for (int y = 0; y < 560; y += 5) {
        for (int x = 0; x < 320; x += 3) ASSERT_EQ(renderer.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
    }
}

// The largest difference of one colour channel between the frame and an image of the same size.
int largestChannelDifference(const Renderer& renderer, cairo_surface_t* image, int x0, int y0, int x1,
                             int y1) {
    int largest = 0;
    for (int y = y0; y < y1; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(renderer.pixels() + y * renderer.stride());
        const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                               y * cairo_image_surface_get_stride(image));
        for (int x = x0; x < x1; ++x) {
            for (int shift = 0; shift < 32; shift += 8) {
                largest =
                    std::max(largest, std::abs(int((a[x] >> shift) & 0xFF) - int((b[x] >> shift) & 0xFF)));
            }
        }
    }
    return largest;
}

TEST_F(RendererTest, APinchDrawsLooksFromZoomStepsAndSettlesOnWhatAFreshRendererDraws) {
    // A world of rings at fractional places, each held by a sprite of its own (so the world is no single
    // look): a pinch swings its scale to and fro about a level.
    auto world = std::make_shared<Sprite>();
    for (int i = 0; i < 12; ++i) {
        auto ring = std::make_shared<Shape>();
        ring->graphics().lineStyle(3, 0x203040);
        ring->graphics().beginFill(0x40A060 + i * 0x0A0000);
        ring->graphics().drawCircle(0, 0, 20 + i * 3);
        ring->graphics().endFill();
        auto holder = std::make_shared<Sprite>();
        holder->addChild(ring);
        holder->setX(60 + (i % 4) * 150.3);
        holder->setY(80 + (i / 4) * 170.6);
        world->addChild(holder);
    }
    stage->addChild(world);
    auto zoomTo = [&](double scale) {
        world->setScaleX(scale);
        world->setScaleY(scale);
        renderer.render(*stage);
    };
    zoomTo(1);
    // Twice past each scale of the swing, so that every zoom step it reaches holds its rasters.
    const std::vector<double> swing = {0.97, 0.94, 0.91, 0.88, 0.85, 0.88, 0.91, 0.94, 0.97, 1.0};
    for (int pass = 0; pass < 2; ++pass) {
        for (double scale : swing) zoomTo(scale);
    }
    const auto swung = renderer.rasterisations();
    for (int pass = 0; pass < 3; ++pass) {
        for (double scale : swing) zoomTo(scale + 0.004 * pass);
    }
    EXPECT_EQ(renderer.rasterisations(), swung) << "a swing over the same zoom steps makes no new rasters";
    // Mid-pinch the rings are where the scale puts them, in their colours.
    zoomTo(0.95);
    const double x = (60 + 150.3) * 0.95 / 2, y = 80 * 0.95 / 2;
    EXPECT_EQ(renderer.pixel(int(x), int(y)), 0xFF4AA060u) << "the second ring's middle";
    // The first still frame is what a fresh renderer draws, pixel for pixel.
    zoomTo(0.95);
    Renderer fresh;
    fresh.render(*stage);
    cairo_surface_t* settled = fresh.surface();
    EXPECT_EQ(largestChannelDifference(renderer, settled, 0, 0, renderer.width(), renderer.height()), 0);
}

TEST_F(RendererTest, PicturesDrawnStraightToThePixelsDuringAPinchMatchCairosDrawingOfThem) {
    // Striped pictures, smoothed and not, inside a zooming world.
    auto stripes = std::make_shared<BitmapData>(48, 36, true, 0xFFFFFFFF);
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 48; ++x) stripes->setPixel32(x, y, (x / 4 + y / 6) % 2 ? 0xFF2050C0 : 0xC0F0A020);
    }
    auto world = std::make_shared<Sprite>();
    for (int i = 0; i < 6; ++i) {
        auto picture = std::make_shared<Bitmap>(stripes, i % 2 == 0);
        picture->setX(40 + i * 95.37);
        picture->setY(100 + (i % 3) * 120.61);
        world->addChild(picture);
    }
    stage->addChild(world);
    for (double scale : {1.0, 0.93, 0.87, 0.81}) {
        world->setScaleX(scale);
        world->setScaleY(scale);
        renderer.render(*stage);
    }
    cairo_surface_t* own =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, renderer.width(), renderer.height());
    cairo_t* cr = cairo_create(own);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Renderer cairoOnly;
    cairoOnly.renderObject(cr, *stage, stage->viewMatrix());
    cairo_destroy(cr);
    cairo_surface_flush(own);
    // Inside each picture the samples agree to the rounding of their weights (a sample half a pixel off
    // would differ by most of a stripe's contrast); at its edges Cairo's coverage and the sampled
    // transparent border differ by a shade.
    for (int i = 0; i < 6; ++i) {
        const Rect at = world->getChildAt(i)->getBounds(stage.get());
        const int x0 = int(std::ceil(at.x / 2)) + 1, y0 = int(std::ceil(at.y / 2)) + 1;
        const int x1 = int(std::floor(at.right() / 2)) - 1, y1 = int(std::floor(at.bottom() / 2)) - 1;
        EXPECT_LE(largestChannelDifference(renderer, own, x0, y0, x1, y1), 2) << "picture " << i;
    }
    EXPECT_LE(largestChannelDifference(renderer, own, 0, 0, renderer.width(), renderer.height()), 128)
        << "nothing is drawn where Cairo draws nothing";
    cairo_surface_destroy(own);
}

}  // namespace
}  // namespace tovinka::platform
