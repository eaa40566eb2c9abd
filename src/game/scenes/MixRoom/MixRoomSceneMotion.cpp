// The machine's floor of the mix room: swipes, the ball's glide and edge, the walkers on their lanes,
// merging, the machine's effects, the pull of a mix and the depth order.
#include <algorithm>
#include <cmath>

#include "Pro.h"
#include "data/DIRECTION.h"
#include "platform/core/Log.h"
#include "scenes/Common/Sheep.h"
#include "scenes/MixRoom/MixMotion.h"
#include "scenes/MixRoom/MixRoomScene.h"
#include "scenes/MixRoom/SheepBall.h"
#include "scenes/MixRoom/SpiceObject.h"
#include "scenes/MixRoom/WoolObject.h"
#include "utilities/MoveUtils.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::MixRoom {

using platform::Log;
using platform::MovieClip;
using platform::Point;

namespace {

// addPosToLocus keeps one swipe position for this many of its calls.
constexpr uint32_t LOCUS_EVERY = 2;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A clip already on the label is left to run on; sending it there again on each pass of
// machinePlayLoop would hold it at the label's first frame. A null clip is passed over, so callers
// hand in optional children unchecked.
void playUnless(const std::shared_ptr<MovieClip>& clip, const char* label) {
    if (clip && clip->currentLabel() != label) clip->gotoAndPlay(label);
}

void stopAt(const std::shared_ptr<MovieClip>& clip, const char* label) {
    if (clip && clip->currentLabel() != label) clip->gotoAndStop(label);
}

// Takes an object that reported its end out of its floor list and off the floor; it stays alive in
// `pending` until the frame step that reported it is over. Gone already: nothing happens.
template <class T>
void takeOutLater(std::vector<std::shared_ptr<T>>& list, T& one, std::vector<std::shared_ptr<T>>& pending) {
    // The callbacks hand over a plain reference, so the entry is found by address. Looking it up
    // also gives the shared pointer that keeps the object alive.
    const auto it = std::find_if(list.begin(), list.end(), [&one](const auto& each) { return each.get() == &one; });
    if (it == list.end()) return;
    // This copy has to be made before the child is removed and the entry erased: the object is
    // still inside its own frame step, and dropping the last owner would destroy it there.
    pending.push_back(*it);
    if (one.parent()) one.parent()->removeChild(&one);
    list.erase(it);
}

}  // namespace

// Indexed by a walker's list position. The heights are deliberately out of order in the table, so
// the first three walkers stand far apart, at y 245, 160 and 65.
const std::array<MixRoomScene::Lane, 10> MixRoomScene::LANES = {{
    {245, 40, 520},
    {160, 40, 520},
    {65, 100, 470},
    {310, 120, 440},
    {95, 60, 500},
    {190, 30, 520},
    {220, 40, 530},
    {125, 40, 530},
    {280, 70, 500},
    {40, 170, 420},
}};

// Each row is x radius, y radius and degree. The degree falls as the orbit widens, from 15 on the
// 100 by 50 orbit to 5 on the 260 by 130 one.
const std::array<MixRoomScene::Orbit, 7> MixRoomScene::ORBITS = {{
    {100, 50, 15},
    {150, 80, 10},
    {180, 90, 9},
    {200, 100, 8},
    {220, 110, 7},
    {240, 120, 6},
    {260, 130, 5},
}};

// Maps a zero-based list position to a valid lane. Position 10 is logged as walker 11 and gets
// lane 9, at y 40, so several walkers can share that lane.
size_t MixRoomScene::laneOf(size_t index) const {
    if (index < LANES.size()) return index;
    Log::write(logName() + ": walker " + std::to_string(index + 1) + " has no lane of its own; the last one is used");
    return LANES.size() - 1;
}

// Each record's position in the stored list becomes its lane index, and no landing animation is
// started, since these sheep were already in the machine.
void MixRoomScene::restoreMachinesSheep() {
    const auto& machine = services->pro.sheepLists().records(SheepLists::Place::MixMachine);
    for (size_t i = 0; i < machine.size(); ++i) addWalker(machine[i].no, i, false);
}

