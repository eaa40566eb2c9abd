/*
 * Builds STAGE_BG_BEACH without looking up front objects, so both stay null.
 */
#include "scenes/CaptureGame/Stages/Beach.h"

namespace tovinka::scenes::CaptureGame::Stages {

Beach::Beach() {
    bindArt("STAGE_BG_BEACH", false);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
