/*
 * Builds STAGE_BG_GRASSSUNSET and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/GrassSunset.h"

namespace tovinka::scenes::CaptureGame::Stages {

GrassSunset::GrassSunset() {
    bindArt("STAGE_BG_GRASSSUNSET", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
