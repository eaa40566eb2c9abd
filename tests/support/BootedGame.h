/*
 * Boots the whole game on the virtual clock and takes it down again. The constructor resets the
 * platform, points the files at a temporary folder, creates the root and runs frames until ready()
 * holds. Assets and storage are set before the root exists, since booting reads them.
 */
#pragma once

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

namespace tovinka::testing {

// The game booted to its first scene on an empty storage folder, for benchmarks of views that reach
// the root's services.
class BootedGame {
public:
    explicit BootedGame(const std::string& folderTag) : folder(folderTag) {
        resetPlatform();
        platform::Log::setEchoToStderr(false);
        platform::ArtLibrary::instance().load(std::string(TOVINKA_DEFAULT_ASSETS) + "/art");
        platform::Files::instance().configure(folder.path(), TOVINKA_DEFAULT_ASSETS);
        platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
        stage = std::make_shared<platform::Stage>();
        stage->setFrameRate(30);
        driver = std::make_unique<platform::FrameDriver>(*stage);
        main = Main::create(*stage);
        // At most 600 frames of 33 ms, about 20 seconds of game time. A boot that takes longer
        // leaves ready() false, which the caller has to check.
        for (int i = 0; i < 600 && !ready(); ++i) {
            platform::Clock::instance().advance(33);
            driver->runFrame();
        }
    }
    ~BootedGame() {
        // The root leaves the stage and is released before the databases close and the queues are
        // emptied.
        stage->removeChild(main.get());
        main.reset();
        system::MySqlLite::disposeAll();
        platform::TimerQueue::instance().clear();
        platform::EventQueue::instance().clear();
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    bool ready() const { return main && main->pro && main->sceneController && main->sceneController->isStarted(); }

    // Declared first and so destroyed last: the folder outlasts everything that may hold files in
    // it.
    TempFolder folder;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::FrameDriver> driver;
    std::shared_ptr<Main> main;
};

}  // namespace tovinka::testing
