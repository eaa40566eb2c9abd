#pragma once

#include <array>
#include <cstdint>

#include "data/FieldFacility.h"
#include "data/FieldMapData.h"

namespace tovinka::data {

class IFShearingShedsClip;
class Map;

// The shearing shed of one pasture. The pasture's tile hooks do the shearing: a sheep is shorn on the
// entry tile, walks hidden over the shed's road and comes out on the exit tile while its wool is put
// on the output tile. The shed keeps the three tiles, who is inside and the bleat of its front clip.
class ShearingSheds : public FieldFacility {
public:
    ShearingSheds(FieldManager& manager, uint32_t facilityNo);

    // Takes [entry, exit, wool output] from the pasture's table.
    void initialize(const std::array<FieldMapData::Point, 3>& mapData);
    void setClips(IFShearingShedsClip* front);
    void removeClips();
    // A bleat on the front clip; nothing without views.
    void showBleat();
    void playLoop() {}
    void dispose() override;

    IFShearingShedsClip* mcFront = nullptr;
    Map* entryPoint = nullptr;
    Map* exitPoint = nullptr;
    Map* woolOutputPoint = nullptr;
    bool hasClip = false;
};

}  // namespace tovinka::data
