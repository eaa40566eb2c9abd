/*
 * Hands setup this kind's picture list, which must exist, since its size is read here.
 */
#include "scenes/Common/BleatEffect1.h"

#include "data/AnimationDataMaster.h"

namespace tovinka::scenes::Common {

BleatEffect1::BleatEffect1(const data::AnimationDataMaster& animations) {
    const auto& set = animations.bleatEffect1();
    setup(set, 13, set->size());
}

}  // namespace tovinka::scenes::Common
