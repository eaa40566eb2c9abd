#pragma once

#include <memory>
#include <vector>

#include "lib/Picture.h"

namespace tovinka::data {

// One frame of one layer of a frame-by-frame animation: a picture and where it stands. An entry
// without a picture leaves its layer blank for that frame.
class AnimationData {
public:
    AnimationData(lib::PicturePtr bitmapData, double x, double y, double scaleX = 1, double scaleY = 1,
                  double rotation = 0, double alpha = 1);

    lib::PicturePtr bitmapData;
    double x;
    double y;
    double scaleX;
    double scaleY;
    double rotation;  // degrees, clockwise on screen
    double alpha;
};

// One entry per displayed frame.
using AnimationFrameList = std::vector<AnimationData>;
using AnimationFrameListPtr = std::shared_ptr<const AnimationFrameList>;
// Frame lists drawn back to front, all starting together; a null slot has no frames.
using AnimationLayerSet = std::vector<AnimationFrameListPtr>;
using AnimationLayerSetPtr = std::shared_ptr<const AnimationLayerSet>;

}  // namespace tovinka::data
