/*
 * Decides from numbers alone; both kinds are inclusive ranges, so a facility numbered between the
 * ends belongs to that kind.
 */
#include "data/UnlockRule.h"

#include "data/Master/Master.h"

namespace tovinka::data {

using Facilities = Master::Master;

bool UnlockRule::isWorkshop(uint32_t facilityNo) {
    return facilityNo >= Facilities::SOCKS_FACTORY && facilityNo <= Facilities::COAT_FACTORY;
}

bool UnlockRule::isPasture(uint32_t facilityNo) {
    return facilityNo >= Facilities::FIRST_AREA && facilityNo <= Facilities::AIRSHIP_AREA;
}

bool UnlockRule::isNextLevel(uint32_t facilityNo, uint32_t level, uint32_t currentLevel, uint32_t maxLevel) {
    if (isWorkshop(facilityNo)) return level == 1 && currentLevel == 0;
    // From level 2 only 3 passes; level >= 1 also refuses the 0 that a wrapped currentLevel + 1
    // would match.
    if (isPasture(facilityNo)) return level >= 1 && level <= maxLevel && level == currentLevel + 1;
    return false;
}

}  // namespace tovinka::data
