/*
 * Keeps the sound-off setting in the save store and turns it into volume calls on the engine. A
 * change is written first and then read back through isSoundNg, so the store decides what is
 * applied.
 */
#include "lib/SoundMaster.h"

#include "system/BaseClass.h"
#include "system/MySqlLite.h"

namespace tovinka::lib {

// The store is held as a plain pointer and not owned, so it must outlive this object.
SoundMaster::SoundMaster(system::MySqlLite* so, std::function<bool()> suspendedCallback)
    : sm(std::move(suspendedCallback)), so(so) {}

void SoundMaster::settings(bool isMuted) {
    if (!so) {
        system::BaseClass::logWarning("SoundMaster", "settings() @ no save store, the setting is not kept");
        apply(isMuted);
        return;
    }
    so->data[SOUND_NG_KEY] = system::SaveValue(int32_t{isMuted ? 1 : 0});
    so->flush();
    refreshSettings();
}

void SoundMaster::refreshSettings() {
    apply(isSoundNg());
}

void SoundMaster::apply(bool soundOff) {
    if (soundOff) {
        sm.volOffBGM();
        sm.volOffSE();
    } else {
        sm.volOnBGM();
        sm.volOnSE();
    }
}

bool SoundMaster::isSoundNg() const {
    if (!so) return false;
    const auto it = so->data.find(SOUND_NG_KEY);
    // A missing key counts as sound on.
    return it != so->data.end() && it->second.toInt() == 1;
}

void SoundMaster::registerSE(const std::string& name, const std::string& linkage, double vol, bool instantly,
                             int32_t loops, double startMilliSec) {
    // The engine takes start, loops, volume, instantly, an order that differs from both register
    // methods; swapped numbers and bools would convert without an error.
    sm.addSE(name, linkage, startMilliSec, loops, vol, instantly);
}

void SoundMaster::registerBGM(const std::string& name, const std::string& linkage, double vol,
                              double startMilliSec, int32_t loops, bool instantly) {
    sm.addBGM(name, linkage, startMilliSec, loops, vol, instantly);
}

}  // namespace tovinka::lib
