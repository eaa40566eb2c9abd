#pragma once

#include "scenes/MainGame/Field/FieldRewardButton.h"

namespace tovinka::scenes::MainGame::Field {

// The rewarded-video offer of money on the map, built like the stone offer with a longer open loop.
class GoldenSheepButton : public FieldRewardButton {
public:
    GoldenSheepButton() : FieldRewardButton("GoldenSheepButton") {}
};

}  // namespace tovinka::scenes::MainGame::Field
