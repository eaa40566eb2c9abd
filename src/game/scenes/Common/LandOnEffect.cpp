/*
 * Fills the two mirrored puffs from the animation data; setup comes first because the flip indexes
 * bitmaps.
 */
#include "scenes/Common/LandOnEffect.h"

#include "data/AnimationDataMaster.h"

namespace tovinka::scenes::Common {

LandOnEffect::LandOnEffect(const data::AnimationDataMaster& animations) {
    setup(animations.landOnEffect(), 13, 2);
    bitmaps[1]->setScaleX(-1);
}

}  // namespace tovinka::scenes::Common
