#pragma once

#include <string>

namespace tovinka {
class Pro;
}

namespace tovinka::data {

// What a mission's reward grants, by its code; the missions popup and the auto-play simulator share it.
class MissionReward {
public:
    // "money", "toami", "rainbow_stone", "gacha_ticket", each capped as its stock is; false, granting
    // nothing, for any other code.
    static bool grant(Pro& pro, const std::string& rewardType, double amount);
};

}  // namespace tovinka::data
