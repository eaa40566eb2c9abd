/*
 * Builds STAGE_BG_FORESTAUTUMN and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/ForestAutumn.h"

namespace tovinka::scenes::CaptureGame::Stages {

ForestAutumn::ForestAutumn() {
    bindArt("STAGE_BG_FORESTAUTUMN", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
