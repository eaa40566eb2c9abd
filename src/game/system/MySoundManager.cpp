/*
 * Keeps the registered effects and background tracks by name and directs their playback. Effects
 * can overlap, and the started ones are held in a bounded cache whose oldest entry is stopped to
 * make room; for tracks, nowBGM names the current one. Most requests are ignored while the game is
 * suspended, whereas pausing and muting still work. A poller registered for the manager's lifetime
 * advances fades, and each MySound calls back into removeFromCache() when it stops.
 */
#include "system/MySoundManager.h"

#include <cmath>

#include "system/BaseClass.h"

namespace tovinka::system {

namespace {

void warn(const std::string& text) {
    BaseClass::logWarning(MySoundManager::CLASS_NAME, text);
}

std::string numberText(double value) {
    std::string text = std::to_string(value);
    // Strips trailing zeros, then a bare decimal point: "2.500000" becomes "2.5" and "100.000000"
    // becomes "100", as the point shields the zeros before it.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

MySoundManager::MySoundManager(std::function<bool()> suspendedCallback)
    : suspendedCallback(std::move(suspendedCallback)) {
    framePollerId = platform::EventQueue::instance().addPoller([this] { onEnterFrame(); });
}

MySoundManager::~MySoundManager() {
    // The poller captures this object, so it must not outlive it.
    platform::EventQueue::instance().removePoller(framePollerId);
}

void MySoundManager::addSE(const std::string& _name, const std::string& _soundClass, double _startTime,
                           int32_t _loops, double _volume, bool) {
    add(mySoundSEArr, "addSE", _name, _soundClass, _startTime, _loops, _volume);
}

void MySoundManager::addBGM(const std::string& _name, const std::string& _soundClass, double _startTime,
                            int32_t _loops, double _volume, bool) {
    add(mySoundBGMArr, "addBGM", _name, _soundClass, _startTime, _loops, _volume);
}

void MySoundManager::add(Registry& registry, const char* operation, const std::string& _name,
                         const std::string& _soundClass, double _startTime, int32_t _loops, double _volume) {
    const std::string call = std::string(operation) + "(" + _name + ")";
    if (_name.empty()) {
        warn(call + " @ empty name, ignored");
        return;
    }
    if (registry.contains(_name)) {
        warn(call + " @ already registered, ignored");
        return;
    }
    double volume = _volume;
    // NaN fails both range comparisons, so without its own test it would be registered unchanged.
    if (std::isnan(volume) || volume < VOLME_0) {
        warn(call + " @ volume " + numberText(_volume) + " raised to 0");
        volume = VOLME_0;
    } else if (volume > VOLME_250) {
        warn(call + " @ volume " + numberText(_volume) + " lowered to 2.5");
        volume = VOLME_250;
    }
    // Zero or negative counts become 1, so a registered sound has at least one pass.
    const int32_t loops = _loops < 1 ? 1 : _loops;
    // The registry owns the sound through a unique_ptr, so the raw pointers in the effect cache
    // stay valid for as long as the entry exists.
    registry.emplace(_name, std::make_unique<MySound>(*this, _soundClass, _name, _startTime, loops, volume));
}

MySound* MySoundManager::lookup(const Registry& registry, const char* operation,
                                const std::string& _name) const {
    const auto it = registry.find(_name);
    if (it == registry.end()) {
        warn(std::string(operation) + "(" + _name + ") @ not registered, ignored");
        return nullptr;
    }
    return it->second.get();
}

void MySoundManager::playSE(const std::string& _name) {
    if (isSuspended()) return;
    MySound* se = lookup(mySoundSEArr, "playSE", _name);
    // An effect that could not start is not cached, and no other effect is evicted for it.
    if (!se || !se->_play()) return;
    for (const MySound* cached : cacheSEArray) {
        if (cached == se) return;
    }
    // The new effect is already playing but not yet in the cache, so it cannot be picked for
    // eviction itself.
    if (static_cast<int32_t>(cacheSEArray.size()) >= cacheSEMax) evictOldestSE();
    cacheSEArray.push_back(se);
}

// Looks for the earliest last start, because replaying a cached effect renews its time without
// moving it in the array. On a tie the entry nearer the front goes. The cache must not be empty.
void MySoundManager::evictOldestSE() {
    MySound* oldest = cacheSEArray.front();
    for (MySound* cached : cacheSEArray) {
        if (cached->lastStart() < oldest->lastStart()) oldest = cached;
    }
    // Stopping also removes the entry through removeFromCache(), which frees the slot; this has to
    // wait until the loop over the cache is done.
    oldest->_stop();
}

void MySoundManager::stopSE(const std::string& _name) {
    if (isSuspended()) return;
    if (MySound* se = lookup(mySoundSEArr, "stopSE", _name)) se->_stop();
}

void MySoundManager::stopSEAll() {
    if (isSuspended()) return;
    for (auto& [name, se] : mySoundSEArr) se->_stop();
}

// Does not test for suspension, so effects can still be paused once the game counts as suspended.
// Effects that are not playing are stopped instead, which unloads them.
void MySoundManager::chudanSEAll() {
    for (auto& [name, se] : mySoundSEArr) {
        // A paused effect no longer counts as playing, so a second call would reach _stop() and
        // wipe its pause mark.
        if (se->isPaused()) continue;
        if (se->isPlaying()) {
            se->_chudan();
        } else {
            se->_stop();
        }
    }
}

// Works only once the suspension is over; effects without a pause mark are left alone by
// _rePlay().
void MySoundManager::rePlaySEAll() {
    if (isSuspended()) return;
    for (auto& [name, se] : mySoundSEArr) se->_rePlay();
}

void MySoundManager::volOffSE() {
    if (isSuspended()) return;
    // Idle effects get the flag too, so one started later begins silent.
    for (auto& [name, se] : mySoundSEArr) se->setOff(true);
}

void MySoundManager::volOnSE() {
    if (isSuspended()) return;
    for (auto& [name, se] : mySoundSEArr) se->setOff(false);
}

void MySoundManager::playBGM(const std::string& _name) {
    // Asking for the current track again leaves it running rather than restarting it.
    if (isSuspended() || _name == nowBGM) return;
    // Looked up before the old track is stopped, so an unknown name leaves the music as it was.
    MySound* next = lookup(mySoundBGMArr, "playBGM", _name);
    if (!next) return;
    if (!nowBGM.empty()) mySoundBGMArr.at(nowBGM)->_stop();
    next->_play();
    nowBGM = _name;
}

void MySoundManager::stopBGM() {
    if (isSuspended() || nowBGM.empty()) return;
    // at() finds the entry because nowBGM only ever takes a name that lookup() found, and entries
    // are not removed. The name is cleared after its last use here.
    mySoundBGMArr.at(nowBGM)->_stop();
    nowBGM.clear();
}

void MySoundManager::stopFadeBGM(int32_t _msec) {
    if (isSuspended() || nowBGM.empty()) return;
    // nowBGM stays set while the fade runs; the final step clears it through stopBGM().
    mySoundBGMArr.at(nowBGM)->_stop_fade(_msec);
}

// Leaves nowBGM alone, since rePlayBGM() uses it to find the track to resume.
void MySoundManager::chudanBGM() {
    for (auto& [name, bgm] : mySoundBGMArr) {
        if (bgm->isPaused()) continue;
        if (bgm->isPlaying()) {
            bgm->_chudan();
        } else {
            bgm->_stop();
        }
    }
}

void MySoundManager::rePlayBGM() {
    if (isSuspended() || nowBGM.empty()) return;
    mySoundBGMArr.at(nowBGM)->_rePlay();
}

void MySoundManager::volOffBGM() {
    if (isSuspended()) return;
    for (auto& [name, bgm] : mySoundBGMArr) bgm->setOff(true);
}

void MySoundManager::volOnBGM() {
    if (isSuspended()) return;
    for (auto& [name, bgm] : mySoundBGMArr) bgm->setOff(false);
}

// Unloads sounds that ended by themselves, as their sound objects stay loaded until a stop. A
// paused sound counts as not playing and would lose its pause mark, so resume first.
void MySoundManager::no_play_del_all() {
    if (isSuspended()) return;
    for (auto& [name, bgm] : mySoundBGMArr) {
        if (!bgm->isPlaying()) bgm->_stop();
    }
    for (auto& [name, se] : mySoundSEArr) {
        if (!se->isPlaying()) se->_stop();
    }
}

// The system and the game each have their own flag, so clearing one leaves the other as it was.
// Stored volumes are untouched, which lets unMute() bring them back.
void MySoundManager::mute(bool fromSystem) {
    (fromSystem ? _isMutedFromSystem : _isMuted) = true;
    refreshAll();
}

void MySoundManager::unMute(bool fromSystem) {
    (fromSystem ? _isMutedFromSystem : _isMuted) = false;
    refreshAll();
}

void MySoundManager::refreshAll() {
    for (auto& [name, bgm] : mySoundBGMArr) bgm->refreshSoundTrans();
    for (auto& [name, se] : mySoundSEArr) se->refreshSoundTrans();
}

// Returns null for an unknown name without the warning that lookup() logs.
const MySound* MySoundManager::findSE(const std::string& _name) const {
    const auto it = mySoundSEArr.find(_name);
    return it == mySoundSEArr.end() ? nullptr : it->second.get();
}

const MySound* MySoundManager::findBGM(const std::string& _name) const {
    const auto it = mySoundBGMArr.find(_name);
    return it == mySoundBGMArr.end() ? nullptr : it->second.get();
}

std::vector<std::string> MySoundManager::seNames() const {
    std::vector<std::string> names;
    for (const auto& [name, se] : mySoundSEArr) names.push_back(name);
    return names;
}

std::vector<std::string> MySoundManager::bgmNames() const {
    std::vector<std::string> names;
    for (const auto& [name, bgm] : mySoundBGMArr) names.push_back(name);
    return names;
}

// Lists names in the order they entered the cache, which need not be the order of their last
// start.
std::vector<std::string> MySoundManager::cacheSENames() const {
    std::vector<std::string> names;
    for (const MySound* cached : cacheSEArray) names.push_back(cached->name());
    return names;
}

void MySoundManager::removeFromCache(const MySound& mySound) {
    // Matches by address. Every stop calls this, so for tracks and uncached effects it simply
    // finds nothing.
    std::erase(cacheSEArray, &mySound);
}

void MySoundManager::onEnterFrame() {
    if (isSuspended()) return;
    // A step may stop the track (the fade's end); the registry itself never changes.
    for (auto& [name, bgm] : mySoundBGMArr) {
        // Only a playing track with a fade under way is stepped; a paused one keeps its place in
        // the fade.
        if (bgm->isPlaying() && bgm->isFading()) bgm->sound_loop();
    }
}

}  // namespace tovinka::system
