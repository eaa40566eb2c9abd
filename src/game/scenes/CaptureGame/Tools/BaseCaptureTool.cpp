/*
 * Gives the capture tools their common base: it builds the art, looks up the shared parts, hides
 * the two area clips, and handles cancelling and teardown. A part missing from the art is logged
 * and stays null.
 */
#include "scenes/CaptureGame/Tools/BaseCaptureTool.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::CaptureGame::Tools {

BaseCaptureTool::BaseCaptureTool(const Common::SheepLinks& sheepLinks, const std::string& symbol)
    : links(sheepLinks) {
    setName(symbol);
    platform::ArtLibrary::instance().buildInto(*this, symbol);
    disableTap();
    shade = part("shade");
    cancelEffect = part("cancelEffect");
    captureAreaMc = part("captureAreaMc");
    missAreaMc = part("missAreaMc");
    hideObject(captureAreaMc.get());
    hideObject(missAreaMc.get());
}

std::shared_ptr<platform::MovieClip> BaseCaptureTool::part(const std::string& child) const {
    auto clip = getChildAs<platform::MovieClip>(child);
    if (!clip) platform::Log::write(name() + ": no child \"" + child + "\"");
    return clip;
}

// Without a shade the tool's own origin stands in for the landing point.
platform::Point BaseCaptureTool::shadeCenterGlobalPoint() const {
    return shade ? shade->localToGlobal({0, 0}) : localToGlobal({0, 0});
}

void BaseCaptureTool::cancel() {
    // hide() is the concrete tool's; the net's hides just body and shade, which leaves the cancel
    // effect free to show.
    hide();
    if (cancelEffect) cancelEffect->gotoAndPlay("show");
}

void BaseCaptureTool::dispose() {
    // Emptying the callbacks releases whatever they captured.
    downedCallback = nullptr;
    sheepEscapedCallback = nullptr;
    hiddenCallback = nullptr;
    capturedSheepList_.clear();
    escapeSheepList_.clear();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame::Tools
