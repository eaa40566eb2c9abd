/*
 * Decides whether a press can reach the game and logs the reason when it cannot; the share sheet
 * is checked before the stage bounds, so it is the reason logged when both apply.
 */
#include "platform/runner/PointerGate.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/desktop/ShareSheet.h"
#include "platform/display/Stage.h"

namespace tovinka::platform {

bool PointerGate::reachesGame(const Stage& stage, double x, double y) {
    // Truncated for the log only; the bounds test uses the full coordinates.
    const std::string where = std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    if (ShareSheet::instance().isOpen()) {
        Log::write("[Input] the share sheet covers the screen: the press at " + where + " reaches nothing");
        return false;
    }
    if (!stage.extent().contains(x, y)) {
        Log::write("[Input] the press at " + where + " is outside the stage and reaches nothing");
        return false;
    }
    return true;
}

}  // namespace tovinka::platform
