/*
 * Builds STAGE_BG_FOREST and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/Forest.h"

namespace tovinka::scenes::CaptureGame::Stages {

Forest::Forest() {
    bindArt("STAGE_BG_FOREST", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
