#include "scenes/Fever/DroppedWool.h"

namespace tovinka::scenes::Fever {

DroppedWool::DroppedWool() : FeverEffect("Fever_DroppedWool") {}

void DroppedWool::initialize(const std::string& variety) {
    if (auto mc = clipIn(this, "mc")) mc->gotoAndStop(variety);
}

}  // namespace tovinka::scenes::Fever
