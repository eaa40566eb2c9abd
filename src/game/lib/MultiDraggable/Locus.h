#pragma once

#include <cstdint>

namespace tovinka::lib::MultiDraggable {

// One recorded move of a finger, waiting to be applied by the camera's frame step.
struct Locus {
    double x = 0;               // stage position
    double y = 0;               // stage position
    int32_t touchPointID = 0;   // the finger's index in the camera's down queue (0 or 1), not its platform id
};

}  // namespace tovinka::lib::MultiDraggable
