// One frame of a busy capture scene on a booted game that has agreed to the consent dialog: ten sheep
// showing their level icons, five flights to the header, a hand net always held over the stage while the
// one before it breaks, and the gauge fed every 10 frames. The scene's step (goal under 1 ms) and the
// step with drawing (goal under 8 ms). The counters say how often a net was held and how many tools
// were on the stage per frame, on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ConsentAgreement.h"
#include "FrameReplay.h"
#include "Pro.h"
#include "platform/core/Clock.h"
#include "platform/display/Event.h"
#include "platform/display/MouseEvent.h"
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
    bench::agreeToConsent(*game.main);
    Pro& pro = *game.main->pro;
    pro.progress().finish(Tutorial::Capture);
    pro.screens().rememberCaptureArea(1);
    game.main->sceneController->toScene(CaptureGameScene::TYPE);
    for (int i = 0; i < 600; ++i) {
        platform::Clock::instance().advance(FRAME_MS);
        game.driver->runFrame();
        auto scene = std::dynamic_pointer_cast<CaptureGameScene>(game.main->sceneController->currentScene());
        if (scene && game.main->sceneController->isStarted()) {
            // The scene's own loop is driven by the benchmark from here on.
            scene->stopPlayLoop();
            scene->setInfoMode(scenes::CaptureGame::Stage::SHOW_LEVEL);
            // A full gauge starts over instead of holding the game for the level-up popup.
            scene->header()->expGaugeMaxCallback = nullptr;
            return scene;
        }
    }
    return nullptr;
}

// Of a grid of places over the walking area, the one farthest from every sheep.
platform::Point farthestFromSheep(const CaptureGameScene& scene) {
    platform::Point best{320, 640};
    double bestDistance = -1;
    for (double x = 60; x <= 580; x += 65) {
        for (double y = 300; y <= 860; y += 70) {
            double nearest = 1e9;
            for (const auto& sheep : scene.stageArea->sheepList) {
                const platform::Point at = sheep->globalPoint();
                nearest = std::min(nearest, std::hypot(at.x - x, at.y - y));
            }
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = {x, y};
            }
        }
    }
    return best;
}

// What the frames held, for the counters.
struct Held {
    long frames = 0, withNet = 0, tools = 0;
    void count(const CaptureGameScene& scene) {
        ++frames;
        withNet += scene.usingTool != nullptr;
        tools += static_cast<long>(scene.toolsList.size());
    }
    void report(benchmark::State& state) const {
        state.counters["netHeldShare"] = frames ? static_cast<double>(withNet) / frames : 0;
        state.counters["toolsPerFrame"] = frames ? static_cast<double>(tools) / frames : 0;
    }
};

// One frame: the clock and clips advance, the nets, flights and gauge are kept busy, then the step.
void busyFrame(tovinka::testing::BootedGame& game, CaptureGameScene& scene, platform::Event& event, int& frame) {
    Pro& pro = *game.main->pro;
    platform::Clock::instance().advance(FRAME_MS);
    game.stage->tickFrame();
    if (++frame % NET_INTERVAL == 0 && scene.usingTool) {
        // Let go where no sheep is near: the net is used and breaks, and no catch or popup stops the play.
        scene.dragMove(farthestFromSheep(scene));
        scene.dragRelease(platform::Clock::instance().monotonicMs());
    }
    if (!scene.usingTool) {
        scene.pressItem({320, 1060}, platform::Clock::instance().monotonicMs());
        scene.dragMove({320, 640});
        // Refilled while this net is held, so the refill effect never leaves the hand empty.
        if (scene.usingTool && pro.amiStock() <= 1) pro.amiChargeNow();
    }
    const auto& sheep = scene.stageArea->sheepList;
    for (size_t i = 0; scene.flights().flyingCount() < CaptureGameScene::POOL_SIZE && !sheep.empty(); ++i) {
        scene.flights().flySheep(*sheep[i % sheep.size()], false, false);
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
    Held held;
    for (auto _ : state) {
        busyFrame(game, *scene, event, frame);
        held.count(*scene);
    }
    held.report(state);
    state.counters["flights"] = static_cast<double>(scene->flights().flyingCount());
    state.counters["caught"] = static_cast<double>(scene->capturedCount);
}
BENCHMARK(BM_CaptureSceneStep)->Unit(benchmark::kMicrosecond);

// The capture scene of a booted game, to be drawn; null, with the run failed, when it did not start or
// the consent dialog covers it.
std::shared_ptr<CaptureGameScene> drawnScene(benchmark::State& state, tovinka::testing::BootedGame& game) {
    auto scene = game.ready() ? enterScene(game) : nullptr;
    if (scene && !bench::consentShown(*game.main)) return scene;
    state.SkipWithError("the capture scene did not start, or the consent dialog covers it");
    return nullptr;
}

void BM_CaptureSceneStepAndDraw(benchmark::State& state) {
    tovinka::testing::BootedGame game("tovinka-bench-capture-scene-draw");
    auto scene = drawnScene(state, game);
    if (!scene) return;
    platform::Renderer renderer;
    platform::Event event(platform::Event::ENTER_FRAME);
    int frame = 0;
    for (int i = 0; i < 60; ++i) busyFrame(game, *scene, event, frame);
    renderer.render(*game.stage);
    Held held;
    for (auto _ : state) {
        busyFrame(game, *scene, event, frame);
        held.count(*scene);
        renderer.render(*game.stage);
    }
    held.report(state);
}
BENCHMARK(BM_CaptureSceneStepAndDraw)->Unit(benchmark::kMillisecond);

// The drawing of one busy frame alone, in turns with an exact replay of that drawing's own calls.
void BM_CaptureSceneDrawingAgainstReplay(benchmark::State& state) {
    tovinka::testing::BootedGame game("tovinka-bench-capture-scene-drawing");
    auto scene = drawnScene(state, game);
    if (!scene) return;
    platform::Renderer renderer;
    platform::Event event(platform::Event::ENTER_FRAME);
    int frame = 0;
    for (int i = 0; i < 60; ++i) {
        busyFrame(game, *scene, event, frame);
        renderer.render(*game.stage);
    }
    bench::timeDrawingAgainstReplay(state, renderer, *game.stage);
}
BENCHMARK(BM_CaptureSceneDrawingAgainstReplay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
