#pragma once

#include <memory>
#include <string>

#include "scenes/MainGame/Field/AreaClip.h"

namespace tovinka::scenes::MainGame::Field {

class ShearingShedsFront;

// A pasture's front clip (FirstAreaFront … AirshipAreaFront): drawn over the animals, it holds the
// shed, the front parts of the vehicles and, for pastures 2 to 5, the board of the site not yet opened.
// Neither it nor anything in it takes taps.
class AreaFront : public AreaClip {
public:
    // A member by its symbol name.
    AreaFront(std::string memberName, const Pro* pro);

    // The board `plannedSite.areaNameBoard.areaName` goes to the frame labelled with the code.
    void showPlannedSite(const std::string& facilityCode) override;
    data::IFShearingShedsClip* shearingShedsClip() override;

    std::shared_ptr<ShearingShedsFront> shearingSheds;
};

}  // namespace tovinka::scenes::MainGame::Field
