#include "scenes/CaptureGame/CaptureGameScene.h"

namespace tovinka::scenes::CaptureGame {

CaptureGameScene::CaptureGameScene()
    : PlaceholderScene(TYPE, {{"backButton", "CaptureAreaSelectScene"}}, true) {}

}  // namespace tovinka::scenes::CaptureGame
