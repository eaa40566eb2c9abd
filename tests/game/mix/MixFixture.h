#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/PopUp/BasePopUp.h"
#include "platform/display/TextField.h"
#include "platform/sdk/AdSimulation.h"
#include "scenes/Common/Sheep.h"
#include "scenes/MixRoom/MixRoomScene.h"
#include "support/PhoneFixture.h"
#include "platform/random/Random.h"
#include "system/AdManager.h"

namespace tovinka::testing {

using data::SheepData;
using scenes::MixRoom::MixRoomScene;

// The game booted as an Android phone, with the mix lists prepared by the test before the change to
// the mix room.
class MixFixture : public PhoneFixture {
protected:
    using List = std::vector<SheepData>;

    // One seed for every test: where walkers start and which way they face is drawn.
    void SetUp() override {
        platform::Random::instance().seed(1);
        PhoneFixture::SetUp();
    }

    Pro& pro() { return *main->pro; }
    const data::Master::SheepMaster& master() { return *main->master->sheep; }
    std::shared_ptr<MixRoomScene> scene() const {
        return std::dynamic_pointer_cast<MixRoomScene>(main->sceneController->currentScene());
    }
    static List kinds(std::initializer_list<uint32_t> nos, bool grown = false) {
        List out;
        for (uint32_t no : nos) out.emplace_back(no, grown);
        return out;
    }
    // Fills the lists and enters the mix room; plays until it has started.
    void enterMix(List cage, List machine = {}, List ball = {}, uint32_t rolls = 0, bool tutorialSeen = true) {
        pro().sheepLists().replace(SheepLists::Place::Cage, std::move(cage));
        pro().sheepLists().replace(SheepLists::Place::MixMachine, std::move(machine));
        pro().sheepLists().replace(SheepLists::Place::MixBall, std::move(ball));
        pro().captures().setMixRollCount(rolls);
        pro().progress().setFinished(Tutorial::Mix, tutorialSeen);
        main->sceneController->toScene(MixRoomScene::TYPE);
        ASSERT_TRUE(runUntil([this] { return startedScene() == MixRoomScene::TYPE; }, 600));
    }
    void untilReady(int limit = 400) {
        ASSERT_TRUE(runUntil([this] { return scene() && scene()->isReady(); }, limit));
    }
    // Plays until the presenter's current popup has come to rest.
    void untilPopupShown() {
        ASSERT_TRUE(runUntil(
            [this] {
                auto clip = scene()->presenter().currentAnimation();
                return clip && clip->currentLabel() == "stop";
            },
            200));
        frames(2);
    }
    // Plays until the presenter shows nothing.
    void untilNoPopup() {
        ASSERT_TRUE(runUntil([this] { return !scene() || !scene()->presenter().isShowingPopup(); }, 200));
    }
    void tapOn(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = where(*obj);
        tap(at.x, at.y);
        frame();
    }
    std::shared_ptr<platform::MovieClip> confirmFace() const {
        return scene()->part("mixConfirmPop")->getChildAs<platform::MovieClip>("mc");
    }
    std::shared_ptr<platform::MovieClip> confirmButton(const char* name) const {
        return confirmFace()->getChildAs<platform::MovieClip>(name);
    }
    // The kind of the walker whose stage position is nearest to the stage's origin (0 without walkers).
    uint32_t nearestWalkerToOrigin() const {
        uint32_t seed = 0;
        double best = 1e9;
        for (const auto& w : scene()->walkers()) {
            const auto at = where(*w);
            if (std::hypot(at.x, at.y) < best) {
                best = std::hypot(at.x, at.y);
                seed = w->no;
            }
        }
        return seed;
    }
    std::string text(const char* name) const { return scene()->getChildAs<platform::TextField>(name)->text(); }
    // Rolls that bring a base of `base` to at least kind `kind` (0 when the base is there already).
    uint32_t rollsFor(double base, uint32_t kind) {
        const double need = master().mixNeedExp(kind);
        uint32_t rolls = 0;
        while (base * (1 + 0.04 * rolls) < need) ++rolls;
        return rolls;
    }
    static int logCount(const std::string& text) {
        const auto& lines = platform::Log::history();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

}  // namespace tovinka::testing
