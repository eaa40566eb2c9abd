#pragma once

#include <functional>
#include <memory>

#include "platform/audio/AudioMixer.h"

namespace tovinka::platform {

// One playback of a sound, from start to end or until stopped. The sound keeps playing when the
// channel object is dropped.
class SoundChannel {
public:
    // Wraps a voice of the mixer (made by Sound::play).
    explicit SoundChannel(std::shared_ptr<AudioMixer::Voice> voice) : voice_(std::move(voice)) {}

    // Position in milliseconds within the sound; it stays where it was after a stop or at the end.
    double position() const;
    // The linear volume, 0 to 2.5.
    double volume() const;
    // Sets the linear volume (clamped to 0 .. 2.5); takes effect at once.
    void setVolume(double volume);
    // Stops the playback; no completion follows.
    void stop();
    // Whether it is still sounding.
    bool isPlaying() const;
    // Called once, between frames, when the playback has reached the end of the sound.
    void setCompletionCallback(std::function<void()> completionCallback);

private:
    std::shared_ptr<AudioMixer::Voice> voice_;
};

}  // namespace tovinka::platform
