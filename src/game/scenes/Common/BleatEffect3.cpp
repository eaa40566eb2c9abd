/*
 * Gives setup the third picture list, read through a pointer that must not be null.
 */
#include "scenes/Common/BleatEffect3.h"

#include "data/AnimationDataMaster.h"

namespace tovinka::scenes::Common {

BleatEffect3::BleatEffect3(const data::AnimationDataMaster& animations) {
    const auto& set = animations.bleatEffect3();
    setup(set, 13, set->size());
}

}  // namespace tovinka::scenes::Common
