/*
 * Turns a sound name into decoded samples and starts playbacks of them. Sound::create() checks the
 * name, resolves it to a file path and looks that path up in a cache; on a miss it reads the file
 * and decodeWav() converts the bytes to the mixer's format. Sounds created for the same path share
 * one read-only sample buffer, which play() passes to the mixer before wrapping the resulting
 * voice in a channel.
 */
#include "platform/audio/Sound.h"

#include <SDL.h>

#include <map>
#include <memory_resource>

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace tovinka::platform {
namespace {

bool isSoundName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

// Decodes any WAV that SDL reads into the mixer's format; nullptr when it cannot.
std::shared_ptr<AudioMixer::Samples> decodeWav(const std::vector<uint8_t>& bytes, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw itself, on failure too, so no path here frees it.
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                                 AudioMixer::kChannels, AudioMixer::kSampleRate);
    if (stream == nullptr) {
        why = SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    auto samples = std::make_shared<AudioMixer::Samples>();
    // The flush pushes out the tail that the resampler holds back while waiting for more input;
    // without it the end of the sound would be missing.
    bool ok = SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    SDL_FreeWAV(buffer);
    if (ok) {
        // SDL counts in bytes, the vector in floats.
        samples->resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        int got =
            SDL_AudioStreamGet(stream, samples->data(), static_cast<int>(samples->size() * sizeof(float)));
        ok = got >= 0;
        // Trims to what was delivered, in whole stereo frames: 28 bytes are 7 floats, and 7 / 2 *
        // 2 keeps 6.
        if (ok)
            samples->resize(static_cast<size_t>(got) / sizeof(float) / AudioMixer::kChannels *
                            AudioMixer::kChannels);
    }
    if (!ok) why = SDL_GetError();
    SDL_FreeAudioStream(stream);
    return ok ? samples : nullptr;
}

}  // namespace

const char* toString(AudioError error) {
    switch (error) {
        case AudioError::None:
            return "none";
        case AudioError::InvalidName:
            return "invalid name";
        case AudioError::NotFound:
            return "not found";
        case AudioError::Unreadable:
            return "unreadable";
        case AudioError::DecodeFailed:
            return "cannot decode";
    }
    return "unknown";
}

Sound::Created Sound::create(const std::string& name) {
    // Dots and slashes are refused, so the fallback path below always names a file directly in the
    // sound folder.
    if (!isSoundName(name)) {
        Log::write("Sound: \"" + name + "\" is not a sound name");
        return {nullptr, AudioError::InvalidName};
    }
    // Decoded sounds are kept for the run: the game creates a sound at every first start after a stop.
    static std::map<std::string, std::shared_ptr<const AudioMixer::Samples>> decoded;
    // The art library's sound entry names the file; a name it does not list plays sound/NAME.wav.
    const ArtSymbol* symbol = ArtLibrary::instance().catalogue().find(name);
    // An entry of another kind, or one without a file, counts as unlisted.
    bool listed = symbol != nullptr && symbol->kind == ArtSymbol::Kind::Sound && !symbol->file.empty();
    std::string path = Files::instance().installPath(listed ? symbol->file : "sound/" + name + ".wav");
    // Keyed by path, so two names listing the same file decode it once. Failures are not stored,
    // and a later call tries the file again.
    auto known = decoded.find(path);
    if (known != decoded.end()) return {std::make_shared<Sound>(name, known->second), AudioError::None};

    auto bytes = Files::instance().readBytes(path);
    if (!bytes.ok()) {
        AudioError error = bytes.error == FileError::NotFound ? AudioError::NotFound : AudioError::Unreadable;
        Log::warning("Sound: cannot load " + name + ": " + toString(error));
        return {nullptr, error};
    }
    std::string why;
    auto samples = decodeWav(*bytes.value, why);
    if (!samples) {
        Log::warning("Sound: cannot decode " + path + ": " + why);
        return {nullptr, AudioError::DecodeFailed};
    }
    decoded[path] = samples;
    return {std::make_shared<Sound>(name, samples), AudioError::None};
}

double Sound::lengthMs() const {
    // Two floats make a frame: 88200 floats are 44100 frames, which is 1000 ms.
    return static_cast<double>(samples_->size() / AudioMixer::kChannels) * 1000.0 / AudioMixer::kSampleRate;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, double volume) const {
    AudioMixer& mixer = AudioMixer::instance();
    std::pmr::polymorphic_allocator<SoundChannel> memory(&mixer.playbackMemory());
    // The channel and its reference count share one block of the mixer's pool, and the block
    // returns there when the last pointer goes.
    return std::allocate_shared<SoundChannel>(memory, mixer.start(samples_, startMs, volume));
}

}  // namespace tovinka::platform
