#pragma once

#include "platform/display/Sprite.h"

namespace tovinka::scenes::Common::SheepListPop {

// A transparent 100 x 25 block that keeps a scrolled list's margin above and below its rows.
class Spacer : public platform::Sprite {
public:
    static constexpr double WIDTH = 100;
    static constexpr double HEIGHT = 25;

    Spacer();
};

}  // namespace tovinka::scenes::Common::SheepListPop
