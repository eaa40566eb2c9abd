// Cost of drawing one frame of a busy screen at 640 x 1137: 500 objects (vector shapes, bitmaps, text),
// and 100, 500 or 2,000 placeholder clips made by the art library, beside a bare Cairo replay of the
// same clips' pictures (each look rasterised once, then painted where each clip stands): the renderer's
// goal is at most 1.2 times the replay.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <string>
#include <vector>

#include "platform/art/ArtLibrary.h"
#include "platform/display/MovieClip.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

using namespace tovinka::platform;

namespace {

// Times whole frames of two fixed scenes through the renderer and compares one of them with plain
// Cairo painting. The screen built here feeds the still and the moving benchmark. The placeholder
// screen and the Cairo replay share the catalogue, the symbol order, the grid and the alpha rule,
// so their times compare only while those stay the same on both sides. Scenes are built and first
// drawn before the timed loops, which leaves frame drawing as the measured work. The art library
// is one shared instance, and its catalogue must be loaded before a clip is created from it.
std::shared_ptr<Stage> buildScreen() {
    auto stage = std::make_shared<Stage>();
    stage->setViewport(640, 1137);
    stage->setStageHeight(1137);
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(0x88CC66);
    background->graphics().drawRect(0, -10, 640, 1140);
    stage->addChild(background);
    auto art = std::make_shared<BitmapData>(64, 64, true, 0xFFAA7733);
    art->fillRect({8, 8, 48, 48}, 0x80FFFFFF);
    for (int layer = 0; layer < 10; ++layer) {
        auto group = std::make_shared<Sprite>();
        // Five rows of 22 fill exactly one layer step of 110, so the ten groups tile down the
        // screen.
        group->setY(layer * 110);
        stage->addChild(group);
        for (int i = 0; i < 50; ++i) {
            // The column picks the kind as well as x: i = 37 stands at x = 448, y = 66 and, with
            // 37 % 10 = 7, is a bitmap. A layer thus holds 25 shapes, 15 bitmaps and 10 texts.
            double x = (i % 10) * 64, y = (i / 10) * 22;
            std::shared_ptr<DisplayObject> o;
            switch (i % 10) {
                case 0:
                case 1:
                case 2:
                case 3:
                case 4: {
                    auto s = std::make_shared<Shape>();
                    auto& g = s->graphics();
                    g.lineStyle(2, 0x333333);
                    // The step varies the fill within a layer, while the same i in another layer
                    // gets the same colour. It carries across channels: i = 44 gives 0x3412AC.
                    g.beginFill(0x3366CC + i * 1000, 0.9);
                    if (i % 3 == 0)
                        g.drawCircle(20, 20, 18);
                    else if (i % 3 == 1)
                        g.drawRoundRect(0, 0, 56, 40, 12);
                    else
                        g.drawRect(0, 0, 50, 30);
                    g.endFill();
                    o = s;
                    break;
                }
                case 5:
                case 6:
                case 7: {
                    // The bitmaps share one BitmapData; odd i, here columns 5 and 7, draws it
                    // narrowed to 0.75.
                    auto b = std::make_shared<Bitmap>(art, true);
                    if (i % 2) b->setScaleX(0.75);
                    o = b;
                    break;
                }
                default: {
                    auto t = std::make_shared<TextField>();
                    TextFormat f;
                    f.size = 18;
                    f.color = 0x202020;
                    t->setDefaultTextFormat(f);
                    t->setAutoSize(TextFieldAutoSize::Left);
                    t->setHtmlText("<b>" + std::to_string(i * 137) + "</b> 円");
                    o = t;
                }
            }
            o->setX(x);
            o->setY(y);
            if (i % 7 == 0) o->setAlpha(0.6);
            group->addChild(o);
        }
    }
    return stage;
}

void BM_RenderFrame(benchmark::State& state) {
    auto stage = buildScreen();
    Renderer renderer;
    // Two untimed frames keep the cost of first drawing out of the measurement.
    renderer.render(*stage);
    renderer.render(*stage);
    for (auto _ : state) {
        renderer.render(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The same screen with every object moving each frame (positions only: rasters are reused).
void BM_RenderFrameMoving(benchmark::State& state) {
    auto stage = buildScreen();
    Renderer renderer;
    renderer.render(*stage);
    renderer.render(*stage);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Child 0 is the background and stays put. Moving a group carries its 50 objects along; x
        // runs from 0 to 9.5 in half-pixel steps, then returns to 0 at frame 20.
        for (int i = 1; i < stage->numChildren(); ++i) stage->getChildAt(i)->setX((frame % 20) * 0.5);
        renderer.render(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(BM_RenderFrameMoving)->Unit(benchmark::kMillisecond);

// Placeholder looks of each kind: captioned clips of several shapes and a captioned bitmap.
constexpr const char* kPlaceholderCatalogue = R"({"symbols": {
  "BenchButton": {"kind": "clip", "look": {"shape": "roundRect", "width": 120, "height": 44,
                  "fill": "#3366cc", "line": "#222222", "caption": "OK"}},
  "BenchBadge": {"kind": "clip", "look": {"shape": "circle", "width": 40, "height": 40, "fill": "#cc6633",
                 "caption": "7"}},
  "BenchPanel": {"kind": "clip", "look": {"shape": "rect", "width": 60, "height": 30, "fill": "#66aa44"}},
  "BenchPicture": {"kind": "bitmap", "look": {"shape": "ellipse", "width": 48, "height": 36,
                   "fill": "#aa33aa", "caption": "pic"}}
}})";

// The order matters: clip i takes entry i % 4 here, and the replay finds its picture by the same
// index.
const char* const kPlaceholderSymbols[] = {"BenchButton", "BenchBadge", "BenchPanel", "BenchPicture"};

bool loadPlaceholderArt() {
    namespace fs = std::filesystem;
    // The process id keeps benchmark processes running at once out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("bench_render_frame_art_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // load reads it.
    std::ofstream(folder / "bench.json") << kPlaceholderCatalogue;
    bool loaded = ArtLibrary::instance().load(folder.string());
    fs::remove_all(folder);
    return loaded;
}

// Where the clip of index i stands; past 500 the grid starts again on top, so every clip is on screen.
Point placeholderPosition(int i) {
    // Integer division gives the row: i = 523 has column 3 and row 26 % 25 = 1, so it stands at
    // (96, 45), on top of clip 23. The last row starts at 1080, inside the 1137 height.
    return {double((i % 20) * 32), double(((i / 20) % 25) * 45)};
}

// Returns null when the catalogue does not load; the caller then reports the library's error.
std::shared_ptr<Stage> buildPlaceholderScreen(int clips) {
    if (!loadPlaceholderArt()) return nullptr;
    auto stage = std::make_shared<Stage>();
    stage->setViewport(640, 1137);
    stage->setStageHeight(1137);
    for (int i = 0; i < clips; ++i) {
        auto o = ArtLibrary::instance().createDisplayObject(kPlaceholderSymbols[i % 4]);
        o->setX(placeholderPosition(i).x);
        o->setY(placeholderPosition(i).y);
        if (i % 7 == 0) o->setAlpha(0.6);
        stage->addChild(o);
    }
    return stage;
}

void BM_RenderPlaceholderClips(benchmark::State& state) {
    auto stage = buildPlaceholderScreen(int(state.range(0)));
    if (!stage) {
        state.SkipWithError(ArtLibrary::instance().error().c_str());
        return;
    }
    Renderer renderer;
    renderer.render(*stage);
    renderer.render(*stage);
    for (auto _ : state) {
        renderer.render(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
    // Read after the loop, so these describe the cache as the last frame left it.
    state.counters["rasters"] = double(renderer.cachedRasters());
    state.counters["cacheKB"] = double(renderer.cachedBytes()) / 1024.0;
}
BENCHMARK(BM_RenderPlaceholderClips)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The floor for the frame above: each look's picture rasterised once, then one Cairo paint per clip
// onto the same background, with the same alpha.
void BM_BareCairoPlaceholderReplay(benchmark::State& state) {
    const int clips = int(state.range(0));
    if (!loadPlaceholderArt()) {
        state.SkipWithError(ArtLibrary::instance().error().c_str());
        return;
    }
    // The surface is a plain Cairo reference that the struct does not release; the end of the
    // benchmark does.
    struct Look {
        cairo_surface_t* surface;
        double x, y;  // the picture's top-left relative to the clip's position
    };
    Renderer painter;
    std::vector<Look> looks;
    for (const char* symbol : kPlaceholderSymbols) {
        auto clip = ArtLibrary::instance().createDisplayObject(symbol);
        Rect bounds = clip->getBounds(clip.get());
        // Leaves a pixel of margin on each side and rounds outwards: bounds from 0 to 120 give x0
        // = -1 and w = 122. A whole-number origin, with whole grid positions, lets the picture
        // land on exact pixels without resampling.
        double x0 = std::floor(bounds.x - 1), y0 = std::floor(bounds.y - 1);
        int w = int(std::ceil(bounds.right() + 1) - x0), h = int(std::ceil(bounds.bottom() + 1) - y0);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        // Shifts the bounds' corner into the surface, since content at negative coordinates would
        // be cut off.
        painter.renderObject(cr, *clip, Matrix::translation(-x0, -y0));
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        looks.push_back(Look{surface, x0, y0});
    }
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1137);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(target);
        // The target is reused between iterations, so SOURCE overwrites the previous frame instead
        // of blending with it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 0, 640, 1137);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Back to blending: under SOURCE, the transparent margins of a picture would erase what
        // lies beneath.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (int i = 0; i < clips; ++i) {
            const Look& look = looks[size_t(i % 4)];
            Point at = placeholderPosition(i);
            cairo_set_source_surface(cr, look.surface, at.x + look.x, at.y + look.y);
            // Must match the alpha rule in buildPlaceholderScreen, or the two benchmarks would
            // draw different frames.
            if (i % 7 == 0) {
                cairo_paint_with_alpha(cr, 0.6);
            } else {
                cairo_paint(cr);
            }
        }
        cairo_destroy(cr);
        // Cairo asks for a flush before the pixels are read directly; it also keeps any pending
        // drawing inside the timed work.
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_surface_destroy(target);
    for (const Look& look : looks) cairo_surface_destroy(look.surface);
}
BENCHMARK(BM_BareCairoPlaceholderReplay)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
