#pragma once

#include <cstdint>
#include <string>

#include "scenes/Fever/FeverEffect.h"

namespace tovinka::scenes::Fever {

// A puff of wool at the cut sheep; its outer frames are the varieties.
class PoppingWool : public FeverEffect {
public:
    PoppingWool();
    void initialize(const std::string& variety);
};

}  // namespace tovinka::scenes::Fever
