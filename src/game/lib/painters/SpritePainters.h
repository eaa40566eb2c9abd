#pragma once

#include <cstdint>
#include <functional>

#include "lib/painters/SheepLook.h"
#include "platform/art/ArtLibrary.h"

namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::lib::painters {

// Registers the drawing routines that the sprite pictures of the art catalogue ("sprites.json") name.
// The sheep routines ask the given source for the sheep master each time they draw, so they may be
// registered before the master data has loaded and follow a reload.
class SpritePainters {
public:
    using SheepMasterSource = std::function<const data::Master::SheepMaster*()>;

    // Registers "sheep", "sheepWool", "yarnBall", "woolPuff", "woolBit", "glyph", "product", "bleat",
    // "dust", "growStar", "growLine", "grass", "coin", "rainbowStone", "train", "boat" and "woolTrain".
    static void registerSpritePainters(SheepMasterSource sheepMaster,
                                       platform::ArtLibrary& library = platform::ArtLibrary::instance());
    // The look of a sheep picture number: colour and variety of the lowest kind that uses it (white and
    // plain when none does or the master is missing); number 0 is the bonus coin sheep.
    static SheepLook sheepLook(const data::Master::SheepMaster* sheep, uint32_t imgNo);
};

}  // namespace tovinka::lib::painters
