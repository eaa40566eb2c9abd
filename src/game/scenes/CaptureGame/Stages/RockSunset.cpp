/*
 * Builds STAGE_BG_ROCKSUNSET and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/RockSunset.h"

namespace tovinka::scenes::CaptureGame::Stages {

RockSunset::RockSunset() {
    bindArt("STAGE_BG_ROCKSUNSET", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
