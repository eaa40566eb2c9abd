#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ConsentPop.h"
#include "Main.h"
#include "lib/Loading.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/device/Device.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/runner/FrameDriver.h"
#include "platform/time/LocalDate.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "support/VirtualFrames.h"
#include "system/MainShori.h"
#include "system/MyClickManager.h"
#include "system/MyOptIn.h"
#include "system/MySqlLite.h"
#include "system/OSInfo.h"
#include "system/SceneController.h"

namespace tovinka::testing {

// A stage on the virtual clock, the build's assets as install folder and an empty storage folder per
// test; boot() starts the game the way the executable does.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Files::instance().configure(root_, TOVINKA_TEST_ASSETS);
        resetPlatform(platform::LocalDate::fromFields({2024, 3, 7, 10, 0, 0}));
        system::OSInfo::refresh();
        platform::Lifecycle::instance().setTerminateHook([this](int code) { exitCode = code; });
        static bool artLoaded =
            platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art");
        ASSERT_TRUE(artLoaded) << platform::ArtLibrary::instance().error();
        stage = std::make_shared<platform::Stage>();
        stage->setFrameRate(30);
        driver = std::make_unique<platform::FrameDriver>(*stage);
    }

    void TearDown() override {
        shutDown();
        driver.reset();
        stage.reset();
        system::MySqlLite::disposeAll();
        platform::TimerQueue::instance().clear();
        platform::EventQueue::instance().clear();
        platform::Lifecycle::instance().setTerminateHook(nullptr);
        folder_.clear();
    }

    // Starts the game (with `server` as the developer's server), plays until the title has started and
    // agrees to the consent dialog a profile that has not agreed gets there (see agreeToConsent).
    void boot(const std::string& server = "") {
        bootToConsent(server);
        agreeToConsent();
    }
    // Starts the game and plays until the farm scene has started from the title.
    void bootToFarm() {
        boot();
        main->sceneController->toScene("GameScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
    }
    // Starts the game and plays until the title has started, leaving its consent dialog unanswered.
    void bootToConsent(const std::string& server = "") {
        main = Main::create(*stage, server);
        ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 300));
    }
    // The consent dialog while it shows, else null.
    ConsentPop* consentDialog() const {
        auto* optIn = main && main->mainShori ? main->mainShori->optIn.get() : nullptr;
        return optIn && optIn->concentPop && optIn->concentPop->isShown() ? optIn->concentPop.get() : nullptr;
    }
    // Releases a finger on the consent dialog's agree button when the dialog shows, as the player would;
    // the dialog answers the release at once, even under the curtain, so no frame passes.
    void agreeToConsent() {
        if (ConsentPop* dialog = consentDialog()) releaseOn(dialog->agreeButton());
    }
    // A pointer release delivered to the object at its origin (the consent dialog's buttons act on it).
    static void releaseOn(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = where(*obj);
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, at.x, at.y);
        obj->dispatchEvent(up);
    }

    // Ends the run: the root leaves the stage and is destroyed, the store closes.
    void shutDown() {
        if (main && main->parent()) main->parent()->removeChild(main.get());
        main.reset();
        system::MySqlLite::disposeAll();
    }
    // Plays until the curtain has gone.
    bool curtainGone() {
        return runUntil([this] { return !main->sceneController->loading->isShown(); }, 60);
    }

    // One display frame of the headless backend: the clock moves one frame period first.
    void frame(double periods = 1) { virtualFrames_.run(*driver, periods); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Plays frames until the condition holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& condition, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    // Frames until the condition holds, or -1.
    int framesUntil(const std::function<bool()>& condition, int limit, double periods = 1) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return i;
            frame(periods);
        }
        return condition() ? limit : -1;
    }

    // The type of the started scene, empty while none is.
    std::string startedScene() const {
        auto* controller = main ? main->sceneController.get() : nullptr;
        return controller && controller->isStarted() && controller->currentScene() ? controller->currentType()
                                                                                   : "";
    }
    // A tap (press and release) at a stage position, with the deferred handler run.
    void tap(double x, double y) {
        stage->pointerDown(0, x, y);
        stage->pointerUp(0, x, y);
        frame();
    }
    // Presses and releases on a display object's origin and runs only its deferred tap handler, between
    // two frames: the next frame sees what the handler did and delivers what it posted.
    void tapBetweenFrames(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = where(*obj);
        stage->pointerDown(0, at.x, at.y);
        stage->pointerUp(0, at.x, at.y);
        platform::Clock::instance().advance(2);
        platform::TimerQueue::instance().runDue(platform::Clock::instance().monotonicMs());
    }
    // The stage position of a display object's origin.
    static platform::Point where(const platform::DisplayObject& obj) { return obj.localToGlobal({0, 0}); }

    // The store's value of a key as an integer (0 when absent).
    int32_t storeInt(const std::string& key) const {
        const auto& data = main->so->data;
        const auto it = data.find(key);
        return it == data.end() ? 0 : it->second.toInt();
    }
    std::string savePath() const { return root_ + "/tovinkaDB.db"; }
    // The value of a key in the save database file, read with plain SQLite; nullopt without a row.
    std::optional<std::string> savedValue(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<std::string> value;
        if (sqlite3_open_v2(savePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_tovinka WHERE key = ?", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)) {
                    value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }

    TempFolder folder_{"tovinka-shell"};
    const std::string root_ = folder_.path();
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::FrameDriver> driver;
    std::shared_ptr<Main> main;
    std::optional<int> exitCode;

private:
    VirtualFrames virtualFrames_;
};

}  // namespace tovinka::testing
