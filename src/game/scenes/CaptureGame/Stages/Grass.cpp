/*
 * Builds STAGE_BG_GRASS and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/Grass.h"

namespace tovinka::scenes::CaptureGame::Stages {

Grass::Grass() {
    bindArt("STAGE_BG_GRASS", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
