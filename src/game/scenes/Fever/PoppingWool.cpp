/*
 * Stops the outer clip on the variety's frame while "mc" plays inside.
 */
#include "scenes/Fever/PoppingWool.h"

namespace tovinka::scenes::Fever {

PoppingWool::PoppingWool() : FeverEffect("Fever_PoppingWool", "mc") {}

void PoppingWool::initialize(const std::string& variety) {
    gotoAndStop(variety);
}

}  // namespace tovinka::scenes::Fever
