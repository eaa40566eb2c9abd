#include "scenes/CaptureAreaSelect/CaptureAreaSelectScene.h"

namespace tovinka::scenes::CaptureAreaSelect {

CaptureAreaSelectScene::CaptureAreaSelectScene()
    : PlaceholderScene(TYPE, {{"backButton", "GameScene"}, {"startButton", "CaptureGameScene"}}, true) {}

}  // namespace tovinka::scenes::CaptureAreaSelect
