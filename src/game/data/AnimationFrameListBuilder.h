#pragma once

#include <cstdint>

#include "data/AnimationData.h"

namespace tovinka::data {

// Writes a frame list as runs of equal entries, the way the animation tables are read.
class AnimationFrameListBuilder {
public:
    // Appends `count` entries showing the picture at (x, y).
    AnimationFrameListBuilder& add(uint32_t count, const lib::PicturePtr& picture, double x, double y,
                                   double scale = 1, double rotation = 0);
    // Appends `count` empty entries.
    AnimationFrameListBuilder& empty(uint32_t count);
    // The finished list.
    AnimationFrameListPtr build();

private:
    AnimationFrameList list_;
};

}  // namespace tovinka::data
