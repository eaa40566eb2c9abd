#pragma once

#include "scenes/MainGame/SheepCompletePop/SheepCompletePop.h"

namespace tovinka::scenes::MainGame::SheepCompletePop {

// The first ending: 100 kinds caught.
class SheepCompletePop1 : public SheepCompletePop {
public:
    explicit SheepCompletePop1(const common::Services& services);
};

}  // namespace tovinka::scenes::MainGame::SheepCompletePop
