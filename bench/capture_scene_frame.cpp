// One frame of a busy capture scene on a booted game: ten sheep showing their level icons, five
// flights to the header, a hand net held over the stage while the one before it breaks, and the gauge
// fed every 10 frames. The scene's step (goal under 1 ms) and the step with drawing (goal under 8 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Pro.h"
#include "platform/core/Clock.h"
#include "platform/display/Event.h"
#include "platform/render/Renderer.h"
#include "scenes/CaptureGame/CaptureGameScene.h"
#include "scenes/CaptureGame/Stage.h"
#include "scenes/Common/CaptureHeader.h"
#include "scenes/Common/Sheep.h"
#include "support/BootedGame.h"

namespace {

using namespace tovinka;
using scenes::CaptureGame::CaptureGameScene;

constexpr int64_t FRAME_MS = 33;
constexpr int NET_INTERVAL = 25;
constexpr int FEED_INTERVAL = 10;

std::shared_ptr<CaptureGameScene> enterScene(tovinka::testing::BootedGame& game) {
    Pro& pro = *game.main->pro;
    pro.isFinishedCaptureTutorial = true;
    pro.lastSelectedCaptureAreaNo = 1;
    game.main->sceneController->toScene(CaptureGameScene::TYPE);
    for (int i = 0; i < 600; ++i) {
        platform::Clock::instance().advance(FRAME_MS);
        game.driver->runFrame();
        auto scene = std::dynamic_pointer_cast<CaptureGameScene>(game.main->sceneController->currentScene());
        if (scene && game.main->sceneController->isStarted()) {
            // The scene's own loop is driven by the benchmark from here on.
            scene->stopPlayLoop();
            scene->setInfoMode(scenes::CaptureGame::Stage::SHOW_LEVEL);
            return scene;
        }
    }
    return nullptr;
}

// One frame: the clock and clips advance, the nets, flights and gauge are kept busy, then the step.
void busyFrame(tovinka::testing::BootedGame& game, CaptureGameScene& scene, platform::Event& event, int& frame) {
    Pro& pro = *game.main->pro;
    platform::Clock::instance().advance(FRAME_MS);
    game.stage->tickFrame();
    if (++frame % NET_INTERVAL == 0 && scene.usingTool) {
        // Let go above the walking area, where no sheep is: the net is used and breaks.
        scene.dragMove({320, 400});
        scene.dragRelease();
    }
    if (!scene.usingTool) {
        if (pro.amiStock() == 0) pro.amiChargeNow();
        scene.pressItem({320, 1060});
        scene.dragMove({320, 640});
    }
    const auto& sheep = scene.stageArea->sheepList;
    for (size_t i = 0; scene.currentFlyingSheepCount < CaptureGameScene::POOL_SIZE && !sheep.empty(); ++i) {
        scene.registerFlyingSheep(*sheep[i % sheep.size()]);
    }
    if (frame % FEED_INTERVAL == 0) scene.header()->addExp(0.1);
    scene.play_loop(event);
}

void BM_CaptureSceneStep(benchmark::State& state) {
    tovinka::testing::BootedGame game("tovinka-bench-capture-scene");
    auto scene = game.ready() ? enterScene(game) : nullptr;
    if (!scene) {
        state.SkipWithError("the capture scene did not start");
        return;
    }
    platform::Event event(platform::Event::ENTER_FRAME);
    int frame = 0;
    for (int i = 0; i < 60; ++i) busyFrame(game, *scene, event, frame);
    for (auto _ : state) busyFrame(game, *scene, event, frame);
    state.counters["tools"] = static_cast<double>(scene->toolsList.size());
    state.counters["flights"] = static_cast<double>(scene->currentFlyingSheepCount);
}
BENCHMARK(BM_CaptureSceneStep)->Unit(benchmark::kMicrosecond);

void BM_CaptureSceneStepAndDraw(benchmark::State& state) {
    tovinka::testing::BootedGame game("tovinka-bench-capture-scene-draw");
    auto scene = game.ready() ? enterScene(game) : nullptr;
    if (!scene) {
        state.SkipWithError("the capture scene did not start");
        return;
    }
    platform::Renderer renderer;
    platform::Event event(platform::Event::ENTER_FRAME);
    int frame = 0;
    for (int i = 0; i < 60; ++i) busyFrame(game, *scene, event, frame);
    renderer.render(*game.stage);
    for (auto _ : state) {
        busyFrame(game, *scene, event, frame);
        renderer.render(*game.stage);
    }
}
BENCHMARK(BM_CaptureSceneStepAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
