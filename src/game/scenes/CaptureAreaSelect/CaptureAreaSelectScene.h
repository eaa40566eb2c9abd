#pragma once

#include "scenes/PlaceholderScene.h"

namespace tovinka::scenes::CaptureAreaSelect {

// Capture-area selection. Until the capture game is built it shows its name and leads back to the farm or on
// to the capture stage.
class CaptureAreaSelectScene : public PlaceholderScene {
public:
    static constexpr const char* TYPE = "CaptureAreaSelectScene";

    CaptureAreaSelectScene();
};

}  // namespace tovinka::scenes::CaptureAreaSelect
