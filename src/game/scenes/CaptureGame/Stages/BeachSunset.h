#pragma once

#include "scenes/CaptureGame/Stages/BaseBackground.h"

namespace tovinka::scenes::CaptureGame::Stages {

// The background of its capture area, without front objects.
class BeachSunset : public BaseBackground {
public:
    BeachSunset();
};

}  // namespace tovinka::scenes::CaptureGame::Stages
