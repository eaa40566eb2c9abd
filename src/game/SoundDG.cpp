/*
 * Keeps one shared, non-owning pointer, so the registered facade must outlive its users.
 */
#include "SoundDG.h"

#include "lib/SoundMaster.h"

namespace tovinka {

lib::SoundMaster* SoundDG::soundMaster_ = nullptr;

void SoundDG::regist(lib::SoundMaster& soundMaster) {
    soundMaster_ = &soundMaster;
    soundMaster.refreshSettings();
}

}  // namespace tovinka
