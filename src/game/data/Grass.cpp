/*
 * Runs a tuft through a repeating cycle driven by frame counts and two outside calls. playLoop
 * counts down the pause, the growth and the hiding, while readiness lasts until grow() is called
 * and the grown state until eat() takes the last bite. After initialize, phase changes go through
 * nextPhase, which brings the flags, grid cells, view and counters along with the phase.
 */
#include "data/Grass.h"

#include <string>

#include "data/EatPoint.h"
#include "data/FieldManager.h"
#include "data/IFGrassView.h"
#include "platform/core/Log.h"

namespace tovinka::data {

Grass::Grass(FieldManager& manager, Map& tile) : FieldObject(manager, FOOD, &tile) {}

Grass::~Grass() = default;

void Grass::initialize(uint32_t, const Map::ArrivedCallback& eatPointArrived) {
    phase = PHASE_INTERVAL;
    intervalFrames = INTERVAL;
    const Position& here = map->position;
    for (const Position& pos : {here.up(), here.down(), here.left(), here.right()}) {
        Map* tile = manager.getMapFrom(pos.v, pos.h);
        // A neighbour without a cell gets no spot, so the list may hold fewer than four, or none.
        if (!tile || tile->contains(WALL)) continue;
        auto spot = std::make_unique<EatPoint>(manager, *tile);
        spot->initialize(*this, eatPointArrived);
        eatPoints.push_back(std::move(spot));
    }
}

void Grass::playLoop() {
    if (growing.tick()) nextPhase();
    if (mcObj) mcObj->playLoop();
    if (phase == PHASE_INTERVAL) {
        if (--intervalFrames <= 0) nextPhase();
    } else if (phase == PHASE_HIDE) {
        if (--hideFrames <= 0) nextPhase();
    }
}

void Grass::grow() {
    nextPhase(PHASE_GROW);
}

void Grass::eat() {
    if (phase != PHASE_WAITING) {
        platform::Log::write("Grass.eat " + name + ": not grown (phase " + std::to_string(phase) +
                             "), no bite");
        return;
    }
    // With EAT_LIMIT 3 the first two bites leave 2 and 1 and end here; the third leaves 0 and goes
    // on.
    if (--eatCount > 0) return;
    nextPhase(PHASE_HIDE);
    // Called last, so the hook finds the tuft already hiding and off the grid.
    if (eatenCallback) eatenCallback(*this);
}

void Grass::refreshObj() {
    if (!mcObj) return;
    switch (phase) {
        case PHASE_INTERVAL:
        case PHASE_READY:
            mcObj->hide();
            break;
        case PHASE_GROW:
            mcObj->grow();
            break;
        case PHASE_WAITING:
        // The full picture stays up while hiding; the pause that follows takes it away.
        case PHASE_HIDE:
            mcObj->grown();
            break;
        default:
            break;
    }
}

void Grass::dispose() {
    if (disposed) return;
    leaveGrid();
    grownCallback = nullptr;
    eatenCallback = nullptr;
    for (auto& spot : eatPoints) spot->dispose();
    eatPoints.clear();
    growing.cancel();
    FieldObject::dispose();
}

void Grass::nextPhase(uint32_t next) {
    // Without an argument READY (2) becomes GROW (3), and HIDE (5) wraps to INTERVAL (1).
    phase = next != PHASE_NONE ? next : (phase >= PHASE_HIDE ? PHASE_INTERVAL : phase + 1);
    isReady = phase == PHASE_READY;
    isGrown = phase == PHASE_WAITING;
    switch (phase) {
        case PHASE_INTERVAL:
            intervalFrames = INTERVAL;
            leaveGrid();
            if (mcObj) mcObj->hide();
            break;
        case PHASE_GROW:
            eatCount = EAT_LIMIT;
            if (mcObj) mcObj->grow();
            growing.start(GROW_FRAMES);
            break;
        case PHASE_WAITING:
            // The cell and its spots are registered before the hook runs, so it can rely on them.
            addToMap();
            for (auto& spot : eatPoints) spot->addToMapWithCallback();
            if (grownCallback) grownCallback(*this);
            break;
        case PHASE_HIDE:
            // The tuft is eaten up: it feeds no one while it hides, so that it always regrows.
            hideFrames = HIDE_FRAMES;
            leaveGrid();
            break;
        default:
            break;
    }
}

void Grass::leaveGrid() {
    removeFromMap();
    for (auto& spot : eatPoints) spot->removeFromMapWithCallback();
}

}  // namespace tovinka::data
