#pragma once

#include "scenes/CaptureGame/Stages/BaseBackground.h"

namespace tovinka::scenes::CaptureGame::Stages {

// The background of its capture area, with scenery in front of the sheep at both edges.
class ForestNight : public BaseBackground {
public:
    ForestNight();
};

}  // namespace tovinka::scenes::CaptureGame::Stages
