/*
 * Two stateless helpers that look at the current state first, so a repeated call neither moves a
 * part already on its frame nor removes a child that has left its owner.
 */
#include "scenes/MainGame/Field/LandmarkPart.h"

#include "platform/display/MovieClip.h"

namespace tovinka::scenes::MainGame::Field {

void LandmarkPart::showAtGrade(platform::MovieClip& part, uint32_t grade) {
    const int frame = grade <= 1 ? 1 : 2;
    if (part.currentFrame() != frame) part.gotoAndStop(frame);
    part.setVisible(true);
}

void LandmarkPart::remove(platform::DisplayObjectContainer& owner,
                          const std::shared_ptr<platform::DisplayObject>& child) {
    if (child && child->parent() == &owner) owner.removeChild(child.get());
}

}  // namespace tovinka::scenes::MainGame::Field
