#pragma once

#include <cstdint>
#include <string>

#include "scenes/Fever/FeverEffect.h"

namespace tovinka::scenes::Fever {

// A tuft of wool that falls to the ground.
class DroppedWool : public FeverEffect {
public:
    DroppedWool();
    void initialize(const std::string& variety);
};

}  // namespace tovinka::scenes::Fever
