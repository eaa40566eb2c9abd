// One capture-stage frame: ten sheep walking with their sales icons shown and a hand net falling onto
// one of them, started again whenever it lands (goal under 100 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Pro.h"
#include "data/AnimationDataMaster.h"
#include "data/Master/Master.h"
#include "lib/BitmapDataMaster.h"
#include "lib/SheepLooks.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/random/Random.h"
#include "scenes/CaptureGame/Stage.h"
#include "scenes/CaptureGame/Tools/Ami.h"
#include "support/FieldFixture.h"

namespace {

using namespace tovinka;

// Builds just what the capture stage needs, without booting a game: art, master data, a player and
// the sprite sources. The net restarts itself from its landing callback, so the timed loop only
// steps the clips, the stage and the net.
void BM_CaptureStageFrame(benchmark::State& state) {
    platform::Log::setEchoToStderr(false);
    if (!platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art")) {
        state.SkipWithError("no art");
        return;
    }
    data::Master::Master master;
    master.build(testing::shippedMasterTexts());
    // The lambda looks the sheep up in the local master whenever it is called, so it must not be
    // called after this function returns.
    platform::painters::SpritePainters::registerSpritePainters(
        lib::SheepLooks::from([&master] { return master.sheep.get(); }));
    Pro::Links proLinks;
    proLinks.master = &master;
    Pro pro(std::move(proLinks));
    pro.initialize();
    lib::BitmapDataMaster bitmaps(*master.sheep);
    data::AnimationDataMaster animations(bitmaps, *master.sheep);
    const scenes::Common::SheepLinks links{{bitmaps, animations, *master.sheep}, pro, nullptr};

    // Seeded before the stage is filled, so that each run draws the same random sequence.
    platform::Random::instance().seed(5);
    platform::Stage display;
    auto stage = std::make_shared<scenes::CaptureGame::Stage>(links);
    stage->initialize(1, 1, 6);
    stage->infoMode = scenes::CaptureGame::Stage::SHOW_SALES;
    display.addChild(stage);
    auto ami = std::make_shared<scenes::CaptureGame::Tools::Ami>(links);
    display.addChild(ami);
    // A reference to the list's own first element, which the callback keeps using: the list must
    // not change while the net is in play.
    const auto& target = stage->sheepList.front();
    ami->show(static_cast<int32_t>(target->x()), static_cast<int32_t>(target->y()));
    // Reads the sheep's position afresh at each landing, since it walks on meanwhile. The start is
    // cut to whole units (123.7 becomes 123), while the aim keeps the fraction and lies 30 lower.
    // Capturing ami by reference keeps the net from owning itself through its callback.
    ami->setDownedCallback([&](scenes::CaptureGame::Tools::IFCaptureTool&) {
        ami->show(static_cast<int32_t>(target->x()), static_cast<int32_t>(target->y()));
        ami->setAdjustPoint({target->x(), target->y() + 30});
        ami->down();
    });
    ami->setAdjustPoint({target->x(), target->y() + 30});
    ami->down();
    // Same steps in the same order as the timed loop, so timing starts with the walk and the
    // falling net under way.
    for (int i = 0; i < 300; ++i) {
        display.tickFrame();
        stage->playLoop();
        ami->playLoop();
    }
    for (auto _ : state) {
        display.tickFrame();
        stage->playLoop();
        ami->playLoop();
    }
    // The net goes first, as its callback refers to a sheep in the stage's list.
    ami->dispose();
    stage->dispose();
    platform::ArtLibrary::instance().reset();
}
BENCHMARK(BM_CaptureStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
