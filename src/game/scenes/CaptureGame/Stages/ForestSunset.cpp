/*
 * Builds STAGE_BG_FORESTSUNSET and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/ForestSunset.h"

namespace tovinka::scenes::CaptureGame::Stages {

ForestSunset::ForestSunset() {
    bindArt("STAGE_BG_FORESTSUNSET", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
