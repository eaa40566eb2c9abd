// A first start on a new storage folder, to the title's first frame, headless:
// - in the process: the save store, the master files, the field and the first scene change under the
//   curtain (the art catalogue is read before, once, as a process does once); the save's commits are
//   counted, which a first start should keep to one for its first-run values;
// - the whole process: the game program started with a script that waits for the title and quits,
//   timed from the start of the program to its end (the quit's own save included).
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
#include "support/SqliteWatch.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace {

using namespace tovinka;
namespace fs = std::filesystem;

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

void BM_FirstStartToTitleFrame(benchmark::State& state) {
    tovinka::testing::resetPlatform();
    if (!platform::ArtLibrary::instance().load(std::string(TOVINKA_DEFAULT_ASSETS) + "/art"))
        return state.SkipWithError("the art catalogue did not load");
    const tovinka::testing::TempFolder folder("tovinka-bench-start");
    long long frames = 0;
    int commits = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string storage = folder.path() + "/run" + std::to_string(run++);
        if (fs::exists(storage)) return state.SkipWithError("the storage folder is not new");
        tovinka::testing::SqliteWatch watch;
        state.ResumeTiming();
        frames = bootToTitle(storage);
        state.PauseTiming();
        commits = watch.commits(storage + "/tovinkaDB.db");
        fs::remove_all(storage);
        platform::Log::clearHistory();
        state.ResumeTiming();
        if (frames < 0) return state.SkipWithError("the title never ran a frame");
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["save_commits"] = commits;
}
BENCHMARK(BM_FirstStartToTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_FirstStartToTitleWholeProcess(benchmark::State& state) {
    const tovinka::testing::TempFolder folder("tovinka-bench-process");
    const std::string script = folder.path() + "/title.play";
    std::ofstream(script) << "wait-for @agreeButton @startButton 600\nquit\n";
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string storage = folder.path() + "/run" + std::to_string(run++);
        const std::string command = std::string(TOVINKA_BINARY_DIR) + "/tovinka --headless --storage " + storage +
                                    " --script " + script + " >/dev/null 2>&1";
        state.ResumeTiming();
        const int status = std::system(command.c_str());
        state.PauseTiming();
        const bool titled = readAll(storage + "/logs/tovinka.log").find("TitleScene._start()") != std::string::npos;
        fs::remove_all(storage);
        state.ResumeTiming();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the game did not end well");
        if (!titled) return state.SkipWithError("the game never showed the title");
    }
}
BENCHMARK(BM_FirstStartToTitleWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