// Without sheepLinks no walker can be built, and the call leaves both the floor and the list
// unchanged.
void MixRoomScene::addWalker(uint32_t no, size_t index, bool landing) {
    if (!sheepLinks) return;
    auto sheep = std::make_shared<Common::Sheep>(*sheepLinks);
    sheep->initialize(no, false, false);
    const Lane& lane = LANES[laneOf(index)];
    // The offset keeps the start inside the lane: lane 2 runs from 100 to 470, so up to 370 is
    // added to 100.
    sheep->setX(lane.from + utilities::RandomUtils::range(0, static_cast<int32_t>(lane.to - lane.from)));
    sheep->setY(lane.y);
    // The swipe layer takes every touch on the floor.
    sheep->setMouseEnabled(false);
    sheep->setMouseChildren(false);
    sheep->changeRandomDirection();
    sheep->walk();
    // The lambda captures only the scene and gets the sheep as an argument, so the sheep holds no
    // shared pointer to itself. The scene must outlive its walkers.
    sheep->fadeOutFinishedCallback = [this](Common::Sheep& faded) { sheepFadedCallback(faded); };
    if (landing) sheep->startLandOnAnimation();
    if (sheepLayer) sheepLayer->addChild(sheep);
    walkingSheepList.push_back(sheep);
}

// Removes and disposes at once, unlike the deferred path of a faded walker, so it must not run
// from inside a sheep's own step. The index must be valid, and indexes behind it shift down by
// one. The local shared pointer keeps the sheep alive until dispose has run.
void MixRoomScene::removeSheepFromWalkingSheepList(size_t index) {
    const auto sheep = walkingSheepList[index];
    if (sheep->parent()) sheep->parent()->removeChild(sheep.get());
    walkingSheepList.erase(walkingSheepList.begin() + static_cast<std::ptrdiff_t>(index));
    sheep->dispose();
}

// Fires from inside the sheep's playLoop, so it only moves the sheep to the pending list;
// sheepMovePlayLoop disposes it after its loop.
void MixRoomScene::sheepFadedCallback(Common::Sheep& sheep) {
    takeOutLater(walkingSheepList, sheep, pendingSheepRemoval);
}

// The index advances only when the walker is still in its place. With A, B, C in the list and B
// leaving at index 1, C slides into index 1 and is stepped in the same pass instead of being
// skipped.
void MixRoomScene::sheepMovePlayLoop() {
    for (size_t i = 0; i < walkingSheepList.size();) {
        const auto sheep = walkingSheepList[i];
        sheep->playLoop();
        // A walker that faded out during its step has left; the next one now holds this place.
        if (i >= walkingSheepList.size() || walkingSheepList[i] != sheep) continue;
        if (sheep->isMoving && !sheep->isSuspend) {
            // The bounds are those of the walker's current place in the list; a walker past the lanes,
            // logged when it entered, keeps to the last one.
            const Lane& lane = LANES[std::min(i, LANES.size() - 1)];
            // The turn comes before the step, so the step reads the direction as the turn left it.
            // The comparison is strict: in lane 0 a walker at 520 still steps to 522 and is turned
            // on the next pass.
            if (sheep->x() < lane.from) {
                sheep->turn(data::DIRECTION::RIGHT);
            } else if (sheep->x() > lane.to) {
                sheep->turn(data::DIRECTION::LEFT);
            }
            sheep->setX(sheep->x() + (sheep->direction == data::DIRECTION::RIGHT ? WALK_STEP : -WALK_STEP));
        }
        ++i;
    }
    for (const auto& gone : pendingSheepRemoval) gone->dispose();
    pendingSheepRemoval.clear();
}

