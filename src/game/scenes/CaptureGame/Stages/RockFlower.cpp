/*
 * Builds STAGE_BG_ROCKFLOWER and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/RockFlower.h"

namespace tovinka::scenes::CaptureGame::Stages {

RockFlower::RockFlower() {
    bindArt("STAGE_BG_ROCKFLOWER", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
