/*
 * Compares the player's money with unlock prices and reports the first thing it covers, trying
 * sheep areas, then capture areas, then workshops. Nothing is stored or changed, so the answer
 * holds only for the state passed in.
 */
#include "scenes/MainGame/FarmHints.h"

#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"

namespace tovinka::scenes::MainGame {

using data::Master::Master;

uint32_t FarmHints::captureAreaLimit(const Pro& pro) {
    return pro.progress().isFinished(Tutorial::Expansion1) ? 21 : 16;
}

bool FarmHints::canUnlockCaptureArea(const Pro& pro, const data::Master::PriceMaster& prices) {
    for (uint32_t area = 1; area <= captureAreaLimit(pro); ++area) {
        if (pro.isUnlockedCaptureArea(area)) continue;
        // Money equal to the price is enough.
        if (prices.unlockPrice(Master::CAPTURE_AREA, static_cast<int32_t>(area)) <= pro.money()) return true;
    }
    return false;
}

std::string FarmHints::informationMessage(const Pro& pro, const data::Master::PriceMaster& prices) {
    for (uint32_t area : Master::SHEEP_AREAS) {
        const int32_t next = pro.currentAreaLevel(area) + 1;
        // An area at level 4 gives 5 and is passed over; level 0 gives 1, a new pasture, and level
        // 2 gives 3, an expansion.
        if (next < 1 || next > 4) continue;
        if (pro.money() >= prices.unlockPrice(area, next)) return next == 1 ? NEW_PASTURE : EXPAND;
    }
    if (canUnlockCaptureArea(pro, prices)) return NEW_CAPTURE_AREA;
    for (uint32_t factory = Master::SOCKS_FACTORY; factory <= Master::COAT_FACTORY; ++factory) {
        if (pro.currentFactoryLevel(factory) >= 1) continue;
        if (pro.money() >= prices.unlockPrice(factory, 1)) return NEW_WORKSHOP;
    }
    return "";
}

}  // namespace tovinka::scenes::MainGame
