#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/TimerQueue.h"

namespace tovinka {
class Pro;
}

namespace tovinka::system {

class MySqlLite;
class SceneController;

// Saves the game once a minute while a scene plays, so a crash or a power loss costs at most that
// minute of play. The save is a suspend's (the player state with the app time), and it is skipped when
// nothing but that time would change.
class PlaySaver {
public:
    static constexpr int64_t INTERVAL_MS = 60'000;

    // Starts the minute timer on the root's services, which outlive it; `isSuspended` answers whether
    // the app is suspended.
    PlaySaver(const SceneController& scenes, Pro& pro, MySqlLite& store, std::function<bool()> isSuspended);
    ~PlaySaver();
    PlaySaver(const PlaySaver&) = delete;
    PlaySaver& operator=(const PlaySaver&) = delete;

    // One save point: whether it saved (false when skipped). Nothing while suspended, between scenes or before a scene started.
    bool savePoint();

private:
    bool scenePlays() const;

    const SceneController& scenes_;
    Pro& pro_;
    MySqlLite& store_;
    std::function<bool()> isSuspended_;
    platform::TimerQueue::TimerId timer_ = 0;
};

}  // namespace tovinka::system
