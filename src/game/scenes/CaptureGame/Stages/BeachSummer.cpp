/*
 * Builds STAGE_BG_BEACHSUMMER and looks up the scenery at both edges.
 */
#include "scenes/CaptureGame/Stages/BeachSummer.h"

namespace tovinka::scenes::CaptureGame::Stages {

BeachSummer::BeachSummer() {
    bindArt("STAGE_BG_BEACHSUMMER", true);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
