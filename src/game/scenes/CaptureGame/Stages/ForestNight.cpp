/*
 * Builds STAGE_BG_FORESTNIGHT and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/ForestNight.h"

namespace tovinka::scenes::CaptureGame::Stages {

ForestNight::ForestNight() {
    bindArt("STAGE_BG_FORESTNIGHT", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
