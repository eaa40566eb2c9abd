#pragma once

#include "data/IFAutoPlayLinks.h"

namespace tovinka {
class Main;
}

namespace tovinka::scenes {

// The game's side of the auto-play simulator: the capsule popup's draw, the missions list's rows and
// receive rule, the capture scene's experience rule and the ad facade's reset, all through the root.
class AutoPlayLinks : public data::IFAutoPlayLinks {
public:
    explicit AutoPlayLinks(Main& main) : main(main) {}

    void drawCapsule(bool isGold) override;
    std::vector<MissionClaim> receivableMissions() override;
    double adjustCaptureExp(double exp, std::string_view toolName) override;
    void resetAds() override;

private:
    Main& main;
};

}  // namespace tovinka::scenes
