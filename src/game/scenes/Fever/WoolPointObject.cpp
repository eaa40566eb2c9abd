/*
 * Sets the label's look by stopping two nested clips, one at the variety's frame and one at the
 * number's.
 */
#include "scenes/Fever/WoolPointObject.h"

#include "scenes/Fever/EveryFrame.h"

namespace tovinka::scenes::Fever {

WoolPointObject::WoolPointObject() : FeverEffect("Fever_WoolPointObject") {
    auto mc = clipIn(this, "mc");
    EveryFrame::make(clipIn(mc.get(), "back").get());
    EveryFrame::make(clipIn(mc.get(), "point").get());
}

void WoolPointObject::initialize(const std::string& variety, uint32_t point) {
    auto mc = clipIn(this, "mc");
    if (auto back = clipIn(mc.get(), "back")) back->gotoAndStop(variety);
    // Frames count from 1, so 0 points is frame 1 and 5 points is frame 6.
    if (auto label = clipIn(mc.get(), "point")) label->gotoAndStop(static_cast<int>(point) + 1);
}

}  // namespace tovinka::scenes::Fever
