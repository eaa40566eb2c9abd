#pragma once

#include "platform/display/Point.h"

namespace tovinka::scenes::MainGame {

// What the farm screen's edge arrows read of an unlock button on the field.
class IFUnlockButtonLook {
public:
    virtual ~IFUnlockButtonLook() = default;
    // The button's origin on the stage.
    virtual platform::Point stagePosition() const = 0;
    // The button shows its mark (the money covers the price).
    virtual bool showsAttention() const = 0;
};

}  // namespace tovinka::scenes::MainGame
