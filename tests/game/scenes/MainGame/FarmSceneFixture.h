#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "lib/PopUp/PopUpProvider.h"
#include "scenes/MainGame/GameScene.h"
#include "support/PhoneFixture.h"
#include "support/ShellFixture.h"
#include "system/SceneController.h"

namespace tovinka::testing {

// The game booted to the title (on the desktop, or as a phone with ads); enter() prepares the player
// state and starts the farm screen.
template <typename Base>
class FarmSceneFixtureOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (!this->main) this->boot();
    }
    // The screen goes with the game, never after it.
    void TearDown() override {
        scene.reset();
        Base::TearDown();
    }

    // The opening tutorial done unless told, the state prepared, then the farm started (its _start ran).
    void enter(const std::function<void(Pro&)>& prepare = {}, bool openingDone = true) {
        this->main->pro->progress().setFinished(Tutorial::Op, openingDone);
        if (prepare) prepare(*this->main->pro);
        this->main->sceneController->toScene("GameScene");
        ASSERT_TRUE(this->runUntil([this] { return this->startedScene() == "GameScene"; }, 120));
        scene = std::dynamic_pointer_cast<scenes::MainGame::GameScene>(this->main->sceneController->currentScene());
        ASSERT_TRUE(scene);
    }
    // Plays until the popup in front has appeared.
    bool popupAppeared(int limit = 60) {
        return this->runUntil(
            [this] {
                return scene->presenter().currentPopup() && !scene->presenter().currentAnimation()->isPlaying();
            },
            limit);
    }
    // Closes the popup in front and plays until it has gone.
    bool closeFront(int limit = 60) {
        auto front = scene->presenter().currentPopup();
        if (!front) return false;
        front->close();
        return this->runUntil([this, front] { return scene->presenter().currentPopup() != front; }, limit);
    }
    // How many frames ran the player state's frame step since the last call.
    uint32_t stateFrames() {
        Pro& pro = *this->main->pro;
        const uint32_t ran = 100000 - pro.wallet().noticeHoldFrames();
        pro.wallet().holdNotices(100000);
        return ran;
    }
    data::FieldManager& field() { return *this->main->gameManager->fieldManager; }

    std::shared_ptr<scenes::MainGame::GameScene> scene;
};

using FarmSceneFixture = FarmSceneFixtureOn<ShellFixture>;
using PhoneFarmSceneFixture = FarmSceneFixtureOn<PhoneFixture>;

}  // namespace tovinka::testing
