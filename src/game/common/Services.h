#pragma once

#include <cstdint>
#include <string>

namespace tovinka {
class Pro;
}
namespace tovinka::platform {
class Stage;
}
namespace tovinka::system {
class AdManager;
class DataIkouPop;
class MyClickManager;
class MyOptIn;
class MySqlLite;
class IFSceneChanger;
}  // namespace tovinka::system
namespace tovinka::lib {
class SoundMaster;
}  // namespace tovinka::lib
namespace tovinka::data {
class AnimationDataMaster;
class DebugManager;
class GameManager;
namespace Master {
class Master;
}
}  // namespace tovinka::data
namespace tovinka::scenes::MainGame::Field {
struct FieldSpriteMasters;
}

namespace tovinka::common {

// What a scene, screen or popup works with, handed down from the root when the scene is built and
// from a scene to the popups it opens, so that a screen can be built with fakes and without the root.
// Every service here exists for the whole time a scene lives; the one that a run can lack is a
// pointer.
struct Services {
    Pro& pro;
    system::MySqlLite& store;
    data::Master::Master& master;
    system::MyClickManager& clickManager;
    system::AdManager& ads;
    lib::SoundMaster& sound;
    system::IFSceneChanger& scenes;
    data::GameManager& gameManager;
    data::DebugManager& debug;
    data::AnimationDataMaster& animations;
    // The tracking-consent dialogs; absent where the platform has none.
    system::MyOptIn* optIn;
    // How far the top and bottom bars move out on a display taller than the design height.
    const int32_t& adjY;
    // The stage the game is shown on (the farm's camera follows the pointer on it).
    platform::Stage& stage;
    // The visible display extent in design points.
    const int32_t& displayWidth;
    const int32_t& displayHeight;
    // The save-transfer popup of the run.
    system::DataIkouPop& transferPop;
    // The lookups sheep sprites draw from: the bitmap cache, the animation tables and the sheep kinds.
    const scenes::MainGame::Field::FieldSpriteMasters& fieldSprites;
    // The product's name, as share texts show it.
    const std::string& appName;
};

}  // namespace tovinka::common
