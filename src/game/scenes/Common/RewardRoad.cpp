/*
 * Looks each service up in the Main singleton at the moment of the call and keeps no pointer
 * between calls. A missing Main and a missing service are treated alike: the pointer lookups log
 * under the caller's name and give null, while a sound effect is dropped silently. The returned
 * pointers are borrowed, since Main's smart pointers keep ownership.
 */
#include "scenes/Common/RewardRoad.h"

#include "Main.h"
#include "Pro.h"
#include "lib/SoundMaster.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace tovinka::scenes::Common {

Pro* RewardRoad::pro(const std::string& owner) {
    Main* main = Main::getInstance();
    if (main && main->pro) return main->pro.get();
    platform::Log::write(owner + ": no player state");
    return nullptr;
}

system::AdManager* RewardRoad::adManager(const std::string& owner) {
    Main* main = Main::getInstance();
    if (main && main->adManager) return main->adManager.get();
    platform::Log::write(owner + ": no ad facade");
    return nullptr;
}

void RewardRoad::playSE(const std::string& name) {
    Main* main = Main::getInstance();
    if (main && main->soundMaster) main->soundMaster->playSE(name);
}

bool RewardRoad::skipsVideo() {
    Main* main = Main::getInstance();
    const bool skipSwitch = main && main->pro && main->pro->developer().debugRewardSkip();
    // A desktop has no video network: every offer grants at once.
    return skipSwitch || platform::Device::instance().isDesktop();
}

}  // namespace tovinka::scenes::Common
