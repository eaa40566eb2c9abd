#include "scenes/Common/SheepLinks.h"

#include "Main.h"
#include "data/Master/Master.h"
#include "Pro.h"
#include "common/Services.h"
#include "data/AnimationDataMaster.h"
#include "lib/BitmapDataMaster.h"
#include "lib/SoundMaster.h"

namespace tovinka::scenes::Common {

SheepLinks SheepLinks::of(Main& main) {
    lib::SoundMaster* sound = main.soundMaster.get();
    return SheepLinks{{*main.bitmapDataMaster, *main.animationDataMaster, *main.master->sheep},
                      *main.pro,
                      [sound](const std::string& name) {
                          if (sound) sound->playSE(name);
                      }};
}

SheepLinks SheepLinks::of(const common::Services& services) {
    return SheepLinks{{services.bitmaps, services.animations, *services.master.sheep},
                      services.pro,
                      [&sound = services.sound](const std::string& name) { sound.playSE(name); }};
}

}  // namespace tovinka::scenes::Common
