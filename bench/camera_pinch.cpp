// One frame of a pinch over the full farm at 640 x 1137: the farm screen's frame with a new pinch sample
// every frame (the camera zooms, so the field stands still), then a render. The scale changes every
// frame, so nothing rasterised at one scale is reused at the next. Once at each zoom level the camera
// allows, from the farthest (the whole farm on screen) to the closest; the argument is the starting
// scale in hundredths, 0 for the farthest.
#include <benchmark/benchmark.h>

#include "FullFarmView.h"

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
    // Two fingers 200 points apart about the middle of the map, as the camera placed it.
    const platform::Point middle = view.layer->field->localToGlobal({-187, 250});
    view.stage->pointerDown(0, middle.x - 100, middle.y);
    view.stage->pointerDown(1, middle.x + 100, middle.y);
    // They open and close by 20 points each frame: factors 1.1 and 0.9 about their midpoint.
    long frame = 0;
    // The pinch must really zoom at this level before its frames are timed.
    for (int warm = 0; warm < 4; ++warm) {
        const double before = view.camera->scale();
        ++frame;
        view.stage->pointerMove(1, middle.x + (frame % 2 ? 120 : 100), middle.y);
        platform::Clock::instance().advance(50);
        view.frame();
        if (view.camera->scale() == before) {
            state.SkipWithError("the pinch does not change the camera's scale");
            return;
        }
    }
    view.zoomFrames = 0;
    long timed = 0;
    for (auto _ : state) {
        ++frame;
        ++timed;
        view.stage->pointerMove(1, middle.x + (frame % 2 ? 120 : 100), middle.y);
        platform::Clock::instance().advance(50);
        view.frame();
        benchmark::DoNotOptimize(view.renderer.pixels());
    }
    state.counters["zoomingShare"] = timed ? static_cast<double>(view.zoomFrames) / timed : 0;
    state.counters["scale"] = view.camera->scale();
}
BENCHMARK(BM_PinchFrameOverTheFarm)->ArgName("scale%")->Arg(0)->Arg(20)->Arg(30)->Arg(50)->Arg(65)->Arg(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
