#include "scenes/Fever/FeverScene.h"

namespace tovinka::scenes::Fever {

FeverScene::FeverScene() : PlaceholderScene(TYPE, {{"backButton", "GameScene"}}, false) {}

}  // namespace tovinka::scenes::Fever
