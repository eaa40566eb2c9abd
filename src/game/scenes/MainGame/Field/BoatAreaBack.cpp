/*
 * Places an empty sprite for the boats just under the hidden marker clip, or on top of the other
 * children when the marker is missing.
 */
#include "scenes/MainGame/Field/BoatAreaBack.h"

#include "platform/core/Log.h"
#include "scenes/MainGame/Field/TapSwitch.h"

namespace tovinka::scenes::MainGame::Field {

BoatAreaBack::BoatAreaBack(const Pro* pro) : AreaBack("BoatAreaBack", pro) {
    boats->setName("boats");
    auto dummyBoat = getChildByName("dummyBoat");
    if (!dummyBoat) {
        platform::Log::write("BoatAreaBack: the art has no \"dummyBoat\"; boats go on top");
        addChild(boats);
        return;
    }
    dummyBoat->setVisible(false);
    TapSwitch::off(dummyBoat.get());
    // Inserting here pushes dummyBoat up by one, and the index is read afterwards: with dummyBoat
    // at 5, boats takes 5 and boatLayerIndex becomes 6.
    addChildAt(boats, getChildIndex(dummyBoat.get()));
    boatLayerIndex = getChildIndex(dummyBoat.get());
    platform::Log::write("BoatAreaBack.boatLayerIndex: " + std::to_string(boatLayerIndex));
}

}  // namespace tovinka::scenes::MainGame::Field
