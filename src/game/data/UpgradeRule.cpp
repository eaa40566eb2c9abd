/*
 * Decides single-step rises without changing any state; the price is checked before the range, so
 * NoPrice wins when both fail.
 */
#include "data/UpgradeRule.h"

#include <algorithm>
#include <cmath>

namespace tovinka::data {

namespace {

// NaN fails the comparison and infinity fails isfinite; a price of 0 is refused too, not treated
// as free.
bool payable(double cost) { return cost > 0 && std::isfinite(cost); }

}  // namespace

uint32_t UpgradeRule::maxRank(Facility facility) {
    return facility == Facility::Decoration ? DECORATION_MAX_RANK : FACTORY_MAX_RANK;
}

uint32_t UpgradeRule::maxGrade(Facility facility) {
    return facility == Facility::Decoration ? DECORATION_MAX_GRADE : FACTORY_MAX_GRADE;
}

uint32_t UpgradeRule::effectiveGrade(uint32_t savedGrade) { return std::max<uint32_t>(1, savedGrade); }

UpgradeRule::Step UpgradeRule::rankUp(Facility facility, uint32_t rank, double cost) {
    if (!payable(cost)) return {Verdict::NoPrice, rank};
    if (rank == 0 || rank >= maxRank(facility)) return {Verdict::OutOfRange, rank};
    return {Verdict::Allowed, rank + 1};
}

UpgradeRule::Step UpgradeRule::gradeUp(Facility facility, uint32_t rank, uint32_t savedGrade, double cost) {
    // A saved 0 counts as 1, so an allowed rise goes straight to 2.
    const uint32_t grade = effectiveGrade(savedGrade);
    if (!payable(cost)) return {Verdict::NoPrice, grade};
    if (rank == 0 || grade >= maxGrade(facility)) return {Verdict::OutOfRange, grade};
    return {Verdict::Allowed, grade + 1};
}

}  // namespace tovinka::data
