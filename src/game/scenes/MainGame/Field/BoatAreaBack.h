#pragma once

#include <cstdint>
#include <memory>

#include "scenes/MainGame/Field/AreaBack.h"

namespace tovinka::scenes::MainGame::Field {

// The boat pasture's back clip: the hidden `dummyBoat` marks the depth at which the pasture inserts its
// boats; the clip's own frame scripts set the river and its shadows for each level.
class BoatAreaBack : public AreaBack {
public:
    explicit BoatAreaBack(const Pro* pro);

    // The child index of `dummyBoat`, taken once when the clip is built (-1 when the art lacks it).
    int32_t boatLayerIndex = -1;
};

}  // namespace tovinka::scenes::MainGame::Field
