/*
 * Carries an object from cell to cell over several frames. setNextPosition swaps the registration
 * at once and stores the offset per frame, moveToNextPosition applies it, and finishStep puts the
 * object on the destination and calls the virtual moveFinished. Until then map is the cell being
 * left and nextMap the one being entered; a null nextMap means that no step is armed.
 */
#include "data/MovingFieldObject.h"

#include <string>

#include "data/FieldManager.h"
#include "data/Map.h"
#include "platform/core/Log.h"

namespace tovinka::data {

MovingFieldObject::MovingFieldObject(FieldManager& manager, uint32_t attribute, Map* map)
    : FieldObject(manager, attribute, map) {}

// An armed step has already given up its entry on map, so the one to remove is on nextMap;
// registeredMap picks between them.
void MovingFieldObject::removeFromMap() {
    if (Map* registered = registeredMap()) registered->remove(attribute, this);
}

void MovingFieldObject::moveMap(Map& newMap) {
    FieldObject::moveMap(newMap);
    nextMap = nullptr;
    currentMoveFrame = 0;
    moveChangeX = 0;
    moveChangeY = 0;
}

void MovingFieldObject::setTargetMap(Map* tile) {
    if (tile) turnTo(tile->position);
    targetMap = tile;
}

bool MovingFieldObject::isMovablePosition(const Map&) const {
    return true;
}

Map* MovingFieldObject::aheadMap() const {
    return neighbour(direction);
}

Map* MovingFieldObject::behindMap() const {
    return neighbour(DIRECTION::reverse(direction));
}

Map* MovingFieldObject::canMoveDirection(std::string_view dir) const {
    Map* tile = neighbour(dir);
    return tile && isMovablePosition(*tile) ? tile : nullptr;
}

std::string_view MovingFieldObject::getMappedDirection(const Map& tile) {
    if (tile.contains(UP_ONLY)) return DIRECTION::UP;
    if (tile.contains(DOWN_ONLY)) return DIRECTION::DOWN;
    if (tile.contains(LEFT_ONLY)) return DIRECTION::LEFT;
    if (tile.contains(RIGHT_ONLY)) return DIRECTION::RIGHT;
    return DIRECTION::NONE;
}

void MovingFieldObject::turnTo(const Position& pos) {
    if (!map) return;
    if (const std::string_view towards = directionTowards(map->position, pos); towards != DIRECTION::NONE) {
        direction = towards;
    }
}

// Rows win over columns: from (5, 5) to (3, 9) gives UP, and the columns count when both rows are
// equal.
std::string_view MovingFieldObject::directionTowards(const Position& from, const Position& to) {
    if (to.v < from.v) return DIRECTION::UP;
    if (to.v > from.v) return DIRECTION::DOWN;
    if (to.h < from.h) return DIRECTION::LEFT;
    if (to.h > from.h) return DIRECTION::RIGHT;
    return DIRECTION::NONE;
}

// Neither FORCE nor a mark is enough alone. selectNextPosition uses the answer to keep the facing
// when the way ahead is blocked.
bool MovingFieldObject::turnToForceDirection() {
    if (!map || !map->contains(FORCE)) return false;
    const std::string_view mark = getMappedDirection(*map);
    if (mark == DIRECTION::NONE) return false;
    direction = mark;
    return true;
}

Map* MovingFieldObject::findMovableDirectionMap(std::span<const std::string_view> leaveOut) const {
    for (std::string_view dir : DIRECTION::ALL_DIRECTIONS) {
        bool skipped = false;
        for (std::string_view out : leaveOut) skipped = skipped || out == dir;
        if (skipped) continue;
        Map* tile = canMoveDirection(dir);
        // Going up into a cell marked DOWN would lead straight back, so it is passed over; a mark
        // pointing up or sideways is accepted.
        if (!tile || getMappedDirection(*tile) == DIRECTION::reverse(dir)) continue;
        return tile;
    }
    return nullptr;
}

void MovingFieldObject::setNextPosition(Map& destination) {
    nextMap = &destination;
    // With moveFrame 20 and a destination 40 to the right, each frame adds 2 to x.
    // currentMoveFrame is not reset here, so it must already be 0, as finishStep and moveMap leave
    // it.
    moveChangeX = (destination.point.x - x) / moveFrame;
    moveChangeY = (destination.point.y - y) / moveFrame;
    // Tokens share cells (they never block one another), so a cell already marked is no fault for them.
    const bool registered = destination.add(attribute, this) || attribute == FieldObject::WOOL;
    const bool unregistered = !map || map->remove(attribute, this);
    if (!registered || !unregistered) {
        platform::Log::warning("WARNING!!! MovingFieldObject.setNextPosition " + name + ": " +
                             (registered ? ""
                                         : "not registered on (" + std::to_string(destination.position.v) +
                                               ", " + std::to_string(destination.position.h) + ") ") +
                             (unregistered ? ""
                                           : "not unregistered from (" + std::to_string(v()) + ", " +
                                                 std::to_string(h()) + ")"));
    }
}

// map has to change before moveFinished runs, because the target test there compares with the new
// cell. nextMap is left for moveFinished to clear, so an override must call the base method or the
// step stays armed.
void MovingFieldObject::finishStep() {
    map = nextMap;
    placeOnMap();
    moveChangeX = 0;
    moveChangeY = 0;
    currentMoveFrame = 0;
    moveFinished();
}

void MovingFieldObject::moveFinished() {
    nextMap = nullptr;
    if (targetMap && targetMap == map) targetMap = nullptr;
}

// moveMap clears nextMap, so the step is armed after it. With moveFrame 10 the next advance counts
// to 11, which is not below 10, and finishStep runs.
void MovingFieldObject::moveMapAndMoveFinished(Map& tile) {
    moveMap(tile);
    nextMap = &tile;
    moveChangeX = 0;
    moveChangeY = 0;
    currentMoveFrame = static_cast<int32_t>(moveFrame);
}

Map* MovingFieldObject::neighbour(std::string_view dir) const {
    if (!map) return nullptr;
    const Position& here = map->position;
    Position next;
    switch (DIRECTION::indexOf(dir)) {
        case DIRECTION::UP_INDEX:
            next = here.up();
            break;
        case DIRECTION::DOWN_INDEX:
            next = here.down();
            break;
        case DIRECTION::LEFT_INDEX:
            next = here.left();
            break;
        case DIRECTION::RIGHT_INDEX:
            next = here.right();
            break;
        default:
            return noDirection(dir);
    }
    return manager.getMapFrom(next.v, next.h);
}

Map* MovingFieldObject::noDirection(std::string_view dir) const {
    platform::Log::warning("WARNING!!! MovingFieldObject " + name + ": no direction \"" + std::string(dir) +
                           "\"");
    return nullptr;
}

}  // namespace tovinka::data
