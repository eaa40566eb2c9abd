#pragma once

#include "scenes/Common/EffectSprite.h"

namespace tovinka::data {
class AnimationDataMaster;
}

namespace tovinka::scenes::Common {

// The burst of stars and rising lines when a sheep's wool grows back: 22 frames of ten layers.
class GrowEffect : public EffectSprite {
public:
    explicit GrowEffect(const data::AnimationDataMaster& animations);
};

}  // namespace tovinka::scenes::Common
