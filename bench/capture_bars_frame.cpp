// One frame of the capture screen's bars and an open net-recharge game on a booted game: the clips
// advance, the header's gauge animates (new experience every 30 frames), the footer's icon refreshes and
// the mini-game runs with a tap every 9 frames (goal under 50 µs).
#include <benchmark/benchmark.h>

#include <initializer_list>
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
#include "scenes/CaptureGame/AmiChargeGame.h"
#include "scenes/CaptureGame/Footer.h"
#include "scenes/Common/CaptureHeader.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace {

using namespace tovinka;

// Boots a whole game, then puts a header, a footer and a recharge game of its own on that game's
// stage and times oneFrame alone. Booting, 120 warm-up frames and teardown fall outside the timed
// loop.
void BM_CaptureBarsAndRechargeGameFrame(benchmark::State& state) {
    tovinka::testing::TempFolder folder("tovinka-bench-capture-bars");
    // The library may call this function several times to settle the iteration count, and the
    // singletons outlive each call, so they are reset before being configured again.
    tovinka::testing::resetPlatform();
    platform::Log::setEchoToStderr(false);
    platform::ArtLibrary::instance().load(std::string(TOVINKA_DEFAULT_ASSETS) + "/art");
    platform::Files::instance().configure(folder.path(), TOVINKA_DEFAULT_ASSETS);
    platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
    auto stage = std::make_shared<platform::Stage>();
    stage->setFrameRate(30);
    platform::FrameDriver driver(*stage);
    auto main = Main::create(*stage);
    // Boots in virtual time: at most 600 steps of 33 ms, about 19.8 s on the game's clock, ending
    // as soon as the scene controller exists and has started.
    for (int i = 0; i < 600 && !(main->sceneController && main->sceneController->isStarted()); ++i) {
        platform::Clock::instance().advance(33);
        driver.runFrame();
    }
    if (!main->pro || !main->sceneController->isStarted()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    // The net stock is emptied before the game first opens, the same state oneFrame restores
    // before each reopening.
    Pro& pro = *main->pro;
    while (pro.amiStock() > 0) pro.amiUsed();
    auto header = std::make_shared<scenes::Common::CaptureHeader>(pro);
    auto footer = std::make_shared<scenes::CaptureGame::Footer>(pro);
    auto game = std::make_shared<scenes::CaptureGame::AmiChargeGame>(*main->services());
    game->setX(scenes::CaptureGame::AmiChargeGame::STAGE_X);
    game->setY(scenes::CaptureGame::AmiChargeGame::STAGE_Y);
    footer->setY(1120);
    // The element type is spelled out because three pointers to different classes give no common
    // type to deduce.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{header, footer, game}) {
        stage->addChild(part);
    }
    header->setForCaptureGame();
    header->setExp(0, 1000);
    game->gameStart();
    uint64_t frame = 0;
    // Calls neither the driver nor the clock, so virtual time stands still here. The count rises
    // first: taps fall on frames 9, 18, 27 and experience on 30, 60; frame 90 gets both.
    const auto oneFrame = [&] {
        ++frame;
        stage->tickFrame();
        if (frame % 30 == 0) header->addExp(10);
        if (frame % 9 == 0) game->tapWagon();
        header->playLoop();
        footer->itemIcon->refresh(true);
        game->playLoop();
        // A charge boosted to its end closes the game: start another charge and open it again.
        if (!game->visible()) {
            while (pro.amiStock() > 0) pro.amiUsed();
            game->gameStart();
        }
    };
    // The count carries on into the timed loop, whose first frame is 121 and first tap 126.
    for (int i = 0; i < 120; ++i) oneFrame();
    for (auto _ : state) oneFrame();
    // The speed after the last frame, not an average.
    state.counters["speed"] = game->speed;
    // These parts were built on main's pro and services, so they are disposed while main still
    // lives.
    game->dispose();
    footer->dispose();
    header->dispose();
    stage->removeChild(main.get());
    main.reset();
    system::MySqlLite::disposeAll();
    platform::TimerQueue::instance().clear();
    platform::EventQueue::instance().clear();
}
BENCHMARK(BM_CaptureBarsAndRechargeGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
