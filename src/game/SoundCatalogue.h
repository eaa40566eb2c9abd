#pragma once

namespace tovinka {

namespace lib {
class SoundMaster;
}

// Fills the sound engine with the game's sounds: every effect, then every music track, each with its
// sound, volume, loop count and start offset; ends by applying the stored sound-off setting to them.
void registerSoundCatalogue(lib::SoundMaster& soundMaster);

}  // namespace tovinka
