/*
 * Adds the shed and the site board to the shared pasture clip, and turns off taps for the whole
 * front once its children are built.
 */
#include "scenes/MainGame/Field/AreaFront.h"

#include "platform/core/Log.h"
#include "scenes/MainGame/Field/ClipChildPath.h"
#include "scenes/MainGame/Field/ShearingShedsFront.h"

namespace tovinka::scenes::MainGame::Field {

AreaFront::AreaFront(std::string member, const Pro* pro) : AreaClip(std::move(member), pro, "AreaFront") {
    shearingSheds = std::dynamic_pointer_cast<ShearingShedsFront>(getChildByName("shearingSheds"));
    if (!shearingSheds) platform::Log::write(memberName + ": the art has no shed \"shearingSheds\"");
    disableTap(true);
}

void AreaFront::showPlannedSite(const std::string& facilityCode) {
    if (memberName == "FirstAreaFront") return;
    // The facility code is used directly as the frame label of the nested areaName clip. If a step
    // of the path is missing, the helper logs it under memberName and the board is left alone.
    if (auto* board = ClipChildPath::clip(*this, "plannedSite/areaNameBoard/areaName", memberName))
        board->gotoAndStop(facilityCode);
}

data::IFShearingShedsClip* AreaFront::shearingShedsClip() {
    return shearingSheds.get();
}

}  // namespace tovinka::scenes::MainGame::Field
