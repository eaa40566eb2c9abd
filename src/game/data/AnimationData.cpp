/*
 * Stores one animation frame's picture and placement; the picture pointer is moved in, which saves
 * a reference count change.
 */
#include "data/AnimationData.h"

#include <utility>

namespace tovinka::data {

AnimationData::AnimationData(lib::PicturePtr bitmapData, double x, double y, double scaleX, double scaleY,
                             double rotation, double alpha)
    : bitmapData(std::move(bitmapData)),
      x(x),
      y(y),
      scaleX(scaleX),
      scaleY(scaleY),
      rotation(rotation),
      alpha(alpha) {}

}  // namespace tovinka::data
