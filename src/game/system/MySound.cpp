/*
 * Plays one registered sound through at most one channel. _play() creates the sound if needed,
 * replaces the channel and hooks its completion to onPlaybackComplete(), which starts the next
 * pass or ends playback. A pause is a _stop() marked with chudanFlg, which _rePlay() turns into
 * rePlayFlg for the following _play(). A fade is a table of volumes that sound_loop() steps
 * through when the manager polls it.
 */
#include "system/MySound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/core/Clock.h"
#include "system/BaseClass.h"
#include "system/MySoundManager.h"

namespace tovinka::system {

MySound::MySound(MySoundManager& mySoundManager, std::string soundClass, std::string name, double startTime,
                 int32_t loops, double volume)
    : mySoundManager(mySoundManager),
      SoundClass(std::move(soundClass)),
      namae(std::move(name)),
      defVol(volume),
      startTime(startTime),
      loops(loops) {}

MySound::~MySound() {
    // A channel keeps sounding after its object is gone; its completion must not reach a dead sound.
    if (soundChannel) soundChannel->stop();
}

bool MySound::_play() {
    if (!sound) {
        auto created = platform::Sound::create(SoundClass);
        if (!created.ok()) {
            const std::string why = platform::toString(created.error);
            BaseClass::logWarning(MySoundManager::CLASS_NAME, "_play(" + namae + ") @ sound " + SoundClass +
                                                                  " unavailable (" + why + ")");
            playFlg = 0;
            rePlayFlg = 0;
            return false;
        }
        sound = std::move(created.sound);
    }
    dropChannel();

    double volume = 0;
    if (offFlg != 1) {
        if (rePlayFlg != 1) nowPos = 0;
        // A pass that starts during a fade, by looping or resuming, continues at the current step
        // of the table instead of jumping back to defVol.
        volume = fadeFlg != 0 ? fadeArray[static_cast<size_t>(fadeCnt)] : defVol;
    }
    _soundTran = volume;
    const double from = rePlayFlg == 1 ? static_cast<double>(chudan_position) : startTime;
    soundChannel = sound->play(from, soundTran());
    soundChannel->setCompletionCallback([this] { onPlaybackComplete(); });

    playFlg = 1;
    rePlayFlg = 0;
    // Renewed by each pass, loops included; the manager evicts the cached effect with the smallest
    // value.
    lastPlayTime = static_cast<double>(platform::Clock::instance().monotonicMs());
    return true;
}

void MySound::_stop() {
    playFlg = 0;
    chudanFlg = 0;
    loop_cnt = 0;
    fadeFlg = 0;
    // Must be read before the channel is dropped; without a channel the earlier position stays.
    if (soundChannel) chudan_position = static_cast<int32_t>(std::floor(soundChannel->position()));
    dropChannel();
    sound.reset();
    mySoundManager.removeFromCache(*this);
}

void MySound::_stop_fade(int32_t _msec) {
    if (!soundChannel) {
        _stop();
        return;
    }
    fadeFlg = 1;
    fadeCnt = 0;
    fadeVol = soundChannel->volume();
    // A negative length would leave no first step to play from; it fades like a zero length.
    fadeLen = std::max(0, _msec / FADE_STEP_MSEC);
    fadeArray.assign(static_cast<size_t>(fadeLen) + 1, fadeVol);
    // For 500 ms from volume 1.0, fadeLen is 5 and the table holds 1.0, 0.8, 0.6, 0.4, 0.2 and 0.
    // sound_loop() stops the track on reaching index 5, so 0.2 is the last step applied.
    for (int32_t i = 1; i <= fadeLen; ++i) {
        fadeArray[static_cast<size_t>(i)] = std::max(0.0, fadeVol - fadeVol / fadeLen * i);
    }
}

void MySound::_chudan() {
    // _stop() clears the flag but leaves fadeCnt and fadeArray alone, so restoring it is enough to
    // continue the fade after the pause.
    const int32_t keptFade = fadeFlg;
    _stop();
    chudanFlg = 1;
    fadeFlg = keptFade;
}

void MySound::_rePlay() {
    if (chudanFlg != 1) return;
    chudanFlg = 0;
    // The position starts at -1; with nothing recorded, playback begins at startTime.
    if (chudan_position >= 0) rePlayFlg = 1;
    _play();
}

void MySound::sound_loop() {
    if (!soundChannel) return;
    // Position 300 gives slot 3. Polls within one slot do nothing, and a jump over several slots
    // still counts as one step.
    const auto slot = static_cast<int32_t>(std::ceil(soundChannel->position() / FADE_STEP_MSEC));
    if (slot == nowPos) return;
    const bool silent = soundChannel->volume() == 0;
    if (offFlg == 1) {
        // The fade waits while sound is off; it only keeps the channel silent.
        if (!silent) soundChannel->setVolume(0);
        return;
    }
    nowPos = slot;
    ++fadeCnt;
    if (fadeCnt >= fadeLen) {
        // Ends the fade through the manager, which also clears its current track name.
        mySoundManager.stopBGM();
        return;
    }
    setSoundTran(fadeArray[static_cast<size_t>(fadeCnt)]);
}

void MySound::refreshSoundTrans() {
    if (soundChannel) soundChannel->setVolume(soundTran());
}

void MySound::setOff(bool off) {
    offFlg = off ? 1 : 0;
    if (playFlg == 1 && soundChannel) setSoundTran(off ? 0.0 : defVol);
}

void MySound::onPlaybackComplete() {
    ++loop_cnt;
    // With loops at 3 and the count at 0, the first two completions start another pass and the
    // third ends playback. The sound object stays loaded until a stop.
    if (loop_cnt >= loops) {
        dropChannel();
        playFlg = 0;
        return;
    }
    _play();
}

double MySound::soundTran() const {
    return mySoundManager.isMuted() ? mutedSoundTran : _soundTran;
}

void MySound::setSoundTran(double volume) {
    _soundTran = volume;
    refreshSoundTrans();
}

void MySound::dropChannel() {
    if (!soundChannel) return;
    soundChannel->stop();
    soundChannel.reset();
}

}  // namespace tovinka::system
