/*
 * Draws with alpha 0, so the block takes up room unseen, and ignores the mouse.
 */
#include "scenes/Common/SheepListPop/Spacer.h"

namespace tovinka::scenes::Common::SheepListPop {

Spacer::Spacer() {
    graphics().beginFill(0xffffff, 0);
    graphics().drawRect(0, 0, WIDTH, HEIGHT);
    graphics().endFill();
    setMouseEnabled(false);
}

}  // namespace tovinka::scenes::Common::SheepListPop
