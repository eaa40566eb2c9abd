#pragma once

#include "scenes/PlaceholderScene.h"

namespace tovinka::scenes::MainGame {

// The farm scene. Until the farm is built it shows its name and leads to the title and the side scenes.
class GameScene : public PlaceholderScene {
public:
    static constexpr const char* TYPE = "GameScene";

    GameScene();
};

}  // namespace tovinka::scenes::MainGame
