#include "scenes/Common/SheepLinks.h"

#include <cassert>

#include "common/Services.h"
#include "data/Master/Master.h"
#include "lib/SoundMaster.h"

namespace tovinka::scenes::Common {

SheepLinks SheepLinks::of(const common::Services& services) {
    assert(services.master.sheep != nullptr);
    return SheepLinks{{services.bitmaps, services.animations, *services.master.sheep},
                      services.pro,
                      [&sound = services.sound](const std::string& name) { sound.playSE(name); }};
}

}  // namespace tovinka::scenes::Common
