/*
 * Runs a sheep frame by frame: playLoop ticks the meal and growth countdowns, calls update and
 * hands the position to the view. update applies a requested pose, advances the armed step and,
 * when its counter runs over, calls decide, which chooses a facing and arms the next step through
 * selectNextPosition. A finished step comes back through moveFinished, which calls the arrival
 * hook of the new cell. The view may be missing: the rules run the same without it.
 */
#include "data/Sheep.h"

#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/IFSheepView.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "data/SameWord.h"
#include "utilities/RandomUtils.h"

namespace tovinka::data {
namespace {

// Words of poses that a sheep does not take, such as "show" or "walkAction", end as "none" too.
Pose sheepPose(std::string_view word) {
    for (Pose known : {Sheep::POSE_STAY, Sheep::POSE_WALK, Sheep::POSE_RUN, Sheep::POSE_EAT, Sheep::POSE_STOP,
                       Sheep::POSE_SLEEP}) {
        if (known == word) return known;
    }
    return Sheep::POSE_NONE;
}

}  // namespace

Sheep::Sheep(FieldManager& manager, Map* map) : MovingFieldObject(manager, SHEEP, map) {}

Sheep::~Sheep() = default;

void Sheep::initialize(uint32_t kind, bool grown, std::string_view newPose, std::string_view newDirection) {
    no = kind;
    isGrown = grown;
    pose = sheepPose(newPose);
    // direction is a view, so keeping the caller's own text would tie it to the lifetime of that
    // text, for instance of the save record.
    direction = DIRECTION::canonical(newDirection);
    nextPose = POSE_NONE;
    targetMap = nullptr;
    // The record holds no meal countdown, so a sheep restored in mid-meal would have nothing to
    // end it; the meal counts as finished instead.
    if (pose == POSE_EAT) {
        isGrown = true;
        pose = POSE_STAY;
    }
    moveFrame = MOVE_FRAME;
    currentMoveFrame = 0;
    counter = utilities::RandomUtils::range(0, 10);
    refreshObj();
}

void Sheep::initFromSheepData(const SheepData& data) {
    initialize(data.no, data.isGrown, data.pose, data.direction);
    map = manager.getMapFrom(static_cast<int32_t>(data.posV), static_cast<int32_t>(data.posH));
    placeOnMap();
    targetMap = data.tgtV == -1 ? nullptr : manager.getMapFrom(data.tgtV, data.tgtH);
    locationNo = data.locationNo;
}

SheepData Sheep::toSheepData() const {
    const uint32_t areaNo = area ? area->areaNo : 0;
    // In mid-step the sheep is registered on the cell it steps onto: that cell's arrival is the one
    // still to come, while the cell being left has had its own.
    const Map* tile = registeredMap();
    // Without a cell, -1 goes through the unsigned fields and is cast back to -1 by
    // initFromSheepData.
    const int32_t tileV = tile ? tile->position.v : -1;
    const int32_t tileH = tile ? tile->position.h : -1;
    return SheepData(no, isGrown, std::string(pose.word()), std::string(direction),
                     static_cast<uint32_t>(tileV), static_cast<uint32_t>(tileH),
                     targetMap ? targetMap->position.v : -1, targetMap ? targetMap->position.h : -1, areaNo,
                     locationNo);
}

system::SaveList Sheep::toSheepDataArray() const {
    system::SaveList row = toSheepData().toArray();
    row.pop_back();
    return row;
}

void Sheep::playLoop(bool draw) {
    // The grow countdown is ticked after the meal's, so that growUp's wait counts in this same pass.
    if (mealCountdown.tick()) growUp();
    if (growCountdown.tick()) finishGrowing();
    update();
    if (mcObj) {
        mcObj->setPosition(x, y);
        mcObj->playLoop(draw);
    }
}

void Sheep::update() {
    // Taken over before the stop test, so that a stop() request already holds in this update. A
    // stopped sheep returns before the step and the counter, which freezes both until another pose
    // is set.
    if (nextPose != POSE_NONE) {
        pose = nextPose;
        nextPose = POSE_NONE;
    }
    if (pose == POSE_STOP) {
        refreshPose();
        return;
    }
    moveToNextPosition();
    if (pose == POSE_EAT) {
        counter = 0;
        return;
    }
    // With moveFrame 20 the counter passes at 21. A step armed by decide moves in the next 20
    // updates and is finished when the 21st decides again.
    if (++counter <= static_cast<int32_t>(moveFrame)) return;
    counter = 0;
    decide();
}

// The first matching rule wins: the cell's mark, then the target, then a push from behind, then
// chance. The sheep must stand on a cell, since map is read without a test.
void Sheep::decide() {
    if (const std::string_view mark = getMappedDirection(*map); mark != DIRECTION::NONE) {
        direction = mark;
        pose = POSE_WALK;
    } else if (targetMap) {
        pose = POSE_WALK;
        direction = directionToTarget();
    } else if (isPushedFromBehind()) {
        if (Map* free = findMovableDirectionMap()) {
            pose = POSE_WALK;
            turnTo(free->position);
        } else {
            pose = POSE_STAY;
        }
    } else if (utilities::RandomUtils::range(0, 10) <= 3) {
        pose = POSE_STAY;
    } else {
        pose = POSE_WALK;
        changeDirection();
    }
    if (pose == POSE_WALK && !selectNextPosition()) pose = POSE_STAY;
    refreshPose();
    // Stored last, because directionToTarget still needs the cell of the decision before. An armed
    // step has not changed map yet, so this is the cell being left.
    previousDecisionMap = map;
}

// A sheep that came from (5, 4) to (5, 5) has LEFT as its way back and does not take it, even for
// a target at (5, 2). If it decided on this same cell last time, the way back is NONE and no
// direction is barred.
std::string_view Sheep::directionToTarget() const {
    const Position& here = map->position;
    const std::string_view wayBack =
        previousDecisionMap ? directionTowards(here, previousDecisionMap->position) : DIRECTION::NONE;
    const Position& target = targetMap->position;
    if (target.v < here.v && wayBack != DIRECTION::UP && canMoveDirection(DIRECTION::UP))
        return DIRECTION::UP;
    if (target.v > here.v && wayBack != DIRECTION::DOWN && canMoveDirection(DIRECTION::DOWN))
        return DIRECTION::DOWN;
    if (target.h < here.h && wayBack != DIRECTION::LEFT && canMoveDirection(DIRECTION::LEFT))
        return DIRECTION::LEFT;
    if (target.h > here.h && wayBack != DIRECTION::RIGHT && canMoveDirection(DIRECTION::RIGHT)) {
        return DIRECTION::RIGHT;
    }
    return direction;
}

bool Sheep::isPushedFromBehind() const {
    const Map* behind = behindMap();
    if (!behind || !behind->contains(SHEEP)) return false;
    // The cast relies on objects registered under SHEEP being Sheep.
    const auto* other = static_cast<const Sheep*>(behind->getObject(SHEEP));
    return other && other->direction == direction;
}

bool Sheep::selectNextPosition() {
    const bool forced = turnToForceDirection();
    if (Map* ahead = canMoveDirection(direction)) {
        setNextPosition(*ahead);
        return true;
    }
    // The random turn does not move the sheep now: decide makes it stand, and a later decision
    // starts from the new facing.
    if (!forced) {
        changeDirection();
        refreshPose();
    }
    return false;
}

void Sheep::eating(const Map& grassTile) {
    if (isMoving() || isGrown || pose == POSE_EAT) return;
    targetMap = nullptr;
    pose = POSE_EAT;
    turnTo(grassTile.position);
    refreshPose();
    // While the meal lasts, update holds the counter at 0, so no decision interrupts it.
    mealCountdown.start(EAT_FRAMES);
}

void Sheep::growUp() {
    // Requested rather than set: when playLoop calls this, the update of the same frame applies
    // it. isGrown stays false until finishGrowing.
    nextPose = POSE_STAY;
    refreshPose();
    if (mcObj) mcObj->showGrowEffect();
    growCountdown.start(GROW_FRAMES);
}

void Sheep::finishGrowing() {
    isGrown = true;
    // Forced, because refreshPose compares pose and direction but not isGrown.
    refreshPose(true);
    if (growUpFinishedCallback) growUpFinishedCallback(*this);
}

void Sheep::changeDirection(std::string_view dir) {
    if (DIRECTION::canonical(dir) != DIRECTION::NONE) direction = DIRECTION::canonical(dir);
    // Draws 0 and 1 keep the facing and each direction has two draws, so the facing stays the same
    // in 4 of 10 cases.
    switch (utilities::RandomUtils::range(0, 9)) {
        case 2:
        case 3:
            direction = DIRECTION::UP;
            break;
        case 4:
        case 5:
            direction = DIRECTION::DOWN;
            break;
        case 6:
        case 7:
            direction = DIRECTION::LEFT;
            break;
        case 8:
        case 9:
            direction = DIRECTION::RIGHT;
            break;
        default:
            break;
    }
}

void Sheep::shear() {
    isGrown = false;
    targetMap = nullptr;
    refreshPose();
}

void Sheep::hide() {
    visible = false;
    if (mcObj) mcObj->setVisible(false);
}

void Sheep::show() {
    visible = true;
    if (mcObj) mcObj->setVisible(true);
}

void Sheep::landOn() {
    if (mcObj) mcObj->startLandOnAnimation();
}

void Sheep::refreshObj() {
    changeVariety();
    refreshPose(true);
}

void Sheep::changeVariety() {
    if (mcObj) mcObj->changeVariety(variety());
}

void Sheep::sendPose() {
    // Recorded even without a view, so a view attached later needs a forced refresh, as refreshObj
    // does.
    sentPose = pose;
    sentDirection = direction;
    if (!mcObj) return;
    mcObj->update(pose, direction, isGrown);
    mcObj->setVisible(visible);
}

// setNextPosition registers a sheep on its destination at once, so the SHEEP test also refuses a
// cell that another sheep is still walking to.
bool Sheep::isMovablePosition(const Map& tile) const {
    if (isGrown) return !tile.contains(WALL | SHEEP | WATER);
    return !tile.contains(WALL | SHEEP | FOOD | WATER | GROWN_ONLY);
}

void Sheep::moveFinished() {
    // The base runs first: it clears nextMap, and after the hook it would wipe out a step that the
    // hook had armed.
    MovingFieldObject::moveFinished();
    map->arrived(this);
}

void Sheep::moveMap(Map& newMap) {
    MovingFieldObject::moveMap(newMap);
    if (mcObj) mcObj->setPosition(x, y);
}

void Sheep::dispose() {
    if (disposed) return;
    growUpFinishedCallback = nullptr;
    mealCountdown.cancel();
    growCountdown.cancel();
    area = nullptr;
    targetMap = nullptr;
    previousDecisionMap = nullptr;
    FieldObject::dispose();
}

const std::string& Sheep::variety() const {
    // The result is a reference, so the empty text has to outlive the call.
    static const std::string none;
    const Master::Master* master = manager.master();
    return master && master->sheep ? master->sheep->variety(no) : none;
}

}  // namespace tovinka::data
