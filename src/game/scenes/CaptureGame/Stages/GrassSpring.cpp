/*
 * Builds STAGE_BG_GRASSSPRING and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/GrassSpring.h"

namespace tovinka::scenes::CaptureGame::Stages {

GrassSpring::GrassSpring() {
    bindArt("STAGE_BG_GRASSSPRING", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
