#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundChannel.h"

namespace tovinka::platform {

// Why a sound could not be created.
enum class AudioError { None, InvalidName, NotFound, Unreadable, DecodeFailed };

// The text form of an error, for log lines.
const char* toString(AudioError error);

// A decoded sound of the install folder, ready to play any number of times.
class Sound {
public:
    // A created sound, or why there is none.
    struct Created {
        std::shared_ptr<Sound> sound;
        AudioError error = AudioError::None;
        bool ok() const { return sound != nullptr; }
    };

    // The sound of that name: the file of its art-library sound entry, else sound/NAME.wav of the install
    // folder; decoded once and kept.
    static Created create(const std::string& name);

    // Makes a sound from decoded samples (create() uses it).
    Sound(std::string name, std::shared_ptr<const AudioMixer::Samples> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    // The name it was created by.
    const std::string& name() const { return name_; }
    // Its length in milliseconds.
    double lengthMs() const;
    // Plays it once from an offset in milliseconds at a linear volume (up to 2.5).
    std::shared_ptr<SoundChannel> play(double startMs, double volume) const;

private:
    std::string name_;
    std::shared_ptr<const AudioMixer::Samples> samples_;
};

}  // namespace tovinka::platform
