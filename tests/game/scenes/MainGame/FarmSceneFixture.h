#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "lib/PopUp/PopUpProvider.h"
#include "scenes/MainGame/GameScene.h"
#include "support/ShellFixture.h"
#include "system/SceneController.h"

namespace tovinka::testing {

// The game booted to the title; enter() prepares the player state and starts the farm screen.
class FarmSceneFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot();
    }
    // The screen goes with the game, never after it.
    void TearDown() override {
        scene.reset();
        ShellFixture::TearDown();
    }

    // The opening tutorial done unless told, the state prepared, then the farm started (its _start ran).
    void enter(const std::function<void(Pro&)>& prepare = {}, bool openingDone = true) {
        main->pro->isFinishedOpTutorial = openingDone;
        if (prepare) prepare(*main->pro);
        main->sceneController->toScene("GameScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
        scene = std::dynamic_pointer_cast<scenes::MainGame::GameScene>(main->sceneController->currentScene());
        ASSERT_TRUE(scene);
    }
    // Plays until the popup in front has appeared.
    bool popupAppeared(int limit = 60) {
        return runUntil([this] { return scene->presenter().currentPopup() && !scene->presenter().currentAnimation()->isPlaying(); },
                        limit);
    }
    // Closes the popup in front and plays until it has gone.
    bool closeFront(int limit = 60) {
        auto front = scene->presenter().currentPopup();
        if (!front) return false;
        front->close();
        return runUntil([this, front] { return scene->presenter().currentPopup() != front; }, limit);
    }
    // How many frames ran the player state's frame step since the last call.
    uint32_t stateFrames() {
        const uint32_t ran = 100000 - main->pro->moneyAndStoneChangedCallbackInterval;
        main->pro->waitingMoneyAndStoneChangedCallback = false;
        main->pro->moneyAndStoneChangedCallbackInterval = 100000;
        return ran;
    }
    data::FieldManager& field() { return *main->gameManager->fieldManager; }

    std::shared_ptr<scenes::MainGame::GameScene> scene;
};

}  // namespace tovinka::testing
