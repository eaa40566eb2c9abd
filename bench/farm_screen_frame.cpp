// One frame of the farm screen with a full farm (five pastures at level 4 with 250 sheep, all nine
// workshops open, a stone on each of the 50 places): without drawing at scale 1 and while zooming, and
// drawn whole (sky, field, header and footer) in a 640 x 1137 window, whose 17 spare rows are shared
// out in whole pixels, beside an exact replay of that drawing's own calls. The young sheep grow up and ride every pasture's
// vehicles before anything is timed, and no popup stands in front of the farm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "ConsentAgreement.h"
#include "FrameReplay.h"
#include "Main.h"
#include "Pro.h"
#include "data/Area.h"
#include "data/FallingRainbowStone.h"
#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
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
#include "scenes/Common/Header.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/Footer.h"
#include "scenes/MainGame/GameScene.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/SceneController.h"

namespace {

using namespace tovinka;

constexpr int kSheepPerPasture = 50;
// Enough for the young sheep to grow up and ride every pasture's vehicles.
constexpr int kMaxWarmUpFrames = 6000;

struct FarmScreen {
    explicit FarmScreen(int windowHeight) : windowHeight(windowHeight) {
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
        bench::agreeToConsent(*main);
        fillFarm();
        main->sceneController->toScene("GameScene");
        runUntil([this] { return started("GameScene"); });
        scene = std::dynamic_pointer_cast<scenes::MainGame::GameScene>(main->sceneController->currentScene());
        // The curtain lifts before the field takes touches; the young sheep grow up and board the vehicles.
        for (int i = 0; i < 60 || (i < kMaxWarmUpFrames && !everyVehiclePastureRides()); ++i) {
            frame();
            if (i % 1000 == 0) platform::Log::clearHistory();
        }
    }
    // Whether a vehicle of each of pastures 2 to 5 carries sheep (a rider's holder is 100 times its pasture
    // and more).
    bool everyVehiclePastureRides() const {
        std::array<int, 6> riders{};
        for (const auto& sheep : main->gameManager->fieldManager->allSheep) {
            if (sheep->locationNo >= data::Master::Master::TRAIN_1 && sheep->locationNo / 100 < riders.size()) {
                ++riders[sheep->locationNo / 100];
            }
        }
        return std::all_of(riders.begin() + 2, riders.end(), [](int n) { return n > 0; });
    }
    // What the farm screen lacks of its name, empty when it is the full farm with nothing in front.
    std::string mismatch() const {
        if (!scene) return "the farm scene did not start";
        if (bench::consentShown(*main)) return "the consent dialog covers the farm";
        if (const platform::DisplayObject* cover = inFrontOfTheFarm()) {
            return "something stands in front of the farm (\"" + cover->name() + "\")";
        }
        if (scene->presenter().isShowingPopup()) {
            const Pro& pro = *main->pro;
            return "a popup covers the farm (" + std::to_string(pro.fieldSheepCount()) + " sheep on the field, " +
                   std::to_string(pro.totalSheepCount() - pro.fieldSheepCount()) + " waiting, capacity " +
                   std::to_string(pro.totalSheepCapacity()) + ")";
        }
        const auto& field = *main->gameManager->fieldManager;
        for (const auto& factory : field.factoryList) {
            if (!factory->isUnlocked()) return "a workshop is closed";
        }
        if (main->pro->totalSheepCount() > main->pro->totalSheepCapacity()) return "more sheep than the farm holds";
        if (main->pro->totalSheepCount() != field.allSheep.size()) return "sheep wait to return to the farm";
        if (field.allSheep.size() < 200) return "fewer than 200 sheep on the farm";
        if (!everyVehiclePastureRides()) return "a pasture's vehicles carry no sheep";
        if (!scene->header || !scene->header->visible() || !scene->footer || !scene->footer->visible() ||
            !scene->sky || !scene->sky->visible()) {
            return "the header, footer or sky is not shown";
        }
        return "";
    }
    // What shows above the farm scene on the stage (a dialog of the shell, the consent), or null.
    const platform::DisplayObject* inFrontOfTheFarm() const {
        for (const platform::DisplayObject* at = scene.get(); at && at->parent(); at = at->parent()) {
            const auto& siblings = at->parent()->children();
            bool above = false;
            for (const auto& sibling : siblings) {
                if (above && sibling->visible() && sibling->alpha() > 0 && !sibling->getBounds(stage.get()).isEmpty()) {
                    return sibling.get();
                }
                above = above || sibling.get() == at;
            }
        }
        return nullptr;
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
        pro.progress().finish(Tutorial::Op);
        for (const auto& row : pro.facilities().areaLevelData()) pro.updateAreaLevel(row.no, 4);
        for (const auto& row : pro.facilities().factoryLevelData()) pro.facilities().setFactoryLevel(row.no, 1);
        for (uint32_t area = 1; area <= 5; ++area) field.updateArea(area);
        for (uint32_t factory = 31; factory <= 39; ++factory) field.updateFactory(factory);
        pro.updateTotalSheepCapacity();
        constexpr uint32_t notForSheep = data::FieldObject::WALL | data::FieldObject::SHEEP |
                                         data::FieldObject::WATER | data::FieldObject::GROWN_ONLY |
                                         data::FieldObject::FOOD;
        for (data::Area* area : field.areaList) {
            // More sheep than a pasture has room for (the new game's first sheep already graze in the first)
            // would wait to return and bring up the move list in front of the farm.
            const int room = static_cast<int>(area->capacity) - static_cast<int>(area->sheepCount());
            const int sheep = std::min<int>(kSheepPerPasture, std::max(room, 0));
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
        {
            FieldStones::Table full;
            for (auto& row : full) row.fill(true);
            pro.fieldStones().replace(full);
        }
        pro.updateFieldRainbowStoneCount();
        for (auto& area : field.fallingRainbowStones) {
            for (auto& place : area) place->appear();
        }
        pro.updateSalesPerDayAndSheepSales();
    }

    int windowHeight;
    testing::TempFolder folder{"tovinka-bench-farm"};
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::FrameDriver> driver;
    std::shared_ptr<Main> main;
    std::shared_ptr<scenes::MainGame::GameScene> scene;
};

// One game at a time (the game is a process-wide instance); the window's height decides the stage's at
// start, so the drawn farm has a game of its own.
// The last one is left to the process's end: torn down after the platform's own singletons it would
// reach for them.
FarmScreen& farmIn(int windowHeight) {
    static FarmScreen* screen = nullptr;
    if (!screen || screen->windowHeight != windowHeight) {
        delete screen;
        screen = new FarmScreen(windowHeight);
    }
    return *screen;
}

FarmScreen& farm() {
    return farmIn(1120);
}

FarmScreen& tallFarm() {
    return farmIn(1137);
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

// The drawn farm in a 640 x 1137 window, checked before its frames are timed; empty when it is so.
std::string drawnMismatch(FarmScreen& screen) {
    if (std::string wrong = screen.mismatch(); !wrong.empty()) return wrong;
    if (screen.stage->viewportHeight() != 1137 || screen.stage->stageHeight() != 1137) {
        return "the stage does not fill a 640 x 1137 window";
    }
    const auto shows = [&screen](const platform::DisplayObject& part) {
        return !part.getBounds(screen.stage.get()).intersected(screen.stage->extent()).isEmpty();
    };
    if (!shows(*screen.scene->sky) || !shows(*screen.scene->fieldDraggableLayer)) {
        return "the sky or the field is off the screen";
    }
    return "";
}

// False, with the run failed, when the farm on screen is not what the drawn benchmarks say.
bool readyToDraw(benchmark::State& state, FarmScreen& screen) {
    const std::string wrong = drawnMismatch(screen);
    if (!wrong.empty()) state.SkipWithError(wrong.c_str());
    return wrong.empty();
}

// A whole frame with drawing: the game's frame, then the renderer paints the stage into the window.
void BM_FarmScreenFrameDrawn(benchmark::State& state) {
    auto& screen = tallFarm();
    if (!readyToDraw(state, screen)) return;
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
    state.counters["cachedRasters"] = static_cast<double>(renderer.cachedRasters());
}
BENCHMARK(BM_FarmScreenFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The drawing alone, the same standing frame again and again, in turns with an exact replay of that
// drawing's own calls.
void BM_FarmScreenDrawingAgainstReplay(benchmark::State& state) {
    auto& screen = tallFarm();
    if (!readyToDraw(state, screen)) return;
    platform::Renderer renderer;
    screen.frame();
    renderer.render(*screen.stage);
    bench::timeDrawingAgainstReplay(state, renderer, *screen.stage);
}
BENCHMARK(BM_FarmScreenDrawingAgainstReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

