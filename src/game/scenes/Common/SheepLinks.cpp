/*
 * Bundles what sheep code needs from the services; the sound callback captures the sound player by
 * reference, so copies must not outlive it.
 */
#include "scenes/Common/SheepLinks.h"

#include "common/Services.h"
#include "data/Master/Master.h"
#include "lib/SoundMaster.h"

namespace tovinka::scenes::Common {

SheepLinks SheepLinks::of(const common::Services& services) {
    return SheepLinks{services.fieldSprites,
                      services.pro,
                      [&sound = services.sound](const std::string& name) { sound.playSE(name); }};
}

}  // namespace tovinka::scenes::Common
