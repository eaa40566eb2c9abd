#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Pro.h"
#include "SoundCatalogue.h"
#include "SoundDG.h"
#include "common/Services.h"
#include "data/AnimationDataMaster.h"
#include "data/DebugManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "lib/BitmapDataMaster.h"
#include "lib/SheepLooks.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/core/EventQueue.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "scenes/MainGame/Field/FieldArtBinding.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "support/RecordingSceneChanger.h"
#include "support/TempFolder.h"
#include "system/AdManager.h"
#include "system/DataIkouPop.h"
#include "system/MyAnalytics.h"
#include "system/MyClickManager.h"
#include "system/MyDB.h"
#include "system/MySqlLite.h"

namespace tovinka::testing {

// Every service a scene, screen or popup is handed, built in the order the root builds them but with
// no root: a fresh save store in a temporary storage folder with the build's assets as install folder,
// the shipped master files and art loaded, the real player state started as at the end of the start-up
// (debug data, initialize, game manager with its field), taps on the given stage, the real sound player
// (silent under SDL_AUDIODRIVER=dummy), a scene changer that records and the transfer popup over the
// stage. No consent dialogs; the design display (640 × 1120, adjY 0); an ad facade without a host, so
// without the own promotion, the wall and the static overlay (a test that needs them gives `ads` a
// testing::FakeAdHost).
// Each service is a public member, so that a test can reach what its screen changes (the field, the
// store) and set up more before it builds the screen; services() is the bundle handed down.
class ServicesBundle {
public:
    explicit ServicesBundle(platform::Stage& stage, const std::string& folderTag = "tovinka-services")
        : stage(stage), folder(folderTag) {
        platform::Files::instance().configure(folder.path(), TOVINKA_TEST_ASSETS);
        static const bool artLoaded =
            platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art");
        if (!artLoaded)
            throw std::runtime_error("the art does not load: " + platform::ArtLibrary::instance().error());

        store = system::MySqlLite::getLocal("tovinka");
        ads = std::make_unique<system::AdManager>();
        taps = std::make_unique<system::MyClickManager>(&stage);
        // Over the stage: a bundle has no root display.
        transferPop = std::make_unique<system::DataIkouPop>(*store, stage, *taps, "tovinka.example", 163);
        sound = std::make_unique<lib::SoundMaster>(store, [] { return false; });
        SoundDG::regist(*sound);
        sound->refreshSettings();

        platform::painters::SpritePainters::registerSpritePainters(
            lib::SheepLooks::from([this] { return master.sheep.get(); }));
        scenes::MainGame::Field::FieldArtBinding::bind(platform::ArtLibrary::instance(), [this] {
            return scenes::MainGame::Field::FieldArtBinding::Context{fieldSprites.get(), pro.get()};
        });
        Pro::Links links;
        links.so = store;
        links.master = &master;
        links.registerSoundsCallback = [this] { registerSoundCatalogue(*sound); };
        links.adManager = ads.get();
        links.analytics = &analytics;
        links.showInterNowCallback = [this](const std::string& eventName) {
            shownInterstitials.push_back(eventName);
        };
        pro = std::make_unique<Pro>(std::move(links));
        stampFirstRun();
        system::MyDB()._install(*store);
        pro->loadSavedData();

        loadMaster();
        pro->overwriteDebugData();
        bitmaps = std::make_unique<lib::BitmapDataMaster>(*master.sheep);
        animations = std::make_unique<data::AnimationDataMaster>(*bitmaps, *master.sheep);
        fieldSprites = std::make_unique<scenes::MainGame::Field::FieldSpriteMasters>(
            scenes::MainGame::Field::FieldSpriteMasters{*bitmaps, *animations, *master.sheep});
        pro->initialize();
        debug = std::make_unique<data::DebugManager>(*pro, &master);
        pro->setDebugManager(debug.get());
        gameManager = std::make_unique<data::GameManager>(*pro);
        pro->setGameManager(gameManager.get());
        gameManager->initialize();
        gameManager->addEverySecCallbacks(pro.get());
        debug->fieldManager = gameManager->fieldManager.get();
        rebuildServices();
    }

    ~ServicesBundle() {
        services_.reset();
        gameManager->dispose();
        pro->setGameManager(nullptr);
        gameManager.reset();
        pro->setDebugManager(nullptr);
        debug.reset();
        // The art's global bindings must not outlive what they read.
        scenes::MainGame::Field::FieldArtBinding::bind(platform::ArtLibrary::instance(), [] {
            return scenes::MainGame::Field::FieldArtBinding::Context{};
        });
        platform::painters::SpritePainters::registerSpritePainters(nullptr);
        pro.reset();
        transferPop.reset();
        system::MySqlLite::disposeAll();
        platform::TimerQueue::instance().clear();
        platform::EventQueue::instance().clear();
    }
    ServicesBundle(const ServicesBundle&) = delete;
    ServicesBundle& operator=(const ServicesBundle&) = delete;

    // What scenes and popups are handed.
    const common::Services& services() const { return *services_; }

    // Builds the handed bundle anew from the members, after a test has replaced one of them.
    void rebuildServices() {
        services_.reset();
        services_.emplace(common::Services{
            *pro, *store, master, *taps, *ads, *sound, scenesAsked, *gameManager, *debug, *animations, optIn,
            adjY, stage, displayWidth, displayHeight, *transferPop, *fieldSprites, appName});
    }

    platform::Stage& stage;
    TempFolder folder;
    system::MySqlLite* store = nullptr;
    data::Master::Master master;
    system::MyAnalytics analytics;
    std::unique_ptr<system::AdManager> ads;
    std::unique_ptr<system::MyClickManager> taps;
    std::unique_ptr<system::DataIkouPop> transferPop;
    std::unique_ptr<lib::SoundMaster> sound;
    RecordingSceneChanger scenesAsked;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<lib::BitmapDataMaster> bitmaps;
    std::unique_ptr<data::AnimationDataMaster> animations;
    std::unique_ptr<scenes::MainGame::Field::FieldSpriteMasters> fieldSprites;
    std::unique_ptr<data::DebugManager> debug;
    std::unique_ptr<data::GameManager> gameManager;
    system::MyOptIn* optIn = nullptr;
    int32_t adjY = 0;
    // The design size, as on a display of the design's shape.
    int32_t displayWidth = 640;
    int32_t displayHeight = 1120;
    // The product's name in share texts.
    std::string appName = "Baarloo";
    // The interstitials the player state asked to show without a scene change.
    std::vector<std::string> shownInterstitials;

private:
    // The first-run marks the root stamps on an empty store.
    void stampFirstRun() {
        store->data["ini"] = system::SaveValue(int32_t{1});
        for (const char* key : {"op", "ed", "review", "soundNg"})
            store->data[key] = system::SaveValue(int32_t{0});
    }

    // Reads the shipped master files as the start-up does; their reads complete on the event queue.
    void loadMaster() {
        bool loaded = false;
        std::string failed;
        master.errorCallback = [&failed](const std::string& path, platform::FileError) { failed = path; };
        master.startLoadFiles([&loaded] { loaded = true; });
        // Each file's read completes on a drain of its own at most.
        for (size_t i = 0; i <= data::Master::Master::FILES.size() && !loaded && failed.empty(); ++i) {
            platform::EventQueue::instance().drain();
        }
        master.errorCallback = nullptr;
        if (!loaded) throw std::runtime_error("the master files do not load: " + failed);
    }

    std::optional<common::Services> services_;
};

}  // namespace tovinka::testing
