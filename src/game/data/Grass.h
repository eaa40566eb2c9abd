#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/FieldObject.h"
#include "data/Map.h"
#include "lib/delay/FrameCountdown.h"

namespace tovinka::data {

class EatPoint;
class IFGrassView;

// A grass tuft: an empty pause, readiness, a short growth, a grown state with up to three bites, and a
// hiding pause. While grown it holds its cell (FOOD) and lays an eating spot on each neighbour without
// a wall.
class Grass : public FieldObject {
public:
    static constexpr uint32_t PHASE_NONE = 0;
    static constexpr uint32_t PHASE_INTERVAL = 1;
    static constexpr uint32_t PHASE_READY = 2;
    static constexpr uint32_t PHASE_GROW = 3;
    static constexpr uint32_t PHASE_WAITING = 4;
    static constexpr uint32_t PHASE_HIDE = 5;
    static constexpr uint32_t INTERVAL = 40;
    static constexpr uint32_t HIDE_FRAMES = 35;
    static constexpr uint32_t GROW_FRAMES = 10;
    static constexpr uint32_t EAT_LIMIT = 3;

    // A tuft on that cell, not registered, in PHASE_NONE.
    Grass(FieldManager& manager, Map& tile);
    ~Grass() override;

    // Enters PHASE_INTERVAL (without its entry actions) and builds the eating spots on the neighbours,
    // up, down, left, right, that carry no wall now. The pasture number is not used.
    void initialize(uint32_t areaNo, const Map::ArrivedCallback& eatPointArrived);
    // One frame: the growth countdown, the view, then the phase's own countdown.
    void playLoop();
    // Starts growing at once, whatever the phase.
    void grow();
    // One bite; the last one sends the tuft into hiding and reports it. A bite on a tuft that is not
    // grown is refused with a log line.
    void eat();
    // Brings a newly attached view up to date with the phase.
    void refreshObj();
    // Leaves the grid with its spots, whatever the phase, and drops its hooks.
    void dispose() override;

    uint32_t phase = PHASE_NONE;
    int32_t eatCount = 0;
    bool isReady = false;
    bool isGrown = false;
    std::vector<std::unique_ptr<EatPoint>> eatPoints;
    std::shared_ptr<IFGrassView> mcObj;
    std::function<void(Grass&)> grownCallback;
    std::function<void(Grass&)> eatenCallback;

private:
    // Enters the phase (PHASE_NONE: the one after the current, wrapping to PHASE_INTERVAL).
    void nextPhase(uint32_t next = PHASE_NONE);
    void leaveGrid();

    int32_t intervalFrames = -1;
    int32_t hideFrames = -1;
    lib::delay::FrameCountdown growing;
};

}  // namespace tovinka::data
