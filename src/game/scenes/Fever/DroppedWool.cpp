/*
 * Builds a wool effect whose look is a frame of its child mc, with those frames prepared at
 * construction.
 */
#include "scenes/Fever/DroppedWool.h"

#include "scenes/Fever/EveryFrame.h"

namespace tovinka::scenes::Fever {

DroppedWool::DroppedWool() : FeverEffect("Fever_DroppedWool") {
    EveryFrame::make(clipIn(this, "mc").get());
}

void DroppedWool::initialize(const std::string& variety) {
    if (auto mc = clipIn(this, "mc")) mc->gotoAndStop(variety);
}

}  // namespace tovinka::scenes::Fever
