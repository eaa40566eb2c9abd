/*
 * Centres a popup on the stage and shifts its presenter's layer back by the same amount.
 */
#include "scenes/MainGame/FactoryPop/StageCentre.h"

#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace tovinka::scenes::MainGame::FactoryPop {

void StageCentre::place(platform::DisplayObjectContainer& popup,
                        const std::shared_ptr<platform::MovieClip>& ownLayer) {
    popup.setX(platform::Stage::DESIGN_WIDTH / 2.0);
    popup.setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    // Reads the position just set, so it must come after setX and setY.
    ownLayer->setX(-popup.x());
    ownLayer->setY(-popup.y());
    popup.addChild(ownLayer);
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
