/*
 * Finds the wool factory and the extent marker among the children that the AreaClip constructor
 * has just built, and logs whichever is missing. The marker is hidden and closed to taps, but
 * stays reachable through viewingArea.
 */
#include "scenes/MainGame/Field/AreaBack.h"

#include "platform/core/Log.h"
#include "scenes/MainGame/Field/TapSwitch.h"
#include "scenes/MainGame/Field/WoolFactoryBack.h"

namespace tovinka::scenes::MainGame::Field {

// member is moved into the base here, so the body must read memberName instead.
AreaBack::AreaBack(std::string member, const Pro* pro) : AreaClip(std::move(member), pro, "AreaBack") {
    woolFactory = std::dynamic_pointer_cast<WoolFactoryBack>(getChildByName("woolFactory"));
    if (!woolFactory) platform::Log::write(memberName + ": the art has no wool factory \"woolFactory\"");
    viewingArea = getChildByName("viewingArea");
    if (viewingArea) {
        hideObject(viewingArea.get());
        TapSwitch::off(viewingArea.get());
    } else {
        platform::Log::write(memberName + ": the art has no \"viewingArea\"");
    }
    if (memberName == "FirstAreaBack") {
        TapSwitch::off(getChildByName("signboard").get());
    }
}

data::IFWoolFactoryClip* AreaBack::woolFactoryClip() {
    return woolFactory.get();
}

}  // namespace tovinka::scenes::MainGame::Field
