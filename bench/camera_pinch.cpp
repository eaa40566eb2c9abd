// One frame of a pinch over the full farm at 640 x 1137: the farm screen's frame with a new pinch sample
// every frame (the camera zooms, so the field stands still), then a render. The scale changes every
// frame, so nothing rasterised at one scale is reused at the next.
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
    view.camera->setScale(640.0 / 6666);
    view.camera->moveTo(340, 320);
    view.frame();
    // Two fingers 200 points apart about the middle of the map, as the camera placed it.
    const platform::Point middle = view.layer->field->localToGlobal({-187, 250});
    view.stage->pointerDown(0, middle.x - 100, middle.y);
    view.stage->pointerDown(1, middle.x + 100, middle.y);
    // They open and close by 20 points each frame: factors 1.1 and 0.9 about their midpoint.
    long frame = 0;
    view.zoomFrames = 0;
    for (auto _ : state) {
        ++frame;
        view.stage->pointerMove(1, middle.x + (frame % 2 ? 120 : 100), middle.y);
        platform::Clock::instance().advance(50);
        view.frame();
        benchmark::DoNotOptimize(view.renderer.pixels());
    }
    state.counters["zoomingShare"] = frame ? static_cast<double>(view.zoomFrames) / frame : 0;
    state.counters["scale"] = view.camera->scale();
}
BENCHMARK(BM_PinchFrameOverTheFarm)->Unit(benchmark::kMillisecond);

}  // namespace
