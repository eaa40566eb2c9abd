/*
 * Shows a spice that orbits until isJoined is set, then only waits for its pop to end. popping
 * starts the inner clip, and playLoop watches for that clip's "finished" label to report through
 * the callback.
 */
#include "scenes/MixRoom/SpiceObject.h"

#include <algorithm>

#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::MixRoom {

SpiceObject::SpiceObject() {
    platform::ArtLibrary::instance().buildInto(*this, "MixRoom_SpiceObject");
    mc = getChildAs<platform::MovieClip>("mc");
    setMouseEnabled(false);
}

void SpiceObject::setType(int type) {
    gotoAndStop(std::clamp(type, 1, TYPES));
}

void SpiceObject::playLoop(double acceleration) {
    if (!isJoined) MovingObject::playLoop(acceleration);
    if (reported || !mc || mc->currentLabel() != "finished") return;
    // Set before the callback, so the label, which may last several frames, gives one report.
    reported = true;
    if (popFinishedCallback) popFinishedCallback(*this);
}

void SpiceObject::popping() {
    if (mc) mc->gotoAndPlay("start");
}

void SpiceObject::dispose() {
    popFinishedCallback = nullptr;
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MixRoom
