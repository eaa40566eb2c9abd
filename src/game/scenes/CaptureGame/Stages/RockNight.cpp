/*
 * Builds STAGE_BG_ROCKNIGHT and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/RockNight.h"

namespace tovinka::scenes::CaptureGame::Stages {

RockNight::RockNight() {
    bindArt("STAGE_BG_ROCKNIGHT", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
