#pragma once

#include "scenes/Common/EffectSprite.h"

namespace tovinka::data {
class AnimationDataMaster;
}

namespace tovinka::scenes::Common {

// The dust puffs on both sides of a sheep touching down: 13 frames; the right puff is the left one mirrored.
class LandOnEffect : public EffectSprite {
public:
    explicit LandOnEffect(const data::AnimationDataMaster& animations);
};

}  // namespace tovinka::scenes::Common
