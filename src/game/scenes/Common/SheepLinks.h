#pragma once

#include <functional>
#include <string>

#include "scenes/MainGame/Field/FieldSpriteMasters.h"

namespace tovinka {
class Pro;
}
namespace tovinka::common {
struct Services;
}

namespace tovinka::scenes::Common {

// What the standalone sheep, the capture stage and the capture tools read and play: the sprite masters
// (pictures, animations, sheep kinds), the player state and the sound effects. All outlive them.
struct SheepLinks {
    MainGame::Field::FieldSpriteMasters masters;
    Pro& pro;
    std::function<void(const std::string&)> playSE;

    // The handed-down masters, player state and sound player.
    static SheepLinks of(const common::Services& services);
};

}  // namespace tovinka::scenes::Common
