#pragma once

#include "scenes/PlaceholderScene.h"

namespace tovinka::scenes::CaptureGame {

// The capture stage. Until the capture game is built it shows its name and leads back to the area selection.
class CaptureGameScene : public PlaceholderScene {
public:
    static constexpr const char* TYPE = "CaptureGameScene";

    CaptureGameScene();
};

}  // namespace tovinka::scenes::CaptureGame
