/*
 * Turns a mix's experience into the kind it yields and the rolls still missing, with no state
 * beyond the master reference and the counter's frames. totalExp feeds resultSheepNo, and both
 * results go into remainingRolls, so all three must be given the same base and limits.
 */
#include "scenes/MixRoom/MixRules.h"

#include <cmath>
#include <string>

#include "data/Master/SheepMaster.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::MixRoom {

using data::Master::SheepMaster;
using platform::Log;

namespace {

// Divisions of thresholds can land a hair above a whole number; that hair is not another roll.
constexpr double ROLL_NOISE = 1e-9;

}  // namespace

uint32_t MixRules::Limits::maxSheepNo() const {
    return expansion ? SheepMaster::MAX_SHEEP_NO_EXPANSION1 : SheepMaster::MAX_SHEEP_NO_DEFAULT;
}

// Rolls add to the base without compounding: base 100 with 3 rolls gives 112.
double MixRules::totalExp(double baseExp, uint32_t rolls) {
    return baseExp + baseExp * ROLL_EXP_RATE * rolls;
}

uint32_t MixRules::resultSheepNo(double total, const Limits& limits) const {
    const uint32_t no = master.sheepNoFromExp(total);
    if (no > SheepMaster::MAX_SHEEP_NO_DEFAULT && !limits.expansion) return SheepMaster::MAX_SHEEP_NO_DEFAULT;
    // Reached with the expansion only, since the line above has already capped the rest.
    if (no == GOD_SHEEP_NO && !limits.godReleased) return GOD_SHEEP_NO - 1;
    return no;
}

int32_t MixRules::remainingRolls(uint32_t resultNo, double baseExp, double total, const Limits& limits) const {
    const uint32_t max = limits.maxSheepNo();
    if (resultNo >= max) return 0;
    // With the top kind locked, the kind below it is the last one reachable.
    if (resultNo == max - 1 && limits.expansion && !limits.godReleased) return 0;
    if (baseExp == 0) return 0;
    const double need = master.mixNeedExp(resultNo + 1);
    // Base 100 at total 100 with a threshold of 112 needs 12 / 4 = 3 rolls. Without ROLL_NOISE, a
    // quotient a hair above 3 would round up to 4.
    const double rolls = std::ceil((need - total) / (baseExp * ROLL_EXP_RATE) - ROLL_NOISE);
    if (!std::isfinite(rolls) || rolls < 1) {
        Log::write("MixRules: the threshold of kind " + std::to_string(resultNo + 1) +
                   " does not rise above the experience " + std::to_string(total) + "; 1 roll shown");
        return 1;
    }
    // Converting a double beyond the int32_t range is undefined, so it is capped first.
    return rolls > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rolls);
}

bool MixRules::RollCounter::step(double speed) {
    if (speed <= ROLL_SPEED) return false;
    // Ten frames above ROLL_SPEED make one roll, even with slow frames between them.
    if (++mixSwipingFrame < ROLL_FRAMES) return false;
    mixSwipingFrame = 0;
    return true;
}

}  // namespace tovinka::scenes::MixRoom
