#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <vector>

#include "platform/core/EventQueue.h"

namespace tovinka::platform {

// Our own small mixer: every playing sound is a voice summed into stereo float output and clipped.
// With an SDL audio device open the device pulls the output; otherwise a silent sink moves the voices
// on with the program's clock (virtual headless) without mixing a sample, so positions and completions
// follow the frames exactly at no cost.
class AudioMixer {
public:
    // Output format, which every sound is decoded into.
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // The highest linear volume a voice may have.
    static constexpr double kMaxVolume = 2.5;

    // Interleaved stereo frames of one decoded sound.
    using Samples = std::vector<float>;

    // One playback; its fields are guarded by the mixer.
    struct Voice {
        std::shared_ptr<const Samples> samples;
        size_t frame = 0;  // next frame to play
        double volume = 1.0;
        bool stopped = false;
        bool ended = false;
        uint64_t generation = 0;  // stopAll() count when started
        std::function<void()> onComplete;
    };

    // The one mixer of the process.
    static AudioMixer& instance();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the SDL audio device (window mode); on failure logs and keeps the silent sink.
    bool openDevice();
    // Closes the device; the silent sink takes over from the clock's present time.
    void closeDevice();
    // Whether an SDL device pulls the output.
    bool deviceOpen() const { return device_ != 0; }

    // The memory voices and the channels around them are made in: a finished playback's blocks serve
    // the next one, so that playing sounds in steady use asks the heap for nothing.
    std::pmr::memory_resource& playbackMemory() { return playbackMemory_; }

    // Starts a voice at an offset in milliseconds with a volume (clamped to 0 .. kMaxVolume).
    std::shared_ptr<Voice> start(std::shared_ptr<const Samples> samples, double startMs, double volume);
    // The voice's position in milliseconds of its sound.
    double positionMs(const std::shared_ptr<Voice>& voice);
    // The voice's volume.
    double volume(const std::shared_ptr<Voice>& voice);
    // Sets the voice's volume (clamped to 0 .. kMaxVolume).
    void setVolume(const std::shared_ptr<Voice>& voice, double volume);
    // Sets the function called between frames when the voice has played to its end.
    void setCompletion(const std::shared_ptr<Voice>& voice, std::function<void()> onComplete);
    // Stops the voice; it reports no completion afterwards.
    void stop(const std::shared_ptr<Voice>& voice);
    // Whether the voice is still sounding.
    bool isPlaying(const std::shared_ptr<Voice>& voice);
    // Stops every voice.
    void stopAll();
    // Number of voices sounding.
    size_t playingCount();

    // Renders the next `frames` frames of output (interleaved stereo) and advances every voice.
    void mix(float* out, size_t frames);

private:
    // An ended voice whose completion event is posted; the event names it by its ticket.
    struct Due {
        uint64_t ticket = 0;
        std::shared_ptr<Voice> voice;
    };

    AudioMixer() = default;
    static double clampVolume(double volume);
    void mixLocked(float* out, size_t frames);
    void advanceLocked(size_t frames);
    void catchUpLocked();
    void rebaseLocked();
    void poll();
    void complete(uint64_t ticket);
    void updatePoller();

    // First, so that it outlives every voice the other members hold.
    std::pmr::synchronized_pool_resource playbackMemory_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<std::shared_ptr<Voice>> ended_;
    // In ticket order; their events run in that order.
    std::vector<Due> due_;
    uint64_t lastTicket_ = 0;
    uint32_t device_ = 0;
    // The silent sink's position: frames rendered, and the clock time they correspond to.
    bool synced_ = false;
    int64_t syncMs_ = 0;
    int64_t syncFrames_ = 0;
    int64_t sinkFrames_ = 0;
    uint64_t generation_ = 0;
    EventQueue::PollerId pollerId_ = 0;
};

}  // namespace tovinka::platform
