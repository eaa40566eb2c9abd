/*
 * Builds a frame label from a landmark's code and a suffix, then moves an icon there only if the
 * clip has that label.
 */
#include "scenes/Gacha/DecorationIcon.h"

#include <algorithm>

#include "data/Master/DecorationMaster.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

namespace tovinka::scenes::Gacha {

std::string DecorationIcon::frameOf(const data::Master::DecorationMaster& decorations, uint32_t decoNo,
                                    const std::string& suffix, const std::string& owner) {
    const std::string& code = decorations.code(decoNo);
    // Tested before joining, since an empty code with "_1" would give "_1" and no longer look
    // missing.
    if (code.empty()) {
        platform::Log::write(owner + ": landmark " + std::to_string(decoNo) + " has no code");
        return {};
    }
    return code + suffix;
}

void DecorationIcon::show(const data::Master::DecorationMaster& decorations, platform::MovieClip* icon,
                          uint32_t decoNo, const std::string& suffix, const std::string& owner) {
    if (!icon) return;
    const std::string frame = frameOf(decorations, decoNo, suffix, owner);
    const auto& labels = icon->labels();
    const bool found = !frame.empty() && std::any_of(labels.begin(), labels.end(),
                                                     [&](const auto& label) { return label.name == frame; });
    // Hiding also covers a reused icon, which would otherwise keep showing the previous landmark's
    // picture.
    icon->setVisible(found);
    if (found) {
        icon->gotoAndStop(frame);
    } else if (!frame.empty()) {
        // An empty frame was already logged by frameOf, so this reports only a label the clip
        // lacks.
        platform::Log::write(owner + ": no picture frame " + frame + "; the icon stays empty");
    }
}

}  // namespace tovinka::scenes::Gacha
