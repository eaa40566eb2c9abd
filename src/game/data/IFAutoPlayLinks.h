#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovinka::data {

// What the auto-play simulator needs of the game above the model: the capsule draw, the missions
// list's rule, the capture scene's experience rule and the ad facade's counters.
class IFAutoPlayLinks {
public:
    // A mission row whose receive button is live.
    struct MissionClaim {
        std::string achievementType;
        int32_t no = 0;
        std::string rewardType;
        double rewardNum = 0;
    };

    virtual ~IFAutoPlayLinks() = default;
    // Draws one capsule of that machine and grants it; the pull itself is the caller's to spend.
    virtual void drawCapsule(bool isGold) = 0;
    // The rows the missions list would show now with a live receive button, in list order.
    virtual std::vector<MissionClaim> receivableMissions() = 0;
    // The experience a caught sheep gives for a tool ("ami", "toami").
    virtual double adjustCaptureExp(double exp, std::string_view toolName) = 0;
    // Restarts the ad facade's own-promotion count and rectangle-ad condition.
    virtual void resetAds() = 0;
};

}  // namespace tovinka::data
