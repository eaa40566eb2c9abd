// One frame of the farm screen with a full farm (five pastures at level 4 with 250 sheep, all nine
// workshops open, a stone on each of the 50 places): without drawing at scale 1 and while zooming, and
// drawn whole (sky, field, header and footer) in a 640 x 1137 window, whose letterbox is half a pixel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/Area.h"
#include "data/FallingRainbowStone.h"
#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/GameManager.h"
#include "data/SheepData.h"
#include "data/StandardFactory.h"
#include "lib/MyMultiDraggable.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/Renderer.h"
#include "platform/runner/FrameDriver.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/GameScene.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/SceneController.h"

namespace {

using namespace tovinka;

constexpr int kSheepPerPasture = 50;

struct FarmScreen {
    explicit FarmScreen(int windowHeight) {
        platform::Log::setEchoToStderr(false);
        testing::resetPlatform();
        platform::Files::instance().configure(folder.path(), TOVINKA_DEFAULT_ASSETS);
        platform::ArtLibrary::instance().load(std::string(TOVINKA_DEFAULT_ASSETS) + "/art");
        platform::Device::instance().setWindowSize(640, windowHeight);
        stage = std::make_shared<platform::Stage>();
        stage->setViewport(640, windowHeight);
        stage->setFrameRate(30);
        driver = std::make_unique<platform::FrameDriver>(*stage);
        main = Main::create(*stage);
        runUntil([this] { return started("TitleScene"); });
        fillFarm();
        main->sceneController->toScene("GameScene");
        runUntil([this] { return started("GameScene"); });
        // The curtain lifts before the field takes touches.
        for (int i = 0; i < 60; ++i) frame();
        scene = std::dynamic_pointer_cast<scenes::MainGame::GameScene>(main->sceneController->currentScene());
        main->gameManager->fieldManager->logEachSale = false;
    }
    // What the farm screen lacks of its name, empty when it is the full farm with nothing in front.
    std::string mismatch() const {
        if (!scene) return "the farm scene did not start";
        if (scene->presenter().isShowingPopup()) return "a popup covers the farm";
        const auto& field = *main->gameManager->fieldManager;
        for (const auto& factory : field.factoryList) {
            if (!factory->isUnlocked()) return "a workshop is closed";
        }
        if (field.allSheep.size() > main->pro->totalSheepCapacity()) return "more sheep than the farm holds";
        if (field.allSheep.size() < 200) return "fewer than 200 sheep on the farm";
        return "";
    }
    bool started(const char* type) const {
        return main->sceneController->isStarted() && main->sceneController->currentType() == type;
    }
    void frame() {
        platform::Clock::instance().advance(33);
        driver->runFrame();
    }
    template <typename F>
    void runUntil(F done) {
        for (int i = 0; i < 900 && !done(); ++i) {
            platform::Clock::instance().advance(33);
            driver->runFrame();
        }
    }
    void fillFarm() {
        Pro& pro = *main->pro;
        auto& field = *main->gameManager->fieldManager;
        pro.isFinishedOpTutorial = true;
        for (auto& row : pro.areaLevelData) row.level = 4;
        for (auto& row : pro.factoryLevelData) row.level = 1;
        for (uint32_t area = 1; area <= 5; ++area) field.updateArea(area);
        for (uint32_t factory = 31; factory <= 39; ++factory) field.updateFactory(factory);
        pro.updateTotalSheepCapacity();
        constexpr uint32_t notForSheep = data::FieldObject::WALL | data::FieldObject::SHEEP |
                                         data::FieldObject::WATER | data::FieldObject::GROWN_ONLY |
                                         data::FieldObject::FOOD;
        for (data::Area* area : field.areaList) {
            // More sheep than a pasture holds would bring up the move list in front of the farm.
            const int sheep = std::min<int>(kSheepPerPasture, static_cast<int>(area->capacity));
            for (int i = 0; i < sheep; ++i) {
                data::Map* tile = field.getRandomPositionIn(*area->feedingZoneRange, notForSheep);
                if (!tile) continue;
                const auto kind = static_cast<uint32_t>(1 + (i * 7 + area->areaNo) % 130);
                field.restoreFromSheepData(data::SheepData(kind, false, "stay", "left",
                                                           static_cast<uint32_t>(tile->position.v),
                                                           static_cast<uint32_t>(tile->position.h), -1, -1,
                                                           area->areaNo, 0));
            }
        }
        for (auto& row : pro.fieldRainbowStonesList) row.fill(true);
        pro.updateFieldRainbowStoneCount();
        for (auto& area : field.fallingRainbowStones) {
            for (auto& place : area) place->appear();
        }
        pro.updateSalesPerDayAndSheepSales();
    }

