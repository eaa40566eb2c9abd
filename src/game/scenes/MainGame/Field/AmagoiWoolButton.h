#pragma once

#include "scenes/MainGame/Field/FieldRewardButton.h"

namespace tovinka::scenes::MainGame::Field {

// The rewarded-video offer of rainbow stones on the map: open while its charge is ready, closed with
// a countdown while it recharges.
class AmagoiWoolButton : public FieldRewardButton {
public:
    AmagoiWoolButton() : FieldRewardButton("AmagoiWoolButton") {}
};

}  // namespace tovinka::scenes::MainGame::Field
