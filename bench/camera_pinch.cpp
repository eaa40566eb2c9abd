// One frame of a pinch over the whole farm at 640 x 1137: the farm camera's frame step with a new
// pinch sample, then a render. The scale changes every frame, so nothing rasterised at one scale is
// reused at the next.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "lib/MyMultiDraggable.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"

using namespace tovinka;

namespace {

void BM_PinchFrameOverTheFarm(benchmark::State& state) {
    platform::Log::setEchoToStderr(false);
    if (!platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art")) {
        state.SkipWithError(platform::ArtLibrary::instance().error().c_str());
        return;
    }
    platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
    auto stage = std::make_shared<platform::Stage>();
    stage->setViewport(640, 1137);
    stage->setStageHeight(1137);
    auto layer = std::make_shared<scenes::MainGame::Field::FieldDraggableLayer>();
    stage->addChild(layer);
    const int adjY = 8;  // (1137 - 1120) / 2
    lib::MyMultiDraggable camera(layer->field, layer, *stage, {adjY, 640, 1137});
    camera.setViewArea(0, 0, 1120, 640);
    camera.enableForceAdjust = true;
    camera.setDisplayAreaRect({-3520, -3500, 6666, 7500});
    camera.setDisplayLimitAreaRect({-4000, -3960, 8006, 8500});
    camera.setScaleLimit(640.0 / 6666, 1);
    camera.setScaleLimitOver(640.0 / 8006, 2);
    camera.setScale(640.0 / 6666);
    camera.moveTo(0, 0);

    platform::Renderer renderer;
    camera.beginPlayLoop();
    camera.endPlayLoop();
    renderer.render(*stage);
    // Two fingers 200 points apart about the middle of the map, as the camera placed it.
    const platform::Point middle = layer->field->localToGlobal({-187, 250});
    stage->pointerDown(0, middle.x - 100, middle.y);
    stage->pointerDown(1, middle.x + 100, middle.y);
    // They open and close by 20 points each frame: factors 1.1 and 0.9 about their midpoint.
    long frame = 0;
    long zoomFrames = 0;
    for (auto _ : state) {
        ++frame;
        stage->pointerMove(1, middle.x + (frame % 2 ? 120 : 100), middle.y);
        platform::Clock::instance().advance(50);
        camera.beginPlayLoop();
        zoomFrames += camera.isZooming();
        camera.endPlayLoop();
        renderer.render(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
    state.counters["zoomingShare"] = frame ? static_cast<double>(zoomFrames) / frame : 0;
    state.counters["scale"] = camera.scale();
}
BENCHMARK(BM_PinchFrameOverTheFarm)->Unit(benchmark::kMillisecond);

}  // namespace
