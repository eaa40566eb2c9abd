#pragma once

#include <cstdint>

#include "platform/core/TimerQueue.h"

namespace tovinka {
class Main;
}

namespace tovinka::system {

// Saves the game once a minute while a scene plays, so a crash or a power loss costs at most that
// minute of play. The save is a suspend's (the player state with the app time), and it is skipped when
// nothing but that time would change.
class PlaySaver {
public:
    static constexpr int64_t INTERVAL_MS = 60'000;

    // Starts the minute timer on the root's services.
    explicit PlaySaver(Main& main);
    ~PlaySaver();
    PlaySaver(const PlaySaver&) = delete;
    PlaySaver& operator=(const PlaySaver&) = delete;

    // One save point: whether it saved (false when skipped). Nothing while suspended, between scenes or before a scene started.
    bool savePoint();

private:
    bool scenePlays() const;

    Main& main_;
    platform::TimerQueue::TimerId timer_ = 0;
};

}  // namespace tovinka::system
