/*
 * Builds STAGE_BG_BEACHFISH and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/BeachFish.h"

namespace tovinka::scenes::CaptureGame::Stages {

BeachFish::BeachFish() {
    bindArt("STAGE_BG_BEACHFISH", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
