#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "data/DIRECTION.h"
#include "data/FieldObject.h"
#include "data/Position.h"

namespace tovinka::data {

// A field object that walks from cell to cell: a step is armed towards a neighbour, advanced once per
// frame over moveFrame frames and finished on the neighbour's centre.
class MovingFieldObject : public FieldObject {
public:
    MovingFieldObject(FieldManager& manager, uint32_t attribute, Map* map = nullptr);

    // While a step is armed, unregisters from the step's destination, else from the current cell.
    void removeFromMap() override;
    // The base's move; an armed step is dropped, so that the mover stands on the new cell.
    void moveMap(Map& newMap) override;
    // With a cell, first faces it; then stores it as the target (null clears the target).
    void setTargetMap(Map* tile);
    // Whether the mover may enter the cell; the base lets it enter any.
    virtual bool isMovablePosition(const Map& tile) const;
    // The cell the mover is registered on: during a step its destination, else its current cell.
    Map* registeredMap() const { return nextMap ? nextMap : map; }
    // A step is armed and has advanced at least one frame.
    bool isMoving() const { return nextMap && currentMoveFrame > 0; }
    // The neighbour in the facing direction, or in the opposite one; null without one.
    Map* aheadMap() const;
    Map* behindMap() const;
    // The neighbour in that direction when isMovablePosition accepts it, else null.
    Map* canMoveDirection(std::string_view dir) const;
    // The cell's one-way mark, read in the order up, down, left, right; NONE without one.
    static std::string_view getMappedDirection(const Map& tile);
    // Faces the position, rows compared before columns; unchanged on the current cell.
    void turnTo(const Position& pos);
    // The direction from one cell towards another, rows compared before columns; NONE for the same cell.
    static std::string_view directionTowards(const Position& from, const Position& to);
    // On a forced cell with a one-way mark: faces the mark and answers true.
    bool turnToForceDirection();
    // The first enterable neighbour, trying up, down, left, right, that is not left out and whose mark
    // does not lead back towards the mover; null when none passes.
    Map* findMovableDirectionMap(std::span<const std::string_view> leaveOut = {}) const;
    // Arms a step: registers on the destination and unregisters from the current cell at once.
    void setNextPosition(Map& destination);
    // Advances the armed step by one frame: true while it goes on, false without a step or when it has
    // just finished (then the mover stands on the destination and moveFinished has run). Every mover
    // runs it every frame, so the frames inside a step are inline.
    bool moveToNextPosition() {
        if (!nextMap) return false;
        ++currentMoveFrame;
        x += moveChangeX;
        y += moveChangeY;
        if (currentMoveFrame < static_cast<int32_t>(moveFrame)) return true;
        finishStep();
        return false;
    }
    // The end of a step: drops the step and a target that was just reached.
    virtual void moveFinished();
    // Places the object on the cell and arms a finished zero-length step there, so that the next
    // advance runs moveFinished at once.
    void moveMapAndMoveFinished(Map& tile);

protected:
    // The neighbour of the current cell in that direction; a warning and null for a word that is no
    // direction.
    Map* neighbour(std::string_view dir) const;
    // The warning for a word that is no direction, apart from the neighbour lookup that every step runs.
    Map* noDirection(std::string_view dir) const;
    // The last frame of a step: onto the destination, then moveFinished.
    void finishStep();

    // The step's state, read on every frame, lies beside the base's position.
    Map* nextMap = nullptr;
    int32_t currentMoveFrame = 0;

public:
    uint32_t moveFrame = 10;

protected:
    double moveChangeX = 0;
    double moveChangeY = 0;

public:
    std::string_view direction = DIRECTION::LEFT;
    Map* targetMap = nullptr;
};

}  // namespace tovinka::data
