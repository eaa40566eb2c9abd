#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventQueue.h"
#include "system/MySound.h"

namespace tovinka::system {

// The sound engine: effects (SE) and music tracks (BGM) registered by name, one channel per name, loops
// counted by restarting, a cache of the five effects started most recently, a sound-off flag per sound,
// a user and a system mute, pause and resume around a suspension, and the fade-out of the current
// track, stepped once per frame. While the app is suspended most operations do nothing.
class MySoundManager {
public:
    static constexpr const char* CLASS_NAME = "MySoundManager";

    // The named volumes, each named by its value in hundredths; VOLME_250 is the highest.
    static constexpr double VOLME_0 = 0.0;
    static constexpr double VOLME_10 = 0.1;
    static constexpr double VOLME_20 = 0.2;
    static constexpr double VOLME_30 = 0.3;
    static constexpr double VOLME_40 = 0.4;
    static constexpr double VOLME_50 = 0.5;
    static constexpr double VOLME_60 = 0.6;
    static constexpr double VOLME_70 = 0.7;
    static constexpr double VOLME_80 = 0.8;
    static constexpr double VOLME_90 = 0.9;
    static constexpr double VOLME_100 = 1.0;
    static constexpr double VOLME_110 = 1.1;
    static constexpr double VOLME_120 = 1.2;
    static constexpr double VOLME_130 = 1.3;
    static constexpr double VOLME_140 = 1.4;
    static constexpr double VOLME_150 = 1.5;
    static constexpr double VOLME_160 = 1.6;
    static constexpr double VOLME_170 = 1.7;
    static constexpr double VOLME_180 = 1.8;
    static constexpr double VOLME_190 = 1.9;
    static constexpr double VOLME_200 = 2.0;
    static constexpr double VOLME_210 = 2.1;
    static constexpr double VOLME_220 = 2.2;
    static constexpr double VOLME_230 = 2.3;
    static constexpr double VOLME_240 = 2.4;
    static constexpr double VOLME_250 = 2.5;

    // `suspendedCallback` answers whether the app is suspended (the root's chudanFlg is 1); the engine
    // steps its fades from a poller of the platform's event queue, which runs once per frame.
    explicit MySoundManager(std::function<bool()> suspendedCallback);
    ~MySoundManager();
    MySoundManager(const MySoundManager&) = delete;
    MySoundManager& operator=(const MySoundManager&) = delete;

    // Registers an effect; an empty or already registered name is ignored. The volume is kept within
    // 0 to 2.5, the loop count at least 1. `_sugu` is accepted for the callers' signature and changes
    // nothing: sounds always load at their first start.
    void addSE(const std::string& _name, const std::string& _soundClass, double _startTime, int32_t _loops,
               double _volume, bool _sugu = false);
    // Registers a track, like addSE.
    void addBGM(const std::string& _name, const std::string& _soundClass, double _startTime, int32_t _loops,
                double _volume, bool _sugu = false);

    // Starts an effect from its start offset, cutting off its running playback, and keeps it in the cache.
    void playSE(const std::string& _name);
    // Stops one effect.
    void stopSE(const std::string& _name);
    // Stops every effect; the cache empties.
    void stopSEAll();
    // Pauses every playing effect and unloads the others (honoured while suspended).
    void chudanSEAll();
    // Resumes every paused effect at its recorded position.
    void rePlaySEAll();
    // Sound off for every effect.
    void volOffSE();
    // Sound on for every effect.
    void volOnSE();

    // Switches to another track; the current track, even while fading, goes on.
    void playBGM(const std::string& _name);
    // Stops the current track.
    void stopBGM();
    // Fades the current track out over `_msec` milliseconds of playback, then stops it.
    void stopFadeBGM(int32_t _msec);
    // Pauses the playing track and unloads the others (honoured while suspended).
    void chudanBGM();
    // Resumes the current track at its recorded position.
    void rePlayBGM();
    // Sound off for every track.
    void volOffBGM();
    // Sound on for every track.
    void volOnBGM();

    // Unloads every sound that is not playing (at a scene change).
    void no_play_del_all();

    // Sets the system mute (`fromSystem`) or the user mute (honoured while suspended).
    void mute(bool fromSystem = false);
    // Clears the system mute (`fromSystem`) or the user mute (honoured while suspended).
    void unMute(bool fromSystem = false);
    // Whether either mute is set.
    bool isMuted() const { return _isMuted || _isMutedFromSystem; }
    // Whether the system mute is set.
    bool isMutedFromSystem() const { return _isMutedFromSystem; }

    // The current track's name; empty when there is none.
    const std::string& getNowBGM() const { return nowBGM; }
    // The registered effect or track of that name, or null.
    const MySound* findSE(const std::string& _name) const;
    const MySound* findBGM(const std::string& _name) const;
    // The registered names, in name order.
    std::vector<std::string> seNames() const;
    std::vector<std::string> bgmNames() const;
    // The cached effects' names, oldest entry first.
    std::vector<std::string> cacheSENames() const;

    // Drops a stopped effect from the cache (called by MySound).
    void removeFromCache(const MySound& mySound);

private:
    using Registry = std::map<std::string, std::unique_ptr<MySound>>;

    bool isSuspended() const { return suspendedCallback && suspendedCallback(); }
    void add(Registry& registry, const char* operation, const std::string& _name,
             const std::string& _soundClass, double _startTime, int32_t _loops, double _volume);
    MySound* lookup(const Registry& registry, const char* operation, const std::string& _name) const;
    void evictOldestSE();
    void refreshAll();
    void onEnterFrame();

    std::function<bool()> suspendedCallback;
    std::string nowBGM;
    int32_t cacheSEMax = 5;
    bool _isMuted = false;
    bool _isMutedFromSystem = false;
    platform::EventQueue::PollerId framePollerId = 0;
    Registry mySoundSEArr;
    Registry mySoundBGMArr;
    // In the order the names entered; the eviction scan follows it.
    std::vector<MySound*> cacheSEArray;
};

}  // namespace tovinka::system
