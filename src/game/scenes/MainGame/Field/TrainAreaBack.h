#pragma once

#include <memory>

#include "scenes/MainGame/Field/AreaBack.h"

namespace tovinka::scenes::MainGame::Field {

class TractorAndField;

// The train pasture's back clip: besides its landmark parts it runs the tractor field of its landmark,
// and the pasture puts its trains on top of its children.
class TrainAreaBack : public AreaBack {
public:
    explicit TrainAreaBack(const Pro* pro);

    // One step of the tractor while it is shown; a hidden tractor does not advance.
    void playLoop() override;
    // The trains and the electric wool train go on top of the clip's children.
    platform::DisplayObjectContainer* vehicleLayer() override { return this; }

    std::shared_ptr<TractorAndField> tractorAndField;
};

}  // namespace tovinka::scenes::MainGame::Field
