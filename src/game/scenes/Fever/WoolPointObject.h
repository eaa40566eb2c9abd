#pragma once

#include <cstdint>
#include <string>

#include "scenes/Fever/FeverEffect.h"

namespace tovinka::scenes::Fever {

// The points label over a shorn sheep.
class WoolPointObject : public FeverEffect {
public:
    WoolPointObject();
    void initialize(const std::string& variety, uint32_t point);
};

}  // namespace tovinka::scenes::Fever
