/*
 * Builds the arrow's art, rests it on the first frame and later changes frame only when the label
 * differs.
 */
#include "scenes/MainGame/AttentionIcon.h"

#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::MainGame {

AttentionIcon::AttentionIcon() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    gotoAndStop(1);
    setMouseChildren(false);
}

void AttentionIcon::showFrame(const std::string& frame) {
    if (currentLabel() != frame) gotoAndStop(frame);
}

}  // namespace tovinka::scenes::MainGame
