/*
 * Matches the reward code by exact, case-sensitive comparison and raises one stock of the player's
 * Pro.
 */
#include "data/MissionReward.h"

#include <cstdint>

#include "Pro.h"

namespace tovinka::data {

bool MissionReward::grant(Pro& pro, const std::string& rewardType, double amount) {
    if (rewardType == "money") {
        pro.addMoney(amount);
    } else if (rewardType == "toami") {
        // The cast drops the fraction, so 2.9 adds 2; money and rainbow stones take the amount
        // uncast.
        pro.addToamiStock(static_cast<int64_t>(amount));
    } else if (rewardType == "rainbow_stone") {
        pro.addRainbowStone(amount);
    } else if (rewardType == "gacha_ticket") {
        pro.addGachaTicket(static_cast<int64_t>(amount));
    } else {
        return false;
    }
    return true;
}

}  // namespace tovinka::data
