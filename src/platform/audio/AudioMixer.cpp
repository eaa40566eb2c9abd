/*
 * Mixes voices into an SDL float output or, while no device is open, moves them on by the clock as
 * if they were heard. Both ways use advanceLocked, which passes finished voices from voices_ to
 * ended_; poll then gives each a ticket and posts an event, and complete runs its completion
 * function. SDL calls mix from its own audio thread, so mutex_ guards the voices and lists, and
 * the methods ending in Locked expect it to be held already.
 */
#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

void deviceCallback(void* user, Uint8* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    // SDL gives the length in bytes, while the mixer counts frames of one float per channel.
    size_t frames = static_cast<size_t>(length) / (sizeof(float) * AudioMixer::kChannels);
    static_cast<AudioMixer*>(user)->mix(out, frames);
}

int64_t framesForMs(int64_t ms) {
    // Multiplying first keeps the precision, and the division rounds down: at a rate of 44100, 1
    // ms would give 44 frames.
    return ms * AudioMixer::kSampleRate / 1000;
}

}  // namespace

AudioMixer& AudioMixer::instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::~AudioMixer() {
    // Ends the audio callback before the members it uses are destroyed.
    closeDevice();
}

double AudioMixer::clampVolume(double volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return std::min(volume, kMaxVolume);
}

bool AudioMixer::openDevice() {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("AudioMixer: no audio output (") + SDL_GetError() + "); sounds play silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = deviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last argument allows no changes, so SDL converts for hardware that differs and the
    // callback can rely on the format asked for.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::warning(std::string("AudioMixer: cannot open the audio device (") + SDL_GetError() +
                   "); sounds play silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Must come before device_ is set, because catchUpLocked does nothing once a device is
        // open and the silent time up to now would be lost.
        catchUpLocked();
        device_ = device;
    }
    // SDL opens devices paused. Starting it after device_ is set keeps the clock and the callback
    // from both moving the voices.
    SDL_PauseAudioDevice(device, 0);
    updatePoller();
    return true;
}

void AudioMixer::closeDevice() {
    if (device_ == 0) return;
    // Closing waits for a running callback, which itself needs mutex_, so the lock is taken only
    // afterwards; holding it here could deadlock.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(mutex_);
    device_ = 0;
    // Without a new base, the next catch-up would count the time the device was open a second
    // time.
    rebaseLocked();
}

std::shared_ptr<AudioMixer::Voice> AudioMixer::start(std::shared_ptr<const Samples> samples, double startMs,
                                                     double volume) {
    // Voice and reference count share one block from playbackMemory_, so no voice may outlive the
    // mixer.
    auto voice = std::allocate_shared<Voice>(std::pmr::polymorphic_allocator<Voice>(&playbackMemory_));
    size_t total = samples ? samples->size() / kChannels : 0;
    double startFrame =
        std::isfinite(startMs) && startMs > 0 ? std::round(startMs * kSampleRate / 1000.0) : 0.0;
    // The 1e15 cap keeps the cast in range for huge start times, and total keeps the position
    // within the samples.
    voice->frame = std::min(total, static_cast<size_t>(std::min(startFrame, 1e15)));
    voice->samples = std::move(samples);
    voice->volume = clampVolume(volume);
    {
        std::lock_guard lock(mutex_);
        // Bring the sink up to now first, so the new voice starts at the present moment.
        catchUpLocked();
        voice->generation = generation_;
        // Null or empty samples, or a start past the end, still go through ended_. The completion
        // then arrives by event and not inside this call, which leaves the caller time to set it.
        if (voice->frame >= total) {
            voice->ended = true;
            ended_.push_back(voice);
        } else {
            voices_.push_back(voice);
        }
    }
    updatePoller();
    return voice;
}

double AudioMixer::positionMs(const std::shared_ptr<Voice>& voice) {
    std::lock_guard lock(mutex_);
    catchUpLocked();
    return static_cast<double>(voice->frame) * 1000.0 / kSampleRate;
}

double AudioMixer::volume(const std::shared_ptr<Voice>& voice) {
    std::lock_guard lock(mutex_);
    return voice->volume;
}

void AudioMixer::setVolume(const std::shared_ptr<Voice>& voice, double volume) {
    std::lock_guard lock(mutex_);
    catchUpLocked();
    voice->volume = clampVolume(volume);
}

void AudioMixer::setCompletion(const std::shared_ptr<Voice>& voice, std::function<void()> onComplete) {
    std::lock_guard lock(mutex_);
    // complete reads the function when its event runs, so one set after the voice has ended but
    // before that event is still called.
    voice->onComplete = std::move(onComplete);
}

void AudioMixer::stop(const std::shared_ptr<Voice>& voice) {
    {
        std::lock_guard lock(mutex_);
        catchUpLocked();
        // The flag also reaches a voice that already waits in ended_ or due_: it stays in the
        // list, and complete drops it.
        voice->stopped = true;
        std::erase(voices_, voice);
    }
    updatePoller();
}

bool AudioMixer::isPlaying(const std::shared_ptr<Voice>& voice) {
    std::lock_guard lock(mutex_);
    catchUpLocked();
    return !voice->stopped && !voice->ended;
}

