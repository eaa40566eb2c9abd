#pragma once

#include <memory>

namespace tovinka::platform {
class DisplayObjectContainer;
class MovieClip;
}  // namespace tovinka::platform

namespace tovinka::scenes::MainGame::FactoryPop {

// Where the upgrade and exchange popups stand: at the stage centre, with the layer of their own
// presenter on top at the stage's origin, since transition clips are laid out for the stage.
class StageCentre {
public:
    // Places the popup and adds the layer as its topmost child; call once the popup's art is built.
    static void place(platform::DisplayObjectContainer& popup,
                      const std::shared_ptr<platform::MovieClip>& ownLayer);
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
