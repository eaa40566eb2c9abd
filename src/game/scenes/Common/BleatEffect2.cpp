/*
 * Passes its own picture list to setup; the list must not be null when built.
 */
#include "scenes/Common/BleatEffect2.h"

#include "data/AnimationDataMaster.h"

namespace tovinka::scenes::Common {

BleatEffect2::BleatEffect2(const data::AnimationDataMaster& animations) {
    const auto& set = animations.bleatEffect2();
    setup(set, 13, set->size());
}

}  // namespace tovinka::scenes::Common
