#include "scenes/MainGame/GameScene.h"

namespace tovinka::scenes::MainGame {

GameScene::GameScene()
    : PlaceholderScene(TYPE,
                       {{"backButton", "TitleScene"},
                        {"captureButton", "CaptureAreaSelectScene"},
                        {"mixButton", "MixRoomScene"},
                        {"feverButton", "FeverScene"}},
                       true) {}

}  // namespace tovinka::scenes::MainGame
