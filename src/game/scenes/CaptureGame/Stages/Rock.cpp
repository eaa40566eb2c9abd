/*
 * Builds STAGE_BG_ROCK and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/Rock.h"

namespace tovinka::scenes::CaptureGame::Stages {

Rock::Rock() {
    bindArt("STAGE_BG_ROCK", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
