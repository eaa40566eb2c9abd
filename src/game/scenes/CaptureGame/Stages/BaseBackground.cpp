/*
 * Builds an area background from a named art symbol and keeps the marker and edge scenery found in
 * it, which the getters hand out.
 */
#include "scenes/CaptureGame/Stages/BaseBackground.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::CaptureGame::Stages {

void BaseBackground::bindArt(const std::string& symbol, bool withFrontObjects) {
    setName(symbol);
    platform::ArtLibrary::instance().buildInto(*this, symbol);
    disableTap();
    _sheepLayerDummy = placed("_sheepLayerDummy");
    // Returning here leaves both front handles null, so art without edge scenery doesn't log two
    // missing children.
    if (!withFrontObjects) return;
    _frontObjLeft = placed("_frontObjLeft");
    _frontObjRight = placed("_frontObjRight");
}

std::shared_ptr<platform::MovieClip> BaseBackground::placed(const std::string& child) const {
    auto clip = getChildAs<platform::MovieClip>(child);
    if (!clip) platform::Log::write(name() + ": no child \"" + child + "\"");
    return clip;
}

void BaseBackground::dispose() {
    _sheepLayerDummy.reset();
    _frontObjLeft.reset();
    _frontObjRight.reset();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame::Stages
