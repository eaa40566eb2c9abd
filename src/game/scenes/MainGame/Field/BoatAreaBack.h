#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "scenes/MainGame/Field/AreaBack.h"

namespace tovinka::scenes::MainGame::Field {

// The boat pasture's back clip: the hidden `dummyBoat` marks the depth at which the pasture inserts its
// boats; the clip's own frame scripts set the river and its shadows for each level.
class BoatAreaBack : public AreaBack {
public:
    explicit BoatAreaBack(const Pro* pro);

    // The boats' layer, directly beneath `dummyBoat` (on top without it): each boat goes in at its
    // bottom, beneath the ones before it.
    platform::DisplayObjectContainer* vehicleLayer() override { return boats.get(); }

    // The child index of `dummyBoat`, taken once when the clip is built (-1 when the art lacks it).
    int32_t boatLayerIndex = -1;

private:
    std::shared_ptr<platform::Sprite> boats = std::make_shared<platform::Sprite>();
};

}  // namespace tovinka::scenes::MainGame::Field
