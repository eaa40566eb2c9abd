// Start-up to the title's first frame, headless: the art catalogue, the save store on an empty storage
// folder, the master files, the field and the first scene change under the curtain.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Main.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/runner/FrameDriver.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace {

using namespace tovinka;

// Frames until the title has run its first frame; -1 when it never did.
long long bootToTitle(const std::string& storage) {
    platform::Files::instance().configure(storage, TOVINKA_DEFAULT_ASSETS);
    platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
    auto stage = std::make_shared<platform::Stage>();
    stage->setFrameRate(30);
    platform::FrameDriver driver(*stage);
    auto main = Main::create(*stage);
    long long frames = 0;
    bool titleFrameDone = false;
    for (; frames < 600 && !titleFrameDone; ++frames) {
        const bool started = main->sceneController && main->sceneController->isStarted() &&
                             main->sceneController->currentType() == "TitleScene";
        platform::Clock::instance().advance(33);
        driver.runFrame();
        titleFrameDone = started;
    }
    stage->removeChild(main.get());
    main.reset();
    system::MySqlLite::disposeAll();
    platform::TimerQueue::instance().clear();
    platform::EventQueue::instance().clear();
    return titleFrameDone ? frames : -1;
}

void BM_StartupToTitleFrame(benchmark::State& state) {
    tovinka::testing::resetPlatform();
    const tovinka::testing::TempFolder folder("tovinka-bench");
    const std::string& root = folder.path();
    long long frames = 0;
    int run = 0;
    for (auto _ : state) {
        // The art catalogue is read once per process, as at a real start.
        if (run == 0) platform::ArtLibrary::instance().load(std::string(TOVINKA_DEFAULT_ASSETS) + "/art");
        const std::string storage = root + "/run" + std::to_string(run++);
        frames = bootToTitle(storage);
        state.PauseTiming();
        std::filesystem::remove_all(storage);
        platform::Log::clearHistory();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    if (frames < 0) state.SkipWithError("the title never ran a frame");
}
BENCHMARK(BM_StartupToTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
