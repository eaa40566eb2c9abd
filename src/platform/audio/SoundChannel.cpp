/*
 * Forwards each call to the process's one mixer with the voice held here; the channel keeps no
 * playback state of its own, because the voice's fields may only be touched under the mixer's
 * lock.
 */
#include "platform/audio/SoundChannel.h"

namespace tovinka::platform {

double SoundChannel::position() const {
    return AudioMixer::instance().positionMs(voice_);
}

double SoundChannel::volume() const {
    return AudioMixer::instance().volume(voice_);
}

void SoundChannel::setVolume(double volume) {
    AudioMixer::instance().setVolume(voice_, volume);
}

void SoundChannel::stop() {
    AudioMixer::instance().stop(voice_);
}

bool SoundChannel::isPlaying() const {
    return AudioMixer::instance().isPlaying(voice_);
}

void SoundChannel::setCompletionCallback(std::function<void()> completionCallback) {
    AudioMixer::instance().setCompletion(voice_, std::move(completionCallback));
}

}  // namespace tovinka::platform
