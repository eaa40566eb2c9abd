#pragma once

#include <cstdint>

namespace tovinka::data {

// Which level a facility may be unlocked to next: a workshop only from not built to level 1, a
// pasture one level above its current one up to its highest. Anything else is never unlocked.
class UnlockRule {
public:
    static bool isWorkshop(uint32_t facilityNo);
    static bool isPasture(uint32_t facilityNo);
    // currentLevel: the facility's level in the player state (0 when not built); maxLevel: the
    // highest level the master data gives it.
    static bool isNextLevel(uint32_t facilityNo, uint32_t level, uint32_t currentLevel, uint32_t maxLevel);
};

}  // namespace tovinka::data
