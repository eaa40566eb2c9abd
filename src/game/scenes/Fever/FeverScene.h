#pragma once

#include "scenes/PlaceholderScene.h"

namespace tovinka::scenes::Fever {

// The fever mini-game. Until it is built it shows its name and leads back to the farm; it leaves the
// interstitial triggers as they were.
class FeverScene : public PlaceholderScene {
public:
    static constexpr const char* TYPE = "FeverScene";

    FeverScene();
};

}  // namespace tovinka::scenes::Fever
