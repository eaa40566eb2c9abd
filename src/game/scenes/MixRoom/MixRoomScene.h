#pragma once

#include "scenes/PlaceholderScene.h"

namespace tovinka::scenes::MixRoom {

// The mix room. Until it is built it shows its name and leads back to the farm.
class MixRoomScene : public PlaceholderScene {
public:
    static constexpr const char* TYPE = "MixRoomScene";

    MixRoomScene();
};

}  // namespace tovinka::scenes::MixRoom
