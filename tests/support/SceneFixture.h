#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/runner/FrameDriver.h"
#include "platform/time/LocalDate.h"
#include "scenes/BaseScene.h"
#include "support/PlatformReset.h"
#include "support/ServicesBundle.h"
#include "support/VirtualFrames.h"
#include "system/OSInfo.h"

namespace tovinka::testing {

// A stage on the virtual clock with a ServicesBundle on it and no root: a scene test builds its scene
// with start() from the bundle's services, plays frames and taps, and looks at the members of the
// bundle (the asked scene changes, the player state, the store). A test that needs a service set up
// otherwise changes the bundle's member before start() and calls bundle->rebuildServices().
class SceneFixture : public ::testing::Test {
protected:
    // 2024-03-07 10:00:00 local time, as the shell's tests.
    static int64_t startWall() { return platform::LocalDate::fromFields({2024, 3, 7, 10, 0, 0}); }

    void SetUp() override {
        resetPlatform(startWall());
        system::OSInfo::refresh();
        platform::Lifecycle::instance().setTerminateHook([this](int code) { exitCode = code; });
        stage = std::make_shared<platform::Stage>();
        stage->setFrameRate(30);
        driver = std::make_unique<platform::FrameDriver>(*stage);
        bundle = std::make_unique<ServicesBundle>(*stage);
    }

    void TearDown() override {
        endScene();
        bundle.reset();
        driver.reset();
        stage.reset();
        platform::Lifecycle::instance().setTerminateHook(nullptr);
        resetPlatform();
    }

    const common::Services& services() const { return bundle->services(); }

    // Builds a scene of the type from the bundle, puts it on the stage and starts it, as the scene
    // controller does once its curtain is up.
    template <class SceneClass>
    std::shared_ptr<SceneClass> start() {
        endScene();
        auto built = std::make_shared<SceneClass>(services());
        stage->addChild(built);
        built->_start();
        scene_ = built;
        return built;
    }
    // Removes and deletes the started scene, as a change to another scene does, and takes it off the
    // stage; nothing when none is.
    void endScene() {
        if (!scene_) return;
        scene_->_remove();
        scene_->_delete();
        stage->removeChild(scene_.get());
        scene_.reset();
    }

    // One display frame of the headless backend: the clock moves one frame period first.
    void frame() { virtualFrames_.run(*driver); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A press and release on a display object's origin, then a frame for the deferred handler.
    void tap(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = obj->localToGlobal({0, 0});
        stage->pointerDown(0, at.x, at.y);
        stage->pointerUp(0, at.x, at.y);
        frame();
    }

    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::FrameDriver> driver;
    std::unique_ptr<ServicesBundle> bundle;
    std::optional<int> exitCode;

private:
    // Held as the scene base: _delete and the stage need nothing more.
    std::shared_ptr<scenes::BaseScene> scene_;
    VirtualFrames virtualFrames_;
};

}  // namespace tovinka::testing
