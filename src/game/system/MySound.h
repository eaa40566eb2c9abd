#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tovinka::platform {
class Sound;
class SoundChannel;
}  // namespace tovinka::platform

namespace tovinka::system {

class MySoundManager;

// The playback of one registered sound name: its single channel, its loop count, its pause position,
// its sound-off flag and its fade-out. The sound object is created at the first start and dropped at
// every stop, so an idle name holds nothing.
class MySound {
public:
    // The fade advances once per this many milliseconds of playback.
    static constexpr int FADE_STEP_MSEC = 100;

    MySound(MySoundManager& mySoundManager, std::string soundClass, std::string name, double startTime,
            int32_t loops, double volume);
    ~MySound();
    MySound(const MySound&) = delete;
    MySound& operator=(const MySound&) = delete;

    // Starts a pass: from the pause position when resuming, else from the start offset. False (with a
    // log line) when the sound cannot be created.
    bool _play();
    // Stops and unloads; records the channel position and leaves the effect cache.
    void _stop();
    // Starts fading out over `_msec` milliseconds of playback; without a channel it stops at once.
    void _stop_fade(int32_t _msec);
    // Pauses for a suspension: a stop that keeps the fade and marks the sound for resuming.
    void _chudan();
    // Resumes a paused sound at its recorded position; anything else is left alone.
    void _rePlay();
    // One fade step, taken when the playback has entered a new 100 ms slot.
    void sound_loop();
    // Hands the effective volume to the channel, if there is one.
    void refreshSoundTrans();
    // Sets or clears the sound-off flag; a playing sound changes volume at once.
    void setOff(bool off);
    // Counts a finished pass and starts the next one until every loop has played.
    void onPlaybackComplete();

    const std::string& name() const { return namae; }
    // The volume the channel gets: zero while muted, else the stored volume.
    double soundTran() const;
    // Stores a volume and applies the effective one.
    void setSoundTran(double volume);

    const std::string& soundClass() const { return SoundClass; }
    double storedVolume() const { return _soundTran; }
    double registeredVolume() const { return defVol; }
    double startOffset() const { return startTime; }
    int32_t loopCount() const { return loops; }
    double lastStart() const { return lastPlayTime; }
    bool isPlaying() const { return playFlg == 1; }
    bool isOff() const { return offFlg == 1; }
    bool isPaused() const { return chudanFlg == 1; }
    bool isFading() const { return fadeFlg != 0; }
    bool isLoaded() const { return sound != nullptr; }
    int32_t pausePosition() const { return chudan_position; }
    // The running playback, or null.
    const platform::SoundChannel* channel() const { return soundChannel.get(); }

private:
    static constexpr double mutedSoundTran = 0.0;

    void dropChannel();

    MySoundManager& mySoundManager;
    std::string SoundClass;
    std::shared_ptr<platform::Sound> sound;
    std::shared_ptr<platform::SoundChannel> soundChannel;
    double _soundTran = 0;
    std::string namae;
    double defVol;
    int32_t playFlg = 0;
    int32_t offFlg = 0;
    int32_t rePlayFlg = 0;
    int32_t nowPos = 0;
    double startTime;
    double lastPlayTime = 0;
    int32_t chudanFlg = 0;
    int32_t chudan_position = -1;
    int32_t loops;
    int32_t loop_cnt = 0;
    int32_t fadeFlg = 0;
    double fadeVol = 0;
    int32_t fadeLen = 0;
    int32_t fadeCnt = 0;
    std::vector<double> fadeArray;
};

}  // namespace tovinka::system
