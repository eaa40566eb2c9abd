#pragma once

#include <cstdint>
#include <string>

namespace tovinka::platform {
class MovieClip;
}
namespace tovinka::data::Master {
class DecorationMaster;
}

namespace tovinka::scenes::Gacha {

// The landmark picture clips: one frame per landmark code, with "_1" and "_2" for its two grades.
class DecorationIcon {
public:
    // The picture's frame for the landmark and suffix (empty, "_1" or "_2"), or empty (logged under
    // owner) when the master data has no code for it.
    static std::string frameOf(const data::Master::DecorationMaster& decorations, uint32_t decoNo,
                               const std::string& suffix, const std::string& owner);
    // Stops the icon at the landmark's frame and shows it; a landmark without a frame leaves the icon
    // empty (hidden) with a log line. A null icon is skipped.
    static void show(const data::Master::DecorationMaster& decorations, platform::MovieClip* icon,
                     uint32_t decoNo, const std::string& suffix, const std::string& owner);
};

}  // namespace tovinka::scenes::Gacha
