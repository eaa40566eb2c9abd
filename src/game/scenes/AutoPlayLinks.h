#pragma once

#include "data/IFAutoPlayLinks.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data {
class DebugManager;
}
namespace tovinka::data::Master {
class Master;
}
namespace tovinka::system {
class AdManager;
}

namespace tovinka::scenes {

// The game's side of the auto-play simulator: the capsule popup's draw, the missions list's rows and
// receive rule, the capture scene's experience rule and the ad facade's reset. The services outlive
// the links; the root makes new links for each debug manager it makes.
class AutoPlayLinks : public data::IFAutoPlayLinks {
public:
    AutoPlayLinks(Pro& pro, const data::Master::Master& master, system::AdManager& ads,
                  data::DebugManager& debug)
        : pro(pro), master(master), ads(ads), debug(debug) {}

    void drawCapsule(bool isGold) override;
    std::vector<MissionClaim> receivableMissions() override;
    double adjustCaptureExp(double exp, std::string_view toolName) override;
    void resetAds() override;

private:
    Pro& pro;
    const data::Master::Master& master;
    system::AdManager& ads;
    data::DebugManager& debug;
};

}  // namespace tovinka::scenes
