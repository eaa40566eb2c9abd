#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Pro.h"
#include "platform/sdk/AdSimulation.h"
#include "scenes/Fever/DroppedWool.h"
#include "scenes/Fever/FeverScene.h"
#include "scenes/Fever/PoppingWool.h"
#include "scenes/Fever/ResultPop.h"
#include "scenes/Fever/Sheep.h"
#include "scenes/Fever/WoolPointObject.h"
#include "support/PhoneFixture.h"
#include "system/AdManager.h"
#include "system/MainShori.h"

namespace tovinka::testing {

using scenes::Fever::FeverScene;
using scenes::Fever::ResultPop;
using scenes::Fever::Sheep;

// The game booted as an Android phone, with the player state prepared by the test before the
// change to the fever scene.
class FeverFixture : public PhoneFixture {
protected:
    Pro& pro() { return *main->pro; }
    std::shared_ptr<FeverScene> scene() const {
        return std::dynamic_pointer_cast<FeverScene>(main->sceneController->currentScene());
    }
    // Changes to the fever scene and plays until it has started.
    void enterFever(bool tutorialSeen = true, uint32_t stock = 0) {
        pro().progress().setFinished(Tutorial::Fever, tutorialSeen);
        pro().charges().setFeverStockPoint(stock);
        main->sceneController->toScene(FeverScene::TYPE);
        ASSERT_TRUE(runUntil([this] { return startedScene() == FeverScene::TYPE; }, 600));
    }
    // Plays until touch is on.
    void untilPlaying() {
        ASSERT_TRUE(runUntil([this] { return !scene()->isSuspend(); }, 400));
    }
    // Plays until the result popup has come to rest.
    void untilResultShown() {
        ASSERT_TRUE(runUntil(
            [this] {
                auto pop = scene() ? scene()->resultPop() : nullptr;
                auto clip = scene() ? scene()->presenter().currentAnimation() : nullptr;
                return pop && clip && clip->currentLabel() == "stop";
            },
            1400));
    }
    // Plays until the result popup's buttons are live (the close button visible).
    void untilButtonsLive() {
        ASSERT_TRUE(runUntil([this] { return scene()->resultPop()->part("closeButton")->visible() &&
                                             scene()->resultPop()->part("closeButton")->alpha() >= 1; },
                             600));
        frames(2);
    }
    void tapOn(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = where(*obj);
        tap(at.x, at.y);
        frame();
    }
    // Presses at the sheep's point (plus the clippers' offset), holds the finger 1 px away and
    // releases after the frames.
    void holdOn(const Sheep& sheep, int frameCount) {
        const double x = sheep.x();
        const double y = sheep.y() + FeverScene::CLIPPERS_ABOVE_FINGER;
        stage->pointerDown(0, x, y);
        frame();
        stage->pointerMove(0, x + 1, y);
        frames(frameCount);
        stage->pointerUp(0, x + 1, y);
        frame();
    }
    static int logCount(const std::string& text) {
        const auto& lines = platform::Log::history();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

}  // namespace tovinka::testing
