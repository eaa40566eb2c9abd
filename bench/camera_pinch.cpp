// One frame of a pinch over the full farm at 640 x 1137: the farm screen's frame with a new pinch sample
// every frame (the camera zooms, so the field stands still), then a render. The scale changes every
// frame, so nothing rasterised at one scale is reused at the next, and swings about its level. Once at each zoom level the camera
// allows, from the farthest (the whole farm on screen) to the closest; the argument is the starting
// scale in hundredths, 0 for the farthest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "FullFarmView.h"
#include "platform/display/BitmapData.h"

using namespace tovinka;

namespace {

void BM_PinchFrameOverTheFarm(benchmark::State& state) {
    bench::FullFarmView view;
    if (!view.build()) {
        state.SkipWithError(view.error.c_str());
        return;
    }
    const double startScale = state.range(0) == 0 ? 640.0 / 6666 : state.range(0) / 100.0;
    view.camera->setScale(startScale);
    if (state.range(0) == 0) view.camera->moveTo(340, 320);
    view.frame();
    // Two fingers 200 points apart about the middle of the map at the farthest zoom, as the camera
    // placed it; about the middle of the screen (all field) at the others.
    const platform::Point middle = state.range(0) == 0 ? view.layer->field->localToGlobal({-187, 250})
                                                       : platform::Point{320, 568};
    view.stage->pointerDown(0, middle.x - 100, middle.y);
    view.stage->pointerDown(1, middle.x + 100, middle.y);
    // Each frame they open or close by 20 points, opening while the camera is closer than this level
    // and closing while it is farther, so the zoom swings about the level instead of drifting away (an
    // opening and a closing step of one size do not cancel).
    const double level = view.camera->scale();
    double finger = middle.x + 100;
    const auto pinchFrame = [&] {
        finger += view.camera->scale() > level ? -20 : 20;
        view.stage->pointerMove(1, finger, middle.y);
        platform::Clock::instance().advance(50);
        view.frame();
    };
    // The pinch must really zoom at this level before its frames are timed (the gesture may take a
    // frame or two to start).
    int changes = 0;
    for (int warm = 0; warm < 8; ++warm) {
        const double before = view.camera->scale();
        pinchFrame();
        changes += view.camera->scale() != before;
    }
    if (changes < 5) {
        state.SkipWithError("the pinch does not change the camera's scale");
        return;
    }
    view.zoomFrames = 0;
    const std::uint64_t rasterisedBefore = view.renderer.rasterisations();
    long timed = 0;
    double lowest = level, highest = level;
    for (auto _ : state) {
        ++timed;
        pinchFrame();
        lowest = std::min(lowest, view.camera->scale());
        highest = std::max(highest, view.camera->scale());
        benchmark::DoNotOptimize(view.renderer.pixels());
    }
    if (lowest < level / 1.5 || highest > level * 1.5) {
        state.SkipWithError("the pinch wandered away from its zoom level");
        return;
    }
    state.counters["zoomingShare"] = timed ? static_cast<double>(view.zoomFrames) / timed : 0;
    // Looks rasterised anew per frame: during a pinch most should come from rasters already made.
    state.counters["rasterisations_per_frame"] =
        timed ? static_cast<double>(view.renderer.rasterisations() - rasterisedBefore) / timed : 0;
    state.counters["scale"] = level;
    state.counters["scaleLowest"] = lowest;
    state.counters["scaleHighest"] = highest;
    // The painted pictures' pixels stay within their byte budget (least recently used let go).
    const auto pixels = platform::BitmapData::paintedPixels();
    state.counters["picture_MB"] = static_cast<double>(pixels.bytes) / (1 << 20);
    state.counters["picture_budget_MB"] = static_cast<double>(pixels.budget) / (1 << 20);
    state.counters["pictures_released"] = static_cast<double>(pixels.released);
}
BENCHMARK(BM_PinchFrameOverTheFarm)->ArgName("scale%")->Arg(0)->Arg(20)->Arg(30)->Arg(50)->Arg(65)->Arg(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
