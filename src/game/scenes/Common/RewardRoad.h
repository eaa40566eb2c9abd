#pragma once

#include <string>

namespace tovinka {
class Pro;
namespace system {
class AdManager;
}
}  // namespace tovinka

namespace tovinka::scenes::Common {

// The root's player state, ad facade and effects for popups not yet built with the services their
// scene hands down; a popup that has them uses them instead.
class RewardRoad {
public:
    // The root's player state, or null (logged) when there is none.
    static Pro* pro(const std::string& owner);
    // The root's ad facade, or null (logged) when there is none.
    static system::AdManager* adManager(const std::string& owner);
    static void playSE(const std::string& name);
    // RewardVideo::skipsVideo for the root's player state; without one, whether this is a desktop.
    static bool skipsVideo();
};

}  // namespace tovinka::scenes::Common
