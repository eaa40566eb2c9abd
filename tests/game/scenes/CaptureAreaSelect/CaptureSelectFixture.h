#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "lib/SoundMaster.h"
#include "platform/core/Log.h"
#include "scenes/CaptureAreaSelect/AreaIcon.h"
#include "scenes/CaptureAreaSelect/AreaPage.h"
#include "scenes/CaptureAreaSelect/CaptureAreaSelectScene.h"
#include "scenes/CaptureAreaSelect/CaptureAreaUnlockPop.h"
#include "support/PopupFixture.h"
#include "system/SceneController.h"

namespace tovinka::testing {

// The game booted to the title; enter() prepares the player state and starts the area selection.
class CaptureSelectFixture : public PopupFixture {
protected:
    using Scene = scenes::CaptureAreaSelect::CaptureAreaSelectScene;

    void TearDown() override {
        scene.reset();
        PopupFixture::TearDown();
    }

    void enter(const std::function<void(Pro&)>& prepare = {}) {
        pro().progress().finish(Tutorial::Op);
        if (prepare) prepare(pro());
        platform::Log::clearHistory();
        main->sceneController->toScene(Scene::TYPE);
        ASSERT_TRUE(runUntil([this] { return startedScene() == Scene::TYPE; }, 120));
        scene = std::dynamic_pointer_cast<Scene>(main->sceneController->currentScene());
        ASSERT_TRUE(scene);
        ASSERT_TRUE(curtainGone());
    }

    double priceOf(uint32_t areaNo) const {
        return main->master->price->unlockPrice(data::Master::Master::CAPTURE_AREA, static_cast<int32_t>(areaNo));
    }
    // The icon showing an area on one of the scene's pages.
    std::shared_ptr<scenes::CaptureAreaSelect::AreaIcon> iconOf(uint32_t pageIndex, uint32_t areaNo) const {
        const auto& page = *scene->pages.at(pageIndex);
        for (size_t k = 0; k < page.icons.size(); ++k) {
            if (page.areaNos[k] == areaNo) return page.icons[k];
        }
        return nullptr;
    }
    // The page in a slot of the container, or -1 for an empty slot.
    int pageIn(const platform::MovieClip& slot) const {
        if (slot.numChildren() == 0) return -1;
        const auto child = slot.getChildAt(0);
        for (size_t i = 0; i < scene->pages.size(); ++i) {
            if (scene->pages[i] == child) return static_cast<int>(i);
        }
        return -2;
    }
    bool sounding(const char* name) const {
        const auto* sound = main->soundMaster->sm.findSE(name);
        return sound && sound->isPlaying();
    }
    static bool logged(const std::string& text) {
        for (const auto& line : platform::Log::history()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // A tap on an object's origin, with its handlers run.
    void tapAt(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = where(*obj);
        stage->pointerDown(0, at.x, at.y);
        stage->pointerUp(0, at.x, at.y);
        frame();
    }
    // Plays until the popup in front has come to rest.
    bool popupShown(int limit = 40) {
        return runUntil(
            [this] {
                const auto& clip = scene->presenter().currentAnimation();
                return clip && clip->currentLabel() == "stop";
            },
            limit);
    }

    std::shared_ptr<Scene> scene;
};

}  // namespace tovinka::testing
