// The frame of the farm screen over the full farm (250 sheep in five full pastures, nine open workshops,
// their tokens on the road): the field model and its views, the camera's frame step, the stage's clip
// advance and a render at 640 x 1137. Once at the starting view, once zoomed out to the resting minimum
// (the whole farm on screen), where sheep and tokens keep their timing without redrawing; and the field
// model's frame alone beside them.
#include <benchmark/benchmark.h>

#include "FullFarmView.h"

using namespace tovinka;

namespace {

void runView(benchmark::State& state, bool zoomedOut) {
    bench::FullFarmView view;
    if (!view.build()) {
        state.SkipWithError(view.error.c_str());
        return;
    }
    if (zoomedOut) {
        view.camera->setScale(640.0 / 6666);
        view.camera->moveTo(340, 320);
    }
    for (int i = 0; i < 30; ++i) view.frame();
    for (auto _ : state) {
        view.frame();
        benchmark::DoNotOptimize(view.renderer.pixels());
    }
    state.counters["scale"] = view.camera->scale();
    state.counters["sheepAnimation"] = view.farm->field->enableSheepAnimation;
    state.counters["sprites"] = view.layer->field->sheepLayer->numChildren();
}

void BM_FullFarmViewFrame(benchmark::State& state) {
    runView(state, false);
}
BENCHMARK(BM_FullFarmViewFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_FullFarmViewFrameZoomedOut(benchmark::State& state) {
    runView(state, true);
}
BENCHMARK(BM_FullFarmViewFrameZoomedOut)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_FullFarmModelFrame(benchmark::State& state) {
    testing::FullFarm farm(true);
    for (auto _ : state) farm.frames(1);
}
BENCHMARK(BM_FullFarmModelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
