#pragma once

#include "data/IFAutoPlayLinks.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data::Master {
class Master;
}
namespace tovinka::system {
class AdManager;
}

namespace tovinka::scenes {

// The game's side of the auto-play simulator: the capsule popup's draw, the missions list's rows and
// receive rule, the capture scene's experience rule and the ad facade's reset. The three services
// outlive the links.
class AutoPlayLinks : public data::IFAutoPlayLinks {
public:
    AutoPlayLinks(const Pro& pro, const data::Master::Master& master, system::AdManager& ads)
        : pro(pro), master(master), ads(ads) {}

    void drawCapsule(bool isGold) override;
    std::vector<MissionClaim> receivableMissions() override;
    double adjustCaptureExp(double exp, std::string_view toolName) override;
    void resetAds() override;

private:
    const Pro& pro;
    const data::Master::Master& master;
    system::AdManager& ads;
};

}  // namespace tovinka::scenes
