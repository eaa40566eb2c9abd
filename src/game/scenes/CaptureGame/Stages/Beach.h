#pragma once

#include "scenes/CaptureGame/Stages/BaseBackground.h"

namespace tovinka::scenes::CaptureGame::Stages {

// The background of its capture area, without front objects.
class Beach : public BaseBackground {
public:
    Beach();
};

}  // namespace tovinka::scenes::CaptureGame::Stages