    testing::TempFolder folder{"tovinka-bench-farm"};
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::FrameDriver> driver;
    std::shared_ptr<Main> main;
    std::shared_ptr<scenes::MainGame::GameScene> scene;
};

FarmScreen& farm() {
    static FarmScreen screen(1120);
    return screen;
}

// The drawn farm needs its own game: the window's height decides the stage's at start.
FarmScreen& tallFarm() {
    static FarmScreen screen(1137);
    return screen;
}

void BM_FarmScreenFrameAtScale1(benchmark::State& state) {
    auto& screen = farm();
    if (const std::string wrong = screen.mismatch(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    screen.scene->multiDraggable->setScale(1);
    platform::Event frame(platform::Event::ENTER_FRAME);
    long n = 0;
    for (auto _ : state) {
        platform::Clock::instance().advance(33);
        screen.scene->play_loop(frame);
        if (++n % 1000 == 0) platform::Log::clearHistory();
    }
    state.counters["sheep"] = static_cast<double>(screen.main->gameManager->fieldManager->allSheep.size());
    state.counters["stones"] = screen.main->pro->fieldRainbowStoneCount();
}
BENCHMARK(BM_FarmScreenFrameAtScale1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame while two fingers pinch over the field: each frame moves one finger, so the camera
// zooms and the field model stands still, as it does under a player's pinch.
void BM_FarmScreenFrameWhileZooming(benchmark::State& state) {
    auto& screen = farm();
    if (const std::string wrong = screen.mismatch(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    screen.scene->multiDraggable->setScale(0.5);
    screen.stage->pointerDown(0, 120, 500);
    screen.stage->pointerDown(1, 520, 500);
    screen.frame();
    screen.stage->pointerMove(1, 521, 500);
    screen.frame();
    long frames = 0, zoomFrames = 0;
    for (auto _ : state) {
        const double before = screen.scene->multiDraggable->scale();
        screen.stage->pointerMove(1, ++frames % 2 ? 480 : 521, 500);
        screen.frame();
        zoomFrames += screen.scene->multiDraggable->scale() != before;
        if (frames == 4 && zoomFrames < 3) {
            state.SkipWithError("the pinch does not change the camera's scale");
            break;
        }
        if (frames % 1000 == 0) platform::Log::clearHistory();
    }
    screen.stage->pointerUp(1, 521, 500);
    screen.stage->pointerUp(0, 120, 500);
    // The camera springs back and rests before the next run.
    for (int i = 0; i < 30; ++i) screen.frame();
    state.counters["zoomingShare"] = frames ? static_cast<double>(zoomFrames) / frames : 0;
}
BENCHMARK(BM_FarmScreenFrameWhileZooming)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A whole frame with drawing: the game's frame, then the renderer paints the stage into the window.
void BM_FarmScreenFrameDrawn(benchmark::State& state) {
    auto& screen = tallFarm();
    if (const std::string wrong = screen.mismatch(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    if (screen.stage->viewportHeight() != 1137 || screen.stage->stageHeight() != 1137) {
        state.SkipWithError("the stage does not fill a 640 x 1137 window");
        return;
    }
    screen.scene->multiDraggable->setScale(1);
    platform::Renderer renderer;
    screen.frame();
    renderer.render(*screen.stage);
    long n = 0;
    for (auto _ : state) {
        screen.frame();
        renderer.render(*screen.stage);
        if (++n % 1000 == 0) platform::Log::clearHistory();
    }
    state.counters["sheep"] = static_cast<double>(screen.main->gameManager->fieldManager->allSheep.size());
}
BENCHMARK(BM_FarmScreenFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace
