#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "system/MySoundManager.h"

namespace tovinka::system {
class MySqlLite;
}

namespace tovinka::lib {

// The game's sound interface: names of the sound catalogue played and stopped through the engine `sm`,
// the registrations that fill the catalogue, and the player's sound-off setting, kept in the save
// store under "soundNg" (1 = off).
class SoundMaster {
public:
    static constexpr const char* SOUND_NG_KEY = "soundNg";

    // `so` is the save store holding the setting (null: sound stays on and nothing is saved);
    // `suspendedCallback` answers whether the app is suspended.
    SoundMaster(system::MySqlLite* so, std::function<bool()> suspendedCallback);

    // Stores the player's choice (1 when muted), flushes the store, then applies it.
    void settings(bool isMuted);
    // Applies the stored setting: off for tracks and effects when "soundNg" reads as 1, else on.
    void refreshSettings();
    // Whether the stored setting reads as sound off.
    bool isSoundNg() const;

    // Registers an effect; the loop count comes before the start offset.
    void registerSE(const std::string& name, const std::string& linkage, double vol = 1.5,
                    bool instantly = false, int32_t loops = 1, double startMilliSec = 0);
    // Registers a track; the start offset comes before the loop count.
    void registerBGM(const std::string& name, const std::string& linkage, double vol = 1.5,
                     double startMilliSec = 0, int32_t loops = 30000, bool instantly = false);

    void playSE(const std::string& name) { sm.playSE(name); }
    void stopSE(const std::string& name) { sm.stopSE(name); }
    void stopSEAll() { sm.stopSEAll(); }
    void chudanSEAll() { sm.chudanSEAll(); }
    void rePlaySEAll() { sm.rePlaySEAll(); }
    void volOffSE() { sm.volOffSE(); }
    void volOnSE() { sm.volOnSE(); }
    void playBGM(const std::string& name) { sm.playBGM(name); }
    void stopBGM() { sm.stopBGM(); }
    void stopFadeBGM(int32_t msec = 1000) { sm.stopFadeBGM(msec); }
    void chudanBGM() { sm.chudanBGM(); }
    void rePlayBGM() { sm.rePlayBGM(); }
    void volOffBGM() { sm.volOffBGM(); }
    void volOnBGM() { sm.volOnBGM(); }

    // The engine; the scene controller and the ad overlay call it directly.
    system::MySoundManager sm;

private:
    void apply(bool soundOff);

    system::MySqlLite* so;
};

}  // namespace tovinka::lib
