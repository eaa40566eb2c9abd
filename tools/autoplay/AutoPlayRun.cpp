/*
 * Boots the game on a virtual clock and steps it frame by frame until it is ready to play. The
 * start sets up process-wide services first (files, clock, random, art, failure hook), then
 * creates the game and waits through runUntil, which the failure text set by the hook also ends.
 * Playing needs a start that returned true, since it uses the game object directly. The destructor
 * undoes the shared state, so two runs must not overlap in one process.
 */
#include "autoplay/AutoPlayRun.h"

#include <unistd.h>

#include "Main.h"
#include "Pro.h"
#include "data/DebugManager.h"
#include "data/DebugPreset.h"
#include "data/GameManager.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/random/Random.h"
#include "platform/runner/FrameDriver.h"
#include "system/DebugReload.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace tovinka::tools {
namespace {

// Bounds a wait by frames, not real time: 3000 frames of 33 ms are 99 virtual seconds.
constexpr int MAX_FRAMES = 3000;
constexpr int FRAME_MS = 33;

}  // namespace

AutoPlayRun::AutoPlayRun(const AutoPlayOptions& options) : options(options) {}

// Also runs after a start that failed halfway, hence the checks for a missing game and an empty
// scratch path. The game goes first, while the stage and the shared queues still exist.
AutoPlayRun::~AutoPlayRun() {
    if (main_) {
        stage->removeChild(main_.get());
        main_.reset();
    }
    system::MySqlLite::disposeAll();
    platform::TimerQueue::instance().clear();
    platform::EventQueue::instance().clear();
    // The hook captures this object, so it must not outlive it.
    platform::Lifecycle::instance().setFailureHook(nullptr);
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more after the last. A failure wins even when the same frame met the condition.
bool AutoPlayRun::runUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < MAX_FRAMES && failure.empty(); ++frame) {
        if (condition()) return true;
        platform::Clock::instance().advance(FRAME_MS);
        driver->runFrame();
    }
    return failure.empty() && condition();
}

bool AutoPlayRun::start(std::string& error) {
    const std::string assets = options.assets.empty() ? TOVINKA_DEFAULT_ASSETS : options.assets;
    if (!std::filesystem::is_directory(assets)) {
        error = "the assets folder " + assets + " is missing";
        return false;
    }
    // mkdtemp replaces the X characters in place, so the string holds the real folder name
    // afterwards.
    std::string folder = (std::filesystem::temp_directory_path() / "tovinka-autoplay-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        error = "cannot create a scratch storage folder";
        return false;
    }
    // Set only once the folder exists; from here on the destructor removes it, whichever return is
    // taken.
    scratch = folder;
    if (!options.save.empty()) {
        std::error_code ec;
        std::filesystem::copy_file(options.save, scratch / "tovinkaDB.db", ec);
        if (ec) {
            error = "cannot copy the save " + options.save + ": " + ec.message();
            return false;
        }
    }
    platform::Log::setEchoToStderr(false);
    platform::Files::instance().configure(scratch.string(), std::filesystem::absolute(assets).string());
    platform::Files::instance().openLogFile();
    platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
    // Seeded before the game is created, so that random draws during the boot follow the seed too.
    platform::Random::instance().seed(options.seed);
    if (!platform::ArtLibrary::instance().load(assets + "/art")) {
        error = platform::ArtLibrary::instance().error();
        return false;
    }
    // Keeps the first reason; later failures do not replace it.
    platform::Lifecycle::instance().setFailureHook([this](const std::string& reason, bool) {
        if (failure.empty()) failure = reason;
    });
    stage = std::make_shared<platform::Stage>();
    stage->setFrameRate(30);
    driver = std::make_unique<platform::FrameDriver>(*stage);
    main_ = Main::create(*stage);
    const auto ready = [this] {
        return main_->pro && main_->debug && main_->gameManager && main_->sceneController &&
               main_->sceneController->isStarted();
    };
    if (!runUntil(ready)) {
        error = failure.empty() ? "the game did not start (a damaged save?)" : failure;
        return false;
    }
    // The reload reports its end through the callback, so frames must run until the flag is set.
    if (const auto kind = data::DebugPreset::fromName(options.preset)) {
        bool reloaded = false;
        system::DebugReload::preset(*main_, *kind, [&reloaded] { reloaded = true; });
        if (!runUntil([&reloaded] { return reloaded; })) {
            error = failure.empty() ? "the preset's reload did not finish" : failure;
            return false;
        }
    }
    // Only this run's manager logs; nothing of the game turns it on.
    main_->debug->debugEnable = true;
    return true;
}

void AutoPlayRun::play(uint32_t days, const std::function<void(uint32_t day)>& afterDay) {
    main_->debug->autoSkipDays(days, afterDay);
}

}  // namespace tovinka::tools
