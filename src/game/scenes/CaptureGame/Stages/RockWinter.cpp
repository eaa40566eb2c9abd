/*
 * Builds STAGE_BG_ROCKWINTER and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/RockWinter.h"

namespace tovinka::scenes::CaptureGame::Stages {

RockWinter::RockWinter() {
    bindArt("STAGE_BG_ROCKWINTER", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
