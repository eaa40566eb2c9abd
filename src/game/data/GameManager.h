#pragma once

#include <memory>
#include <vector>

#include "data/FieldManager.h"
#include "platform/core/TimerQueue.h"

namespace tovinka {
class Pro;
}
namespace tovinka::scenes {
class IFEverySecCallback;
}

namespace tovinka::data {

// Drives the player state and the field once per frame and the every-second observers once per
// tick of a repeating one-second timer.
class GameManager {
public:
    static constexpr int64_t SEC_TIMER_INTERVAL_MS = 1000;

    // Stores the player state and makes itself the state's game manager; nothing starts yet.
    explicit GameManager(Pro& pro);
    // Disposes when not yet disposed.
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Builds the field model (stored first, then initialised) and starts the one-second timer.
    void initialize();
    // One frame: the player state's frame step, then the field's when asked for and present.
    void playLoop(bool withField = true);
    // Stops the one-second timer.
    void suspend();
    // Starts it again; nothing while it runs.
    void resume();
    // Appends an every-second observer; one already registered is ignored.
    void addEverySecCallbacks(scenes::IFEverySecCallback* observer);
    // Removes the observer, searching from the last registered.
    void removeEverySecCallbacks(scenes::IFEverySecCallback* observer);
    // Stops the timer and drops the field model and the observers; the manager is not used again.
    void dispose();
    // Whether the one-second timer runs.
    bool isTimerRunning() const { return secTimer != 0; }

    std::unique_ptr<FieldManager> fieldManager;

private:
    void startTimer();
    void everySecProcess();

    Pro& pro;
    platform::TimerQueue::TimerId secTimer = 0;
    std::vector<scenes::IFEverySecCallback*> _everySecCallbacks;
    bool disposed = false;
};

}  // namespace tovinka::data
