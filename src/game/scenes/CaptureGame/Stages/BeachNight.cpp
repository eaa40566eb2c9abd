/*
 * Builds STAGE_BG_BEACHNIGHT without looking up front objects, so both stay null.
 */
#include "scenes/CaptureGame/Stages/BeachNight.h"

namespace tovinka::scenes::CaptureGame::Stages {

BeachNight::BeachNight() {
    bindArt("STAGE_BG_BEACHNIGHT", false);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
