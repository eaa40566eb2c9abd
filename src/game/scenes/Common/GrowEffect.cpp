/*
 * Sets up a 22-frame effect with one bitmap per layer of the shared set.
 */
#include "scenes/Common/GrowEffect.h"

#include "data/AnimationDataMaster.h"

namespace tovinka::scenes::Common {

GrowEffect::GrowEffect(const data::AnimationDataMaster& animations) {
    const auto& set = animations.growEffect();
    setup(set, 22, set->size());
}

}  // namespace tovinka::scenes::Common
