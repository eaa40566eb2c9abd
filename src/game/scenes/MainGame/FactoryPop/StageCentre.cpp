#include "scenes/MainGame/FactoryPop/StageCentre.h"

#include "Main.h"
#include "platform/display/MovieClip.h"

namespace tovinka::scenes::MainGame::FactoryPop {

void StageCentre::place(platform::DisplayObjectContainer& popup,
                        const std::shared_ptr<platform::MovieClip>& ownLayer) {
    popup.setX(Main::stageWidth / 2.0);
    popup.setY(Main::stageHeight / 2.0);
    ownLayer->setX(-popup.x());
    ownLayer->setY(-popup.y());
    popup.addChild(ownLayer);
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
