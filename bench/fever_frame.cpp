// One fever frame with ten sheep, a cut on every sheep in every frame and pools grown to their steady
// size: the scene's own step (goal under 1 ms, no heap allocation) and the step with drawing the stage
// (goal under 4 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/art/ArtLibrary.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "scenes/Fever/FeverScene.h"
#include "scenes/Fever/Sheep.h"
#include "support/ServicesBundle.h"

#include "AllocationCount.h"
#include "FrameReplay.h"

namespace {

using namespace tovinka;

// The services a fever is handed, without the farm's field: the measured step is the fever's own, not
// the field's frame work that the game manager would add.
struct FeverServices {
    explicit FeverServices(platform::Stage& stage) : bundle(stage, "tovinka-bench-fever") {
        bundle.gameManager->dispose();
    }
    tovinka::testing::ServicesBundle bundle;
};

std::shared_ptr<scenes::Fever::FeverScene> busyScene(platform::Stage& stage,
                                                     const common::Services& services) {
    platform::Random::instance().seed(5);
    auto scene = std::make_shared<scenes::Fever::FeverScene>(services);
    stage.addChild(scene);
    return scene;
}

// One frame: the clips advance, every sheep takes a cut (a shorn one is made new first), then the
// scene's step.
void fullFrame(platform::Stage& stage, scenes::Fever::FeverScene& scene, platform::Event& event) {
    stage.tickFrame();
    for (const auto& sheep : scene.sheepList()) {
        if (sheep->isFinishedShearing) sheep->initialize(1);
        sheep->shearingInterval = 0;
        scene.shearing(*sheep);
    }
    scene.play_loop(event);
}

size_t pooledEffects(const scenes::Fever::FeverScene& scene) {
    return scene.poppingWoolList().size() + scene.droppedWoolList().size() + scene.pointObjList().size();
}

// Plays busy frames until the effect pools have kept their size for longer than any effect lasts, so
// the timed frames reuse pooled effects rather than growing the pools.
void warmUp(platform::Stage& stage, scenes::Fever::FeverScene& scene, platform::Event& event,
            platform::Renderer* renderer) {
    constexpr int kSteadyFrames = 240;
    constexpr int kMaxFrames = 5000;
    int steady = 0;
    for (int i = 0; i < kMaxFrames && steady < kSteadyFrames; ++i) {
        const size_t pooled = pooledEffects(scene);
        fullFrame(stage, scene, event);
        if (renderer) renderer->render(stage);
        steady = pooledEffects(scene) == pooled ? steady + 1 : 0;
    }
}

bool loadArt() {
    static const bool loaded = platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art");
    return loaded;
}

void BM_FeverStep(benchmark::State& state) {
    if (!loadArt()) {
        state.SkipWithError("no art");
        return;
    }
    platform::Stage stage;
    FeverServices services(stage);
    auto scene = busyScene(stage, services.bundle.services());
    platform::Event event(platform::Event::ENTER_FRAME);
    warmUp(stage, *scene, event, nullptr);
    if (scene->sheepList().size() != 10) {
        state.SkipWithError("the fever has not ten sheep");
        return;
    }
    const uint64_t before = bench::allocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        fullFrame(stage, *scene, event);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["pooled"] = static_cast<double>(pooledEffects(*scene));
    scene->dispose();
}
BENCHMARK(BM_FeverStep)->Unit(benchmark::kMicrosecond);

// A drawn fever played until its pools reach their steady size.
struct DrawnFever {
    platform::Stage stage;
    FeverServices services{stage};
    std::shared_ptr<scenes::Fever::FeverScene> scene = busyScene(stage, services.bundle.services());
    platform::Renderer renderer;
    platform::Event event{platform::Event::ENTER_FRAME};

    ~DrawnFever() { scene->dispose(); }
    // False, with the run failed, when the fever is not what the benchmark says.
    bool warmUp(benchmark::State& state) {
        ::warmUp(stage, *scene, event, &renderer);
        if (scene->sheepList().size() == 10) return true;
        state.SkipWithError("the fever has not ten sheep");
        return false;
    }
    void frame() {
        fullFrame(stage, *scene, event);
        renderer.render(stage);
    }
};

void BM_FeverStepAndDraw(benchmark::State& state) {
    if (!loadArt()) {
        state.SkipWithError("no art");
        return;
    }
    DrawnFever fever;
    if (!fever.warmUp(state)) return;
    const uint64_t before = bench::allocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        fever.frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FeverStepAndDraw)->Unit(benchmark::kMillisecond);

// The drawing of one busy frame alone, in turns with an exact replay of that drawing's own calls.
void BM_FeverDrawingAgainstReplay(benchmark::State& state) {
    if (!loadArt()) {
        state.SkipWithError("no art");
        return;
    }
    DrawnFever fever;
    if (fever.warmUp(state)) bench::timeDrawingAgainstReplay(state, fever.renderer, fever.stage);
}
BENCHMARK(BM_FeverDrawingAgainstReplay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
