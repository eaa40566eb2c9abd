/*
 * Builds STAGE_BG_FORESTGOHAN and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/ForestGohan.h"

namespace tovinka::scenes::CaptureGame::Stages {

ForestGohan::ForestGohan() {
    bindArt("STAGE_BG_FORESTGOHAN", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
