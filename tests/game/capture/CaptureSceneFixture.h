#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Pro.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "scenes/CaptureGame/CaptureGameScene.h"
#include "scenes/CaptureGame/Stage.h"
#include "scenes/CaptureGame/Tools/IFCaptureTool.h"
#include "scenes/Common/Sheep.h"
#include "support/PhoneFixture.h"
#include "system/SceneController.h"

namespace tovinka::testing {

using scenes::CaptureGame::CaptureGameScene;

// The game booted as a phone and changed to the capture scene of area 1 with the player state the
// test prepared; the stage's sheep can be parked out of reach and hand-placed, and the chance rule
// reads the draws the test queues.
class CaptureSceneFixture : public PhoneFixture {
protected:
    struct Placed {
        uint32_t kind;
        double x;
        double y;
        uint32_t level = 1;
        bool moving = false;
        const char* direction = "right";
    };

    Pro& pro() { return *main->pro; }
    std::shared_ptr<CaptureGameScene> scene() const {
        return std::dynamic_pointer_cast<CaptureGameScene>(main->sceneController->currentScene());
    }
    scenes::CaptureGame::Stage& stageArea() { return *scene()->stageArea; }

    // Changes to the capture scene and plays until it has started and its curtain is gone.
    void enterCapture(bool tutorialDone = true, uint32_t level = 5, double exp = 0) {
        pro().progress().setFinished(Tutorial::Capture, tutorialDone);
        pro().captures().setCaptureLevel(level);
        pro().captures().setCaptureExp(exp);
        pro().captures().setCaptureNextExp(100);
        pro().screens().rememberCaptureArea(1);
        main->sceneController->toScene(CaptureGameScene::TYPE);
        ASSERT_TRUE(runUntil([this] { return startedScene() == CaptureGameScene::TYPE; }, 600));
        ASSERT_TRUE(curtainGone());
        scene()->chanceDraw = [this](int32_t min, int32_t max) {
            ++drawsTaken;
            if (draws.empty()) return max;
            const int32_t value = draws.front();
            draws.pop_front();
            return std::clamp(value, min, max);
        };
    }

    // Every stage sheep stands far out of reach; then the given ones take the first slots.
    std::vector<std::shared_ptr<scenes::Common::Sheep>> place(const std::vector<Placed>& wanted) {
        auto& list = stageArea().sheepList;
        for (const auto& sheep : list) {
            sheep->stay();
            sheep->setX(-2000);
            sheep->setY(-2000);
        }
        std::vector<std::shared_ptr<scenes::Common::Sheep>> out;
        for (size_t i = 0; i < wanted.size() && i < list.size(); ++i) {
            const Placed& p = wanted[i];
            auto& sheep = list[i];
            sheep->initialize(p.kind);
            sheep->level = p.level;
            const auto local = sheep->parent()->globalToLocal({p.x, p.y});
            sheep->setX(local.x);
            sheep->setY(local.y);
            if (p.moving) {
                sheep->walk();
            } else {
                sheep->stay();
            }
            sheep->turn(p.direction);
            out.push_back(sheep);
        }
        return out;
    }

    // The hand net's shade lies 75 px above the finger, the throwing net's 150 px.
    static platform::Point fingerForShade(bool toami, platform::Point shade) {
        return {shade.x, shade.y + (toami ? 150 : 75)};
    }
    void selectToami() {
        if (scene()->toolBonusLevel == 0) scene()->tapArrow(false);
    }
    // Takes a net with its shade at the point; the tool held.
    std::shared_ptr<scenes::CaptureGame::Tools::IFCaptureTool> takeNet(platform::Point shade, bool toami = false) {
        if (toami) selectToami();
        scene()->pressItem(fingerForShade(toami, shade), platform::Clock::instance().monotonicMs());
        return scene()->usingTool;
    }
    // Takes a net, waits past the mistap time and lets it go at the same place.
    std::shared_ptr<scenes::CaptureGame::Tools::IFCaptureTool> throwNet(platform::Point shade, bool toami = false) {
        auto tool = takeNet(shade, toami);
        platform::Clock::instance().advance(CaptureGameScene::MISTAP_MS);
        scene()->dragRelease(platform::Clock::instance().monotonicMs());
        return tool;
    }
    // Plays until no tool is left on the scene.
    void untilToolsGone(int limit = 300) {
        ASSERT_TRUE(runUntil([this] { return scene()->toolsList.empty(); }, limit));
    }
    void untilFlightsEnd(int limit = 300) {
        ASSERT_TRUE(runUntil([this] { return scene()->flights().flyingCount() == 0; }, limit));
    }
    static size_t logLines(const std::string& text) {
        const auto& lines = platform::Log::history();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    std::deque<int32_t> draws;
    int drawsTaken = 0;
};

}  // namespace tovinka::testing
