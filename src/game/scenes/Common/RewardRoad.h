#pragma once

#include <string>

namespace tovinka {
class Pro;
namespace system {
class AdManager;
}
}  // namespace tovinka

namespace tovinka::scenes::Common {

// What the reward popups share of the root: the player state, the ad facade, effects and the rule
// that grants a video's reward without playing one.
class RewardRoad {
public:
    // The root's player state, or null (logged) when there is none.
    static Pro* pro(const std::string& owner);
    // The root's ad facade, or null (logged) when there is none.
    static system::AdManager* adManager(const std::string& owner);
    static void playSE(const std::string& name);
    // The reward-skip switch is on, or the OS name contains "Windows": a desktop run grants every
    // rewarded offer at once, without a video.
    static bool skipsVideo();
};

}  // namespace tovinka::scenes::Common
