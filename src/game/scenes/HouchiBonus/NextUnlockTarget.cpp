/*
 * Gathers at most one candidate from each of three ordered scans, over capture areas, pastures and
 * workshops, and returns the one with the lowest price. iconFrame then turns the winner's facility
 * number and level into a frame label.
 */
#include "scenes/HouchiBonus/NextUnlockTarget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::HouchiBonus {

using data::Master::Master;

std::optional<NextUnlockTarget> NextUnlockTarget::find(const Pro& pro, const data::Master::PriceMaster& price) {
    std::vector<NextUnlockTarget> candidates;
    auto offer = [&](uint32_t facilityNo, int32_t level, double cost) {
        // Besides marking a missing price, a NaN would break the ordering that min_element relies
        // on.
        if (!std::isfinite(cost)) {
            platform::Log::write("NextUnlockTarget: no price for facility " + std::to_string(facilityNo) +
                                 " level " + std::to_string(level) + "; passed over");
            return;
        }
        candidates.push_back({facilityNo, level, cost});
    };
    const uint32_t lastArea = pro.progress().isFinished(Tutorial::Expansion1) ? CAPTURE_AREA_MAX_EXPANSION1 : CAPTURE_AREA_MAX_DEFAULT;
    for (uint32_t area = 1; area <= lastArea; ++area) {
        if (pro.isUnlockedCaptureArea(area)) continue;
        // The area number goes in as the level of the price lookup, while the candidate itself
        // keeps level 0.
        offer(Master::CAPTURE_AREA, 0, price.unlockPrice(Master::CAPTURE_AREA, static_cast<int32_t>(area)));
        // The scan ends even if the price was missing, so no later area is offered instead.
        break;
    }
    for (uint32_t area = Master::FIRST_AREA; area <= Master::AIRSHIP_AREA; ++area) {
        const int32_t next = pro.currentAreaLevel(area) + 1;
        // Level 0 gives 1 and is offered; level 3 gives 4, so the scan moves on.
        if (next < 1 || next > 3) continue;
        offer(area, next, price.unlockPrice(area, next));
        break;
    }
    for (uint32_t factory = Master::SOCKS_FACTORY; factory <= Master::COAT_FACTORY; ++factory) {
        if (pro.currentFactoryLevel(factory) != 0) continue;
        offer(factory, 1, price.unlockPrice(factory, 1));
        break;
    }
    if (candidates.empty()) return std::nullopt;
    // On equal prices the earlier candidate wins, capture area first.
    return *std::min_element(candidates.begin(), candidates.end(),
                             [](const auto& a, const auto& b) { return a.price < b.price; });
}

std::string NextUnlockTarget::iconFrame() const {
    if (facilityNo == Master::CAPTURE_AREA) return "new_capture_area";
    if (facilityNo >= Master::SOCKS_FACTORY) return "new_factory";
    return level == 1 ? "new_area" : "area_extend";
}

}  // namespace tovinka::scenes::HouchiBonus