// Compares in stage points, which is why each walker's origin goes through localToGlobal. On a tie
// the earlier walker wins, and one 9999 or more away is not found. The index returned is good only
// until the list changes.
std::optional<size_t> MixRoomScene::findSheepNearestTo(double x, double y) const {
    std::optional<size_t> nearest;
    double best = 9999;
    for (size_t i = 0; i < walkingSheepList.size(); ++i) {
        // A merged walker fading out is no longer in the machine.
        if (walkingSheepList[i]->isJoinedBall) continue;
        const double d = distance(walkingSheepList[i]->localToGlobal({0, 0}), {x, y});
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// Turns the nearest unmerged walker into the ball's first sheep and returns false, changing
// nothing, when there is none.
bool MixRoomScene::generateFirstSheepBall(double x, double y) {
    const auto nearest = findSheepNearestTo(x, y);
    if (!nearest) return false;
    SheepLists& sheepLists = services->pro.sheepLists();
    const Common::Sheep& seed = *walkingSheepList[*nearest];
    // The record moves from the machine list to the ball list as a pair of calls; both are needed,
    // or the sheep would be counted twice or lost. The ball is then redrawn from the updated list.
    sheepLists.add(SheepLists::Place::MixBall, {seed.no, true});
    sheepLists.removeLastOf(SheepLists::Place::MixMachine, seed.no);
    sheepBall->update(sheepLists.records(SheepLists::Place::MixBall));
    sheepBall->setX(seed.x());
    sheepBall->setY(seed.y());
    sheepBall->setVisible(true);
    existsSheepBall = true;
    Log::write(logName() + ": the first ball from a walker of kind " + std::to_string(seed.no));
    // Comes last because `seed` refers to this walker, which is disposed here; its kind and
    // position have been read by now.
    removeSheepFromWalkingSheepList(*nearest);
    return true;
}

void MixRoomScene::tapDownSwipeLayer(platform::MouseEvent&) {
    if (isSuspend || forecast.totalSheepCount == 0 || leaving) return;
    isSwiping = true;
}

void MixRoomScene::tapMoveSwipeLayer(platform::MouseEvent& event) {
    if (forecast.totalSheepCount == 0 || leaving) return;
    if (!existsSheepBall) generateFirstSheepBall(0, 0);
    // A ball at rest is first lifted to RESTART_SPEED, so the new speed is worked out from that
    // and not from a value below STOP_SPEED.
    if (speed < MixMotion::STOP_SPEED) speed = MixMotion::RESTART_SPEED;
    const Point touch{event.stageX(), event.stageY()};
    // The acceleration comes from the gap between this touch and the previous one, so lastSwipePos
    // may be overwritten only afterwards.
    speed = MixMotion::calcSpeed(speed, MixMotion::calcAcceleration(touch, lastSwipePos));
    lastSwipePos = touch;
}

void MixRoomScene::tapUpSwipeLayer(platform::MouseEvent&) {
    if (forecast.totalSheepCount == 0) return;
    isSwiping = false;
}

// Leaving the layer ends the swipe without any condition. From then on moveSheepBallPlayLoop stops
// pinning the ball to the touch and lets it glide on along its last step.
void MixRoomScene::tapOutSwipeLayer(platform::MouseEvent&) {
    isSwiping = false;
}

// The counter goes to 1 and returns, then to 2, stores and resets, so every second call adds a
// position. moveSheepBallPlayLoop takes them off the front, at most one per pass.
void MixRoomScene::addPosToLocus() {
    if (++addLocusInterval < LOCUS_EVERY) return;
    addLocusInterval = 0;
    locusQueue.push_back(lastSwipePos);
}

Point MixRoomScene::probeAt(int index) const {
    // The probes belong to the ball, not to its turning picture.
    const Point local = sheepBall->hitTestPoints[static_cast<size_t>(index)];
    // Reads the ball's present x and y, so the same index gives another point once the ball has
    // moved. Without a parent the bare offset is returned.
    return sheepBall->parent() ? sheepBall->parent()->localToGlobal({sheepBall->x() + local.x, sheepBall->y() + local.y})
                               : local;
}

// Works out a step, moves the ball, then corrects the move at the edge of its area. lastMovedX and
// lastMovedY carry the final step into the next pass, where they give the glide its direction.
void MixRoomScene::moveSheepBallPlayLoop() {
    if (!existsSheepBall || !sheepBall) return;
    const Point ballAt = sheepBall->localToGlobal({0, 0});
    std::optional<Point> target;
    if (!locusQueue.empty()) {
        const Point p = locusQueue.front();
        locusQueue.pop_front();
        // A queued position counts as a target only if it is far enough from the latest touch on
        // both axes; otherwise it is used up and the ball glides.
        if (std::abs(p.x - lastSwipePos.x) >= MixMotion::LOCUS_MIN_OFFSET &&
            std::abs(p.y - lastSwipePos.y) >= MixMotion::LOCUS_MIN_OFFSET) {
            target = p;
        }
    }
    // The default is to keep the last direction with GLIDE_FACTOR; a target replaces both the
    // angle and the acceleration.
    double angle = std::atan2(lastMovedY, lastMovedX);
    acceleration = MixMotion::GLIDE_FACTOR;
    if (target) {
        acceleration = MixMotion::calcAcceleration(*target, ballAt);
        angle = std::atan2(target->y - ballAt.y, target->x - ballAt.x);
    }
    speed = MixMotion::calcSpeed(speed, acceleration);
    // Cutting a small speed to exactly zero ends the glide instead of letting it creep on.
    if (speed < MixMotion::STOP_SPEED) speed = 0;
    lastMovedX = std::cos(angle) * speed;
    lastMovedY = std::sin(angle) * speed;
    const double fromX = sheepBall->x();
    const double fromY = sheepBall->y();
    if (isSwiping) {
        const Point onFloor{lastSwipePos.x - (sheepLayer ? sheepLayer->x() : 0),
                            lastSwipePos.y - (sheepLayer ? sheepLayer->y() : 0)};
        // During a swipe the ball sits at the touch, and the step becomes the distance really
        // covered, replacing the one computed from the speed. That gives the glide its direction
        // after release. Clearing the queue keeps old positions from drawing the ball back.
        lastMovedX = onFloor.x - fromX;
        lastMovedY = onFloor.y - fromY;
        sheepBall->setX(onFloor.x);
        sheepBall->setY(onFloor.y);
        locusQueue.clear();
    } else {
        sheepBall->setX(fromX + lastMovedX);
        sheepBall->setY(fromY + lastMovedY);
    }
    if (!sheepBallMovableArea) {
        // Static, so the message appears once per run of the program and not on every frame.
        static bool logged = false;
        if (!logged) Log::write(logName() + ": no movable area for the ball; it stays where it is");
        logged = true;
        sheepBall->setX(fromX);
        sheepBall->setY(fromY);
        return;
    }
    std::array<bool, MixMotion::PROBES> outside{};
    for (int i = 0; i < MixMotion::PROBES; ++i) {
        const Point probe = probeAt(i);
        outside[static_cast<size_t>(i)] = !sheepBallMovableArea->hitTestPoint(probe.x, probe.y, true);
    }
    // With every probe outside there is no arc of the edge to push back from, so the ball returns
    // to its place before this pass and its step is cleared.
    if (MixMotion::allOutside(outside)) {
        sheepBall->setX(fromX);
        sheepBall->setY(fromY);
        lastMovedX = lastMovedY = 0;
        Log::write(logName() + ": the ball went wholly out of its area; the move is taken back");
        return;
    }
    if (const auto arc = MixMotion::edgeScan(outside)) {
        // All three probes are read before the ball is moved, since probeAt follows its position.
        // The push leads from the reference probe to the midpoint of the arc's ends: ends at (100,
        // 0) and (100, 40) with the reference at (110, 20) give (-10, 0).
        const Point start = probeAt(arc->start);
        const Point end = probeAt(arc->end);
        const Point reference = probeAt(arc->reference);
        const double pushX = (start.x + end.x) / 2 - reference.x;
        const double pushY = (start.y + end.y) / 2 - reference.y;
        sheepBall->setX(sheepBall->x() + pushX);
        sheepBall->setY(sheepBall->y() + pushY);
        // Adding the push to the step bends the glide away from the edge: a step of 6 to the right
        // with a push of -10 becomes -4, so the next pass heads left.
        lastMovedX += pushX;
        lastMovedY += pushY;
        woolOut(sheepBall->x(), sheepBall->y(), pushX > 0);
    }
    // The turn follows the corrected horizontal step, so a ball moved 3 to the right turns by 12
    // and one pushed back left turns the other way.
    sheepBall->rotate(BALL_TURN * lastMovedX);
}

// Merges whatever touches the ball: sheep first, then spices and wool, which are measured against
// the radius as the sheep have left it. Each merged object is flagged at once, so it can't merge
// again while it pops and fades.
void MixRoomScene::judgeSheepBallCollision() {
    if (!existsSheepBall || !sheepBall) return;
    SheepLists& sheepLists = services->pro.sheepLists();
    // By index: a popping sheep never leaves the list during this pass.
    for (size_t i = 0; i < walkingSheepList.size(); ++i) {
        Common::Sheep& walker = *walkingSheepList[i];
        if (walker.isJoinedBall) continue;
        const double d = distance({sheepBall->x(), sheepBall->y()}, {walker.x(), walker.y()});
        // Both radii count: with a ball radius of 50, a walker merges when its distance is below
        // 80.
        if (!(d < sheepBall->hitTestRadius + WALKER_RADIUS)) continue;
        walker.isJoinedBall = true;
        walker.popping();
        sheepLists.add(SheepLists::Place::MixBall, {walker.no, true});
        sheepLists.removeLastOf(SheepLists::Place::MixMachine, walker.no);
        // Redrawn at once, so the radius has grown for the next walker of this pass.
        sheepBall->update(sheepLists.records(SheepLists::Place::MixBall));
        Log::write(logName() + ": kind " + std::to_string(walker.no) + " merged into the ball of " +
                   std::to_string(sheepLists.size(SheepLists::Place::MixBall)));
    }
    const Point ball{sheepBall->x(), sheepBall->y()};
    for (const auto& spice : rollingSpiceObjectList) {
        if (spice->isJoined || !(distance(ball, {spice->x(), spice->y()}) < sheepBall->hitTestRadius + SPICE_RADIUS)) {
            continue;
        }
        spice->isJoined = true;
        spice->popping();
        Log::write(logName() + ": a spice merged into the ball");
        playSE("SPICE_POP");
    }
    for (const auto& wool : woolObjectList) {
        if (wool->isJoined || !wool->canJoin() ||
            !(distance(ball, {wool->x(), wool->y()}) < sheepBall->hitTestRadius + WOOL_RADIUS)) {
            continue;
        }
        wool->isJoined = true;
        wool->popping();
    }
}

void MixRoomScene::machinePlayLoop() {
    auto left = machineBack ? machineBack->getChildAs<MovieClip>("lightLeft") : nullptr;
    auto right = machineBack ? machineBack->getChildAs<MovieClip>("lightRight") : nullptr;
    auto wool = meterWool ? meterWool->getChildAs<MovieClip>("wool") : nullptr;
    if (isSwiping) {
        playUnless(left, "on");
        playUnless(right, "on");
        playUnless(meterWool, "run");
        playUnless(wool, "run");
    } else {
        stopAt(left, "off");
        stopAt(right, "off");
        stopAt(meterWool, "stay");
        if (wool) wool->gotoAndStop("stay");
    }
    // The count advances only while the ball is faster than ROLL_SPEED and keeps its value when it
    // slows down.
    if (speed > MixRules::ROLL_SPEED) {
        ++rollSEInterval;
        if (MixMotion::rollSoundDue(rollSEInterval, speed)) {
            // While suspended the sound is left out but the count still resets, so no overdue
            // sound is waiting when the room resumes.
            if (!isSuspend) playSE("MIX_ROLL");
            rollSEInterval = 0;
        }
    }
    if (windEffect) windEffect->setAlpha(MixMotion::windAlpha(windEffect->alpha(), speed));
}

void MixRoomScene::moveObjectToMachineCenter(platform::DisplayObject& obj) {
    const auto pose = MixMotion::pullStep({obj.x(), obj.y(), obj.rotation()});
    obj.setX(pose.x);
    obj.setY(pose.y);
    obj.setRotation(pose.rotation);
}

// Pulls the ball, walkers and tufts one step inward, then checks for contact, so walkers merge as
// the pull brings them within reach. Spices are not pulled. Without a ball the check returns at
// once.
void MixRoomScene::moveObjectsToMachineCenterPlayLoop() {
    if (sheepBall) moveObjectToMachineCenter(*sheepBall);
    for (const auto& walker : walkingSheepList) moveObjectToMachineCenter(*walker);
    for (const auto& wool : woolObjectList) moveObjectToMachineCenter(*wool);
    judgeSheepBallCollision();
}

void MixRoomScene::sortSheepLayerObjectIndexPlayLoop() {
    utilities::MoveUtils::sortIndexByY(sheepLayer.get(), sortBuffer);
}

void MixRoomScene::woolOut(double x, double y, bool moveToRight) {
    // Touching the edge on many frames in a row yields one tuft at most per WOOL_OUT_FRAMES
    // counts. This method only reads and resets the counter; it has to be advanced elsewhere.
    if (woolOutInterval < WOOL_OUT_FRAMES) return;
    auto wool = std::make_shared<WoolObject>();
    wool->setLook(utilities::RandomUtils::range(1, 2));
    wool->setX(x);
    wool->setY(y);
    wool->rolling(moveToRight);
    wool->popFinishedCallback = [this](WoolObject& popped) { woolPoppedCallback(popped); };
    if (sheepLayer) sheepLayer->addChild(wool);
    woolObjectList.push_back(wool);
    woolOutInterval = 0;
    Log::write(logName() + ": a tuft knocked out to the " + (moveToRight ? "right" : "left"));
}

void MixRoomScene::woolPoppedCallback(WoolObject& wool) {
    takeOutLater(woolObjectList, wool, pendingWoolRemoval);
}

void MixRoomScene::woolMovePlayLoop() {
    // A copy is walked because a tuft that finishes popping erases itself from woolObjectList
    // through its callback, which would invalidate the iteration. Disposal waits until every tuft
    // has been stepped.
    const auto tufts = woolObjectList;
    for (const auto& wool : tufts) wool->playLoop();
    for (const auto& gone : pendingWoolRemoval) gone->dispose();
    pendingWoolRemoval.clear();
}

// A spice comes out in two stages: a spout starts its animation here, and a later pass that finds
// it at "finished" puts the spice on the floor.
void MixRoomScene::spiceOutPlayLoop() {
    auto right = machineBack ? machineBack->getChildAs<MovieClip>("spiceOutRight") : nullptr;
    auto left = machineBack ? machineBack->getChildAs<MovieClip>("spiceOutLeft") : nullptr;
    for (const auto& [spout, isRight] : {std::pair{right, true}, std::pair{left, false}}) {
        if (!spout || spout->currentLabel() != "finished") continue;
        // Resetting the spout first keeps the next pass from seeing the same ending and releasing
        // a second spice.
        spout->gotoAndStop("init");
        auto mc = spout->getChildAs<MovieClip>("mc");
        // The frame of "mc" carries the type from the start of the animation to its end; without
        // that child, type 1 is used.
        spiceOut(isRight, mc ? mc->currentFrame() : 1);
    }
    // The counter stops at SPICE_OUT_FRAMES, so it stays ready while the floor is full, and a new
    // spice can start as soon as a place is free.
    if (spiceOutInterval < SPICE_OUT_FRAMES) ++spiceOutInterval;
    if (spiceOutInterval < SPICE_OUT_FRAMES || rollingSpiceObjectList.size() >= MAX_SPICES) return;
    const int type = utilities::RandomUtils::range(1, SpiceObject::TYPES);
    const auto& spout = utilities::RandomUtils::range(0, 2) == 0 ? right : left;
    if (spout) {
        if (auto mc = spout->getChildAs<MovieClip>("mc")) mc->gotoAndStop(type);
        spout->gotoAndPlay("start");
    }
    spiceOutInterval = 0;
}

void MixRoomScene::spiceOut(bool isRight, int spiceType) {
    const Orbit& orbit = ORBITS[static_cast<size_t>(utilities::RandomUtils::range(0, ORBITS.size() - 1))];
    auto spice = std::make_shared<SpiceObject>();
    spice->setType(spiceType);
    // The machine's centre is at (290, 172), so a spice starts 130 to its right or 135 to its
    // left, and 147 above it.
    spice->setX(isRight ? 420 : 155);
    spice->setY(25);
    spice->setRoll(MACHINE_CENTER_X, MACHINE_CENTER_Y, orbit.xr, orbit.yr, orbit.degree);
    spice->popFinishedCallback = [this](SpiceObject& popped) { spicePoppedCallback(popped); };
    if (sheepLayer) sheepLayer->addChild(spice);
    rollingSpiceObjectList.push_back(spice);
}

void MixRoomScene::spicePoppedCallback(SpiceObject& spice) {
    takeOutLater(rollingSpiceObjectList, spice, pendingSpiceRemoval);
}

void MixRoomScene::spiceMovePlayLoop() {
    // Computed once per pass, so all spices roll by the same factor of the ball's speed.
    const double factor = MixMotion::rollFactor(speed);
    const auto spices = rollingSpiceObjectList;
    for (const auto& spice : spices) spice->playLoop(factor);
    for (const auto& gone : pendingSpiceRemoval) gone->dispose();
    pendingSpiceRemoval.clear();
}

}  // namespace tovinka::scenes::MixRoom
