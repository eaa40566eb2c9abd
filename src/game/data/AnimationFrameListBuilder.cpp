/*
 * Collects entries in order, each call adding to the end, until build hands them over as a shared
 * constant list.
 */
#include "data/AnimationFrameListBuilder.h"

#include <utility>

namespace tovinka::data {

AnimationFrameListBuilder& AnimationFrameListBuilder::add(uint32_t count, const lib::PicturePtr& picture,
                                                          double x, double y, double scale, double rotation) {
    for (uint32_t i = 0; i < count; ++i) list_.emplace_back(picture, x, y, scale, scale, rotation);
    return *this;
}

AnimationFrameListBuilder& AnimationFrameListBuilder::empty(uint32_t count) {
    return add(count, nullptr, 0, 0);
}

AnimationFrameListPtr AnimationFrameListBuilder::build() {
    // The entries are moved out, not copied, so a builder is meant for one list.
    return std::make_shared<const AnimationFrameList>(std::move(list_));
}

}  // namespace tovinka::data
