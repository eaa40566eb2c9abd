#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovinka {
class Pro;
namespace data::Master {
class PriceMaster;
}
}  // namespace tovinka

namespace tovinka::scenes::HouchiBonus {

// The cheapest next unlock the idle bonus can hint at: the first locked capture area, the first
// pasture with a level left to buy, or the first workshop not yet built.
struct NextUnlockTarget {
    // The capture areas on offer before and after the expansion.
    static constexpr uint32_t CAPTURE_AREA_MAX_DEFAULT = 16;
    static constexpr uint32_t CAPTURE_AREA_MAX_EXPANSION1 = 21;

    uint32_t facilityNo = 0;
    int32_t level = 0;
    double price = 0;

    // The cheapest candidate of the player state, or none. A candidate whose price is missing from
    // the master is logged and passed over.
    static std::optional<NextUnlockTarget> find(const Pro& pro, const data::Master::PriceMaster& price);
    // The frame of the board's target icon.
    std::string iconFrame() const;
};

}  // namespace tovinka::scenes::HouchiBonus
