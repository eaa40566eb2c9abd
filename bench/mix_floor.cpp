// One frame of the mix machine's floor with a full machine: ten walkers, a ball of seven, spices
// orbiting, tufts, and a finger holding the ball against the floor's bottom edge, so the edge test and
// its push run every frame: the scene's step (goal under 0.5 ms) and the step with drawing the stage
// (goal under 8 ms). The finger barely moves, so the ball stays slow and the walkers stay unmerged.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ConsentAgreement.h"
#include "FrameReplay.h"
#include "Main.h"
#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Event.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/Renderer.h"
#include "platform/runner/FrameDriver.h"
#include "scenes/MixRoom/MixRoomScene.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace {

using namespace tovinka;
using scenes::MixRoom::MixRoomScene;

// The game booted to a ready mix room with a full machine.
class FullMachine {
public:
    FullMachine() {
        testing::resetPlatform();
        platform::Files::instance().configure(folder.path(), TOVINKA_TEST_ASSETS);
        platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art");
        stage->setFrameRate(30);
        main = Main::create(*stage);
        run([this] { return main->sceneController->isStarted() && main->sceneController->currentType() == "TitleScene"; });
        bench::agreeToConsent(*main);
        Pro& pro = *main->pro;
        pro.progress().finish(Tutorial::Mix);
        pro.sheepLists().clear(SheepLists::Place::MixMachine);
        pro.sheepLists().clear(SheepLists::Place::MixBall);
        for (uint32_t no = 1; no <= 10; ++no) pro.sheepLists().add(SheepLists::Place::MixMachine, {no, true});
        for (uint32_t no = 11; no <= 17; ++no) pro.sheepLists().add(SheepLists::Place::MixBall, {no, true});
        main->sceneController->toScene(MixRoomScene::TYPE);
        run([this] { return scene() && scene()->isReady(); });
        for (int i = 0; i < 300; ++i) frame();
    }
    ~FullMachine() {
        stage->removeChild(main.get());
        main.reset();
        system::MySqlLite::disposeAll();
        platform::TimerQueue::instance().clear();
        platform::EventQueue::instance().clear();
    }
    bool consentShown() const { return bench::consentShown(*main); }
    std::shared_ptr<MixRoomScene> scene() const {
        return std::dynamic_pointer_cast<MixRoomScene>(main->sceneController->currentScene());
    }
    // The scene's step with the finger on the floor's bottom edge, moving one point.
    void step(platform::Event& event) {
        auto room = scene();
        platform::MouseEvent move(platform::MouseEvent::MOUSE_MOVE, (++count % 2) ? 320 : 321, 930);
        room->tapMoveSwipeLayer(move);
        room->play_loop(event);
    }
    void frame() {
        platform::Clock::instance().advance(33);
        driver.runFrame();
    }
    platform::Stage& theStage() { return *stage; }

private:
    void run(const std::function<bool()>& until) {
        for (int i = 0; i < 900 && !until(); ++i) frame();
    }

    testing::TempFolder folder{"tovinka-bench-mix"};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
    platform::FrameDriver driver{*stage};
    std::shared_ptr<Main> main;
    int count = 0;
};

// The room with the finger down on the edge, or null (and the benchmark skipped) without one.
std::shared_ptr<MixRoomScene> swipingRoom(FullMachine& machine, benchmark::State& state) {
    auto room = machine.scene();
    if (!room || machine.consentShown()) {
        state.SkipWithError("no mix room, or the consent dialog covers it");
        return nullptr;
    }
    platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN, 320, 930);
    room->tapDownSwipeLayer(down);
    return room;
}

void BM_MixFloorStep(benchmark::State& state) {
    FullMachine machine;
    auto room = swipingRoom(machine, state);
    if (!room) return;
    platform::Event event(platform::Event::ENTER_FRAME);
    for (auto _ : state) machine.step(event);
    state.counters["walkers"] = static_cast<double>(room->walkers().size());
    state.counters["tufts"] = static_cast<double>(room->tufts().size());
    state.counters["spices"] = static_cast<double>(room->spices().size());
}
BENCHMARK(BM_MixFloorStep)->Unit(benchmark::kMicrosecond);

void BM_MixFloorStepAndDraw(benchmark::State& state) {
    FullMachine machine;
    if (!swipingRoom(machine, state)) return;
    platform::Renderer renderer;
    platform::Event event(platform::Event::ENTER_FRAME);
    for (auto _ : state) {
        machine.theStage().tickFrame();
        machine.step(event);
        renderer.render(machine.theStage());
    }
}
BENCHMARK(BM_MixFloorStepAndDraw)->Unit(benchmark::kMillisecond);

// The drawing of one frame alone, in turns with an exact replay of that drawing's own calls.
void BM_MixFloorDrawingAgainstReplay(benchmark::State& state) {
    FullMachine machine;
    if (!swipingRoom(machine, state)) return;
    platform::Renderer renderer;
    platform::Event event(platform::Event::ENTER_FRAME);
    for (int i = 0; i < 30; ++i) {
        machine.theStage().tickFrame();
        machine.step(event);
        renderer.render(machine.theStage());
    }
    bench::timeDrawingAgainstReplay(state, renderer, machine.theStage());
}
BENCHMARK(BM_MixFloorDrawingAgainstReplay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
