/*
 * Builds STAGE_BG_BEACHSUNSET without looking up front objects, so both stay null.
 */
#include "scenes/CaptureGame/Stages/BeachSunset.h"

namespace tovinka::scenes::CaptureGame::Stages {

BeachSunset::BeachSunset() {
    bindArt("STAGE_BG_BEACHSUNSET", false);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
