/*
 * Looks up the shed's three tiles through the manager and passes bleats to an optional front clip.
 */
#include "data/ShearingSheds.h"

#include "data/FieldManager.h"
#include "data/IFShearingShedsClip.h"

namespace tovinka::data {

ShearingSheds::ShearingSheds(FieldManager& manager, uint32_t facilityNo) : FieldFacility(facilityNo) {
    this->manager = &manager;
}

// Each point holds the row, then the column. The manager is needed here, so this cannot run after
// dispose.
void ShearingSheds::initialize(const std::array<FieldMapData::Point, 3>& mapData) {
    entryPoint = manager->getMapFrom(mapData[0][0], mapData[0][1]);
    exitPoint = manager->getMapFrom(mapData[1][0], mapData[1][1]);
    woolOutputPoint = manager->getMapFrom(mapData[2][0], mapData[2][1]);
}

void ShearingSheds::setClips(IFShearingShedsClip* front) {
    hasClip = true;
    mcFront = front;
}

void ShearingSheds::removeClips() {
    hasClip = false;
    mcFront = nullptr;
}

void ShearingSheds::showBleat() {
    // setClips raises hasClip even for a null front, hence both tests.
    if (hasClip && mcFront) mcFront->showBleat();
}

void ShearingSheds::dispose() {
    manager = nullptr;
    FieldFacility::dispose();
}

}  // namespace tovinka::data
