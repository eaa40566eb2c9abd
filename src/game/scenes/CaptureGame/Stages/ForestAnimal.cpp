/*
 * Builds STAGE_BG_FORESTANIMAL without looking up front objects, so both stay null.
 */
#include "scenes/CaptureGame/Stages/ForestAnimal.h"

namespace tovinka::scenes::CaptureGame::Stages {

ForestAnimal::ForestAnimal() {
    bindArt("STAGE_BG_FORESTANIMAL", false);
}

}  // namespace tovinka::scenes::CaptureGame::Stages