void AudioMixer::stopAll() {
    {
        std::lock_guard lock(mutex_);
        catchUpLocked();
        for (auto& voice : voices_) voice->stopped = true;
        for (auto& voice : ended_) voice->stopped = true;
        voices_.clear();
        ended_.clear();
        due_.clear();
        // Completions already queued belong to voices that this stop silenced too.
        ++generation_;
    }
    updatePoller();
}

size_t AudioMixer::playingCount() {
    std::lock_guard lock(mutex_);
    catchUpLocked();
    return voices_.size();
}

void AudioMixer::mix(float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    mixLocked(out, frames);
}

void AudioMixer::mixLocked(float* out, size_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    for (auto& voice : voices_) {
        const Samples& samples = *voice->samples;
        // A voice with 300 frames left in a block of 1024 adds just those 300. Voices in voices_
        // have frames left, so the subtraction cannot wrap.
        size_t count = std::min(frames, samples.size() / kChannels - voice->frame);
        auto gain = static_cast<float>(voice->volume);
        const float* source = samples.data() + voice->frame * kChannels;
        for (size_t i = 0; i < count * kChannels; ++i) out[i] += source[i] * gain;
    }
    // Runs after the loop above, which reads from the positions before this block.
    advanceLocked(frames);
    // Amplified voices may exceed full scale; clip rather than wrap.
    for (size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::advanceLocked(size_t frames) {
    for (auto& voice : voices_) {
        size_t total = voice->samples->size() / kChannels;
        voice->frame += std::min(frames, total - voice->frame);
        if (voice->frame >= total) {
            voice->ended = true;
            ended_.push_back(voice);
        }
    }
    // Removal waits until the loop is done, since erasing inside it would break the iteration.
    std::erase_if(voices_, [](const auto& voice) { return voice->ended; });
}

void AudioMixer::rebaseLocked() {
    synced_ = true;
    // Pairs the present clock time with the present sink frame; later targets are counted from
    // this pair.
    syncMs_ = Clock::instance().monotonicMs();
    syncFrames_ = sinkFrames_;
}

void AudioMixer::catchUpLocked() {
    // With a device open, the callback alone moves the voices.
    if (device_ != 0) return;
    int64_t now = Clock::instance().monotonicMs();
    // A clock reset (tests, a new run) puts the clock behind the sink: continue from the new origin.
    if (!synced_ || now < syncMs_ || syncFrames_ + framesForMs(now - syncMs_) < sinkFrames_) rebaseLocked();
    // Counted from the base and not from the last call, so rounding does not add up. With a rate
    // of 48000, a base of 1000 ms at frame 0 and a clock at 1500 ms, the target is 24000.
    int64_t target = syncFrames_ + framesForMs(now - syncMs_);
    // Nobody hears the silent sink: the voices only move on, which keeps positions and ends exact.
    if (target > sinkFrames_) advanceLocked(static_cast<size_t>(target - sinkFrames_));
    sinkFrames_ = std::max(sinkFrames_, target);
}

void AudioMixer::poll() {
    uint64_t firstTicket = 0;
    uint64_t lastTicket = 0;
    {
        std::lock_guard lock(mutex_);
        catchUpLocked();
        // If no voice has ended, this stays one above lastTicket and the posting loop does not
        // run.
        firstTicket = lastTicket_ + 1;
        // Tickets rise along due_, which the search in complete relies on.
        for (auto& voice : ended_) due_.push_back({++lastTicket_, std::move(voice)});
        ended_.clear();
        lastTicket = lastTicket_;
    }
    // One event per ended voice, carrying only its ticket, so that posting it needs no heap.
    for (uint64_t ticket = firstTicket; ticket <= lastTicket; ++ticket) {
        EventQueue::instance().post([this, ticket] { complete(ticket); });
    }
    updatePoller();
}

void AudioMixer::complete(uint64_t ticket) {
    // Dropped after the lock is released: a completion function may hold what calls the mixer.
    std::shared_ptr<Voice> voice;
    std::function<void()> onComplete;
    {
        std::lock_guard lock(mutex_);
        // Events run in posting order: voices due before this ticket had their events dropped (a
        // cleared queue) and never complete.
        auto first =
            std::find_if(due_.begin(), due_.end(), [ticket](const Due& due) { return due.ticket >= ticket; });
        // The ticket is gone when stopAll has cleared due_; older entries are still removed here.
        if (first == due_.end() || first->ticket != ticket) {
            due_.erase(due_.begin(), first);
            return;
        }
        voice = std::move(first->voice);
        due_.erase(due_.begin(), first + 1);
        // Covers voices silenced by stop and those started before the last stopAll.
        if (voice->stopped || voice->generation != generation_) return;
        onComplete = voice->onComplete;
    }
    // Called without the lock, so the function may itself start or stop sounds on this mixer.
    if (onComplete) onComplete();
}

void AudioMixer::updatePoller() {
    bool busy;
    {
        std::lock_guard lock(mutex_);
        // Voices in ended_ count as work, so the poller stays until poll has posted their events.
        // Those in due_ do not, since their events are already queued.
        busy = !voices_.empty() || !ended_.empty();
    }
    if (busy && pollerId_ == 0) {
        pollerId_ = EventQueue::instance().addPoller([this] { poll(); });
    } else if (!busy && pollerId_ != 0) {
        // This can run from within poll, which calls updatePoller last and so may remove its own
        // poller.
        EventQueue::instance().removePoller(pollerId_);
        pollerId_ = 0;
    }
}

}  // namespace tovinka::platform
