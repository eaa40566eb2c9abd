// One fever frame with ten sheep, a cut on every sheep in every frame and pools grown to their steady
// size, run as the headless game runs a frame on its virtual clock: the scene's own step (goal under
// 1 ms, no heap allocation) and the step with drawing the stage (goal under 4 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/art/ArtLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Clock.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/runner/FrameDriver.h"
#include "scenes/Fever/FeverScene.h"
#include "scenes/Fever/Sheep.h"
#include "support/ServicesBundle.h"

#include "AllocationCount.h"
#include "FrameReplay.h"

namespace {

using namespace tovinka;

// The services a fever is handed, without the farm's field: the measured step is the fever's own, not
// the field's frame work that the game manager would add. The clock is the headless game's virtual
// one, so sounds end and report their ends after as many frames as in a game.
struct FeverServices {
    struct VirtualClock {
        VirtualClock() { platform::Clock::instance().reset(platform::Clock::Mode::Virtual); }
    };

    explicit FeverServices(platform::Stage& stage) : bundle(stage, "tovinka-bench-fever") {
        bundle.gameManager->dispose();
    }
    VirtualClock clock;
    tovinka::testing::ServicesBundle bundle;
};

std::shared_ptr<scenes::Fever::FeverScene> busyScene(platform::Stage& stage,
                                                     const common::Services& services) {
    platform::Random::instance().seed(5);
    auto scene = std::make_shared<scenes::Fever::FeverScene>(services);
    stage.addChild(scene);
    return scene;
}

// One frame: the game's frame work (due timers, the events between frames with the sounds' ends, the
// clips), every sheep takes a cut (a shorn one is made new first), the scene's step, then the clock
// moves on by a frame.
void fullFrame(platform::FrameDriver& driver, scenes::Fever::FeverScene& scene, platform::Event& event) {
    driver.runFrame();
    for (const auto& sheep : scene.sheepList()) {
        if (sheep->isFinishedShearing) sheep->initialize(1);
        sheep->shearingInterval = 0;
        scene.shearing(*sheep);
    }
    scene.play_loop(event);
    platform::Clock::instance().advance(std::lround(driver.framePeriodMs()));
}

size_t pooledEffects(const scenes::Fever::FeverScene& scene) {
    return scene.poppingWoolList().size() + scene.droppedWoolList().size() + scene.pointObjList().size();
}

// Plays busy frames until the timed frames reuse pooled effects, the pictures of every frame they show
// and lists grown to this load: the effect pools have kept their size for longer than any effect lasts
// and, without drawing, no frame has allocated for as long as a whole fever lasts. An allocation that
// recurs keeps the warm-up going to its end, so the timed frames still count it.
void warmUp(platform::FrameDriver& driver, scenes::Fever::FeverScene& scene, platform::Event& event,
            bool drawn) {
    constexpr int kPooledFrames = 240;
    constexpr int kQuietFrames = 30 * 30;
    constexpr int kMaxFrames = 10000;
    int pooledFor = 0;
    int quietFor = 0;
    const auto warm = [&] { return pooledFor >= kPooledFrames && (drawn || quietFor >= kQuietFrames); };
    for (int i = 0; i < kMaxFrames && !warm(); ++i) {
        const size_t pooled = pooledEffects(scene);
        const uint64_t allocations = bench::allocationCount();
        fullFrame(driver, scene, event);
        quietFor = bench::allocationCount() == allocations ? quietFor + 1 : 0;
        if (drawn) driver.renderer().render(driver.stage());
        pooledFor = pooledEffects(scene) == pooled ? pooledFor + 1 : 0;
    }
}

// Null when the fever is what the benchmarks say: ten sheep, and the cuts' sound effects sounding.
const char* setUpFault(const scenes::Fever::FeverScene& scene) {
    if (scene.sheepList().size() != 10) return "the fever has not ten sheep";
    if (platform::AudioMixer::instance().playingCount() == 0) return "no sound effect sounds";
    return nullptr;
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
    platform::FrameDriver driver(stage);
    platform::Event event(platform::Event::ENTER_FRAME);
    warmUp(driver, *scene, event, false);
    if (const char* fault = setUpFault(*scene)) {
        state.SkipWithError(fault);
        return;
    }
    const uint64_t before = bench::allocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        fullFrame(driver, *scene, event);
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
    platform::FrameDriver driver{stage};
    platform::Event event{platform::Event::ENTER_FRAME};

    ~DrawnFever() { scene->dispose(); }
    // False, with the run failed, when the fever is not what the benchmark says.
    bool warmUp(benchmark::State& state) {
        ::warmUp(driver, *scene, event, true);
        const char* fault = setUpFault(*scene);
        if (!fault) return true;
        state.SkipWithError(fault);
        return false;
    }
    void frame() {
        fullFrame(driver, *scene, event);
        driver.renderer().render(stage);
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
    if (fever.warmUp(state)) bench::timeDrawingAgainstReplay(state, fever.driver.renderer(), fever.stage);
}
BENCHMARK(BM_FeverDrawingAgainstReplay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
