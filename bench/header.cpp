// The header of the farm and the mix room on a booted game at the title: its frame step when nothing
// changed (goal under 10 µs) and one redraw of the day dial (goal under 50 µs).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Main.h"
#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/runner/FrameDriver.h"
#include "scenes/Common/Header.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace {

using namespace tovinka;

// A game booted to the title on an empty storage folder, with a header on the stage.
class BootedHeader {
public:
    BootedHeader() : folder("tovinka-bench-header") {
        tovinka::testing::resetPlatform();
        platform::Log::setEchoToStderr(false);
        platform::ArtLibrary::instance().load(std::string(TOVINKA_DEFAULT_ASSETS) + "/art");
        platform::Files::instance().configure(folder.path(), TOVINKA_DEFAULT_ASSETS);
        platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
        stage = std::make_shared<platform::Stage>();
        stage->setFrameRate(30);
        driver = std::make_unique<platform::FrameDriver>(*stage);
        main = Main::create(*stage);
        for (int i = 0; i < 600 && !(main->sceneController && main->sceneController->isStarted()); ++i) {
            platform::Clock::instance().advance(33);
            driver->runFrame();
        }
        header = std::make_shared<scenes::Common::Header>();
        stage->addChild(header);
    }
    ~BootedHeader() {
        header->dispose();
        stage->removeChild(header.get());
        header.reset();
        stage->removeChild(main.get());
        main.reset();
        system::MySqlLite::disposeAll();
        platform::TimerQueue::instance().clear();
        platform::EventQueue::instance().clear();
    }
    bool ready() const { return main && main->pro && main->sceneController->isStarted(); }

    tovinka::testing::TempFolder folder;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::FrameDriver> driver;
    std::shared_ptr<Main> main;
    std::shared_ptr<scenes::Common::Header> header;
};

void BM_HeaderFrameWithNothingChanged(benchmark::State& state) {
    BootedHeader game;
    if (!game.ready()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    game.header->playLoop();
    for (auto _ : state) game.header->playLoop();
    state.counters["textWrites"] = static_cast<double>(game.header->textWrites());
}
BENCHMARK(BM_HeaderFrameWithNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_HeaderDialRedraw(benchmark::State& state) {
    BootedHeader game;
    if (!game.ready()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    // A dial three quarters round: 270 degrees, 135 pieces.
    game.main->pro->elapsedSec = 112.5;
    for (auto _ : state) game.header->everySecCallback();
}
BENCHMARK(BM_HeaderDialRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
