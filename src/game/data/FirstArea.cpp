/*
 * Gives the base Area the numbers of the first pasture, its shed and its wool factory, and passes
 * decoration updates to whichever of its two clips is set.
 */
#include "data/FirstArea.h"

#include "data/IFAreaClip.h"
#include "data/Master/Master.h"

namespace tovinka::data {

FirstArea::FirstArea(FieldManager& manager)
    : Area(manager, Master::Master::FIRST_AREA, Master::Master::SHEARING_SHEDS_FIRST,
           Master::Master::WOOL_FACTORY_FIRST) {}

void FirstArea::updateDeco() {
    if (mcFront) mcFront->updateDeco();
    if (mcBack) mcBack->updateDeco();
}

}  // namespace tovinka::data
