#pragma once

#include <cstdint>
#include <functional>

#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SheepLook.h"

namespace tovinka::platform::painters {

// Registers the drawing routines that the sprite pictures of the art catalogue ("sprites.json") name.
// The sheep routines ask the given source for the look of a picture number each time they draw, so they
// may be registered before the game's master data has loaded and follow a reload.
class SpritePainters {
public:
    // The look of a sheep picture number.
    using SheepLookSource = std::function<SheepLook(uint32_t imgNo)>;

    // Registers "sheep", "sheepWool", "yarnBall", "woolPuff", "woolBit", "glyph", "product", "bleat",
    // "dust", "growStar", "growLine", "grass", "coin", "rainbowStone", "train", "boat" and "woolTrain".
    // Without a look source every sheep is white and plain, number 0 the bonus coin sheep.
    static void registerSpritePainters(SheepLookSource sheepLooks,
                                       platform::ArtLibrary& library = platform::ArtLibrary::instance());
};

}  // namespace tovinka::platform::painters
