/*
 * Builds STAGE_BG_GRASSNIGHT and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/GrassNight.h"

namespace tovinka::scenes::CaptureGame::Stages {

GrassNight::GrassNight() {
    bindArt("STAGE_BG_GRASSNIGHT", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
