#include "scenes/MixRoom/MixRoomScene.h"

namespace tovinka::scenes::MixRoom {

MixRoomScene::MixRoomScene() : PlaceholderScene(TYPE, {{"backButton", "GameScene"}}, true) {}

}  // namespace tovinka::scenes::MixRoom
