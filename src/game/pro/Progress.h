#pragma once

#include <cstdint>

namespace tovinka {

// The tutorials of the game, each shown once.
enum class Tutorial { Op, Capture, Mix, Gacha, Fever, RainbowStone, RainbowStoneAuto, Exchange, Expansion1 };

// The one-time moments of a game that the player state remembers.
enum class Moment {
    FirstTime,           // the game has not started its first run yet
    GodSheepReleased,    // every kind but the last has been caught
    GodSheepPopPending,  // the farm is still to announce that
    CompletedSheepPopShown,
    CompletedSheepPop2Shown,
};

// How far the player has come: the tutorials finished, the tutorial scenario a scene is to show next,
// and the one-time moments passed.
class Progress {
    friend class ProSavedKeys;

public:
    bool isFinished(Tutorial tutorial) const;
    void finish(Tutorial tutorial) { setFinished(tutorial, true); }
    void setFinished(Tutorial tutorial, bool finished);

    // The tutorial scenario the next scene shows; NO_SCENARIO when none waits.
    static constexpr int32_t NO_SCENARIO = -1;
    int32_t scenarioToShow() const { return scenarioToShow_; }
    void queueScenario(int32_t scenarioNo) { scenarioToShow_ = scenarioNo < 0 ? NO_SCENARIO : scenarioNo; }
    void clearScenario() { scenarioToShow_ = NO_SCENARIO; }

    bool has(Moment moment) const;
    void set(Moment moment, bool passed = true);

private:
    bool& flag(Tutorial tutorial);
    bool& flag(Moment moment);

    bool op_ = false;
    bool capture_ = false;
    bool mix_ = false;
    bool gacha_ = false;
    bool fever_ = false;
    bool rainbowStone_ = false;
    bool rainbowStoneAuto_ = false;
    bool exchange_ = false;
    bool expansion1_ = false;
    int32_t scenarioToShow_ = NO_SCENARIO;
    bool firstTime_ = true;
    bool godSheepReleased_ = false;
    bool godSheepPopPending_ = false;
    bool completedSheepPopShown_ = false;
    bool completedSheepPop2Shown_ = false;
};

}  // namespace tovinka
