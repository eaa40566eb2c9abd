#pragma once

#include <cstdint>
#include <functional>

#include "platform/art/painters/SheepLook.h"
#include "platform/art/painters/SpritePainters.h"

namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::lib {

// The looks of the sheep pictures, read from the sheep master for the art library's sheep painters.
class SheepLooks {
public:
    using SheepMasterSource = std::function<const data::Master::SheepMaster*()>;

    // The look of a sheep picture number: colour and variety of the lowest kind that uses it (white and
    // plain when none does or the master is missing); number 0 is the bonus coin sheep.
    static platform::painters::SheepLook of(const data::Master::SheepMaster* sheep, uint32_t imgNo);
    // A look source that asks the given source for the sheep master at every drawing.
    static platform::painters::SpritePainters::SheepLookSource from(SheepMasterSource sheepMaster);
};

}  // namespace tovinka::lib
