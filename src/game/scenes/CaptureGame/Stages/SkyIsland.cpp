/*
 * Builds STAGE_BG_SKYISLAND without looking up front objects, so both stay null.
 */
#include "scenes/CaptureGame/Stages/SkyIsland.h"

namespace tovinka::scenes::CaptureGame::Stages {

SkyIsland::SkyIsland() {
    bindArt("STAGE_BG_SKYISLAND", false);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
