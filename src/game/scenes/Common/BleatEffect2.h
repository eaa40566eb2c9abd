#pragma once

#include "scenes/Common/EffectSprite.h"

namespace tovinka::data {
class AnimationDataMaster;
}

namespace tovinka::scenes::Common {

// The bleat mark of kind 2 over a tapped sheep: 13 frames, the last one empty.
class BleatEffect2 : public EffectSprite {
public:
    explicit BleatEffect2(const data::AnimationDataMaster& animations);
};

}  // namespace tovinka::scenes::Common
