/*
 * Runs one boat along its route, a row at a time. playLoop interpolates the position, moveFinished
 * asks the row's arrival handler whether to stay, and goNextPoint leads through
 * goNextDelayComplete, where leavedPointCallback may refuse, to startRow for the following row.
 * isMoving runs the move, isMoveReserved blocks a second departure, and isWaitingOtherBoat freezes
 * playLoop until startFromNextBoat clears it. Boarding is entry followed by entered.
 */
#include "data/Boat.h"

#include <utility>

#include "data/BoatPoint.h"
#include "data/DIRECTION.h"
#include "data/FieldManager.h"
#include "data/IFTrainPictures.h"
#include "data/Sheep.h"
#include "lib/delay/DelayProvider.h"
#include "platform/core/Log.h"

namespace tovinka::data {

const Boat::Look& Boat::lookOf(std::string_view direction) {
    static const Look up{"IMG_BOAT_UP", -79.7, -140, {{{-48, -131}, {-76, -76}, {-76, -9}, {-18, -9}, {-18, -76}}}, false};
    static const Look down{
        "IMG_BOAT_DOWN", -78.7, -113.5, {{{-45.2, 9}, {-17, -46}, {-17, -107}, {-75, -107}, {-75, -46}}}, false};
    static const Look right{
        "IMG_BOAT_RIGHT", -113, -79.5, {{{22, -54}, {-33, -83}, {-101, -83}, {-101, -23}, {-33, -23}}}, false};
    static const Look left{"IMG_BOAT_LEFT", -128, -83.9, {{{-25, -56}, {31, -27}, {98, -27}, {98, -84}, {31, -84}}}, true};
    if (direction == DIRECTION::DOWN) return down;
    if (direction == DIRECTION::RIGHT) return right;
    if (direction == DIRECTION::LEFT) return left;
    return up;
}

Boat::Boat(lib::delay::DelayProvider& delay, FieldManager& manager, uint32_t gimmickNo, std::string name,
           const Route& route)
    : gimmickNo(gimmickNo), boatName(std::move(name)), delayProvider(&delay), manager(&manager), route(&route) {
    body = std::make_shared<platform::Sprite>();
    addChild(body);
    for (auto& seat : seatNodes) {
        seat = std::make_shared<platform::Sprite>();
        seat->setVisible(false);
        addChild(seat);
    }
}

// The position is set before startRow, because setMoveTo takes the boat's current place as the
// start of the move. routeIndex_ names the row being approached, not the one left behind.
void Boat::initialize(const BoatPoint& startPoint, const BoatPoint& nextPoint) {
    const RouteRow& start = (*route)[static_cast<size_t>(startPoint.routeIndex)];
    setX(start.x);
    setY(start.y);
    routeIndex_ = static_cast<uint32_t>(nextPoint.routeIndex);
    startRow((*route)[routeIndex_]);
    isMoving = true;
    isAvailable = true;
    platform::Log::write("Boat " + boatName + ".initialize: from " + startPoint.name + " to " + nextPoint.name);
}

void Boat::playLoop() {
    if (isWaitingOtherBoat) return;
    if (isMoving) {
        // Counts from 0 to moveTotalFrame inclusive, so a 20-frame row takes 21 calls and the last
        // one, with k at 20, lands exactly on the target. A row of 0 frames skips the division and
        // finishes on its first call.
        if (moveTotalFrame > 0) {
            const double k = moveFrame;
            setX(srcX + diffX * k / moveTotalFrame);
            setY(srcY + diffY * k / moveTotalFrame);
        }
        ++moveFrame;
        if (moveFrame > moveTotalFrame) {
            // Cleared before moveFinished, which may start the next row at once and set it again.
            isMoving = false;
            moveFinished();
        }
    }
    countEntryTimeout();
}

void Boat::countEntryTimeout() {
    // -1 means no count is running. entry sets 0, so the 60th call after a boarding reaches the
    // limit.
    if (entryTimeout_ == -1) return;
    if (++entryTimeout_ < ENTRY_TIMEOUT_FRAMES) return;
    entryTimeout_ = -1;
    if (entryTimeoutCallback) entryTimeoutCallback(*this, currentBoatPoint);
    // A boarding within the wait restarts the count, and the count decides the departure again.
    delayProvider->newDelay(TIMEOUT_WAIT_FRAMES, [this] {
        if (entryTimeout_ == -1) goNextPoint();
    });
}

void Boat::moveFinished() {
    moveFrame = 0;
    isMoving = false;
    // Corner rows hold an empty function, which counts like a handler returning false: the boat
    // goes straight on.
    if (!arrivedFunc || !*arrivedFunc || !(*arrivedFunc)(*this)) {
        goNextPoint();
        return;
    }
    // A handler that already scheduled the departure leaves the boat pending, not standing.
    if (!isMoveReserved) isArrived = true;
}

void Boat::goNextPoint(uint32_t delay) {
    if (isMoveReserved) return;
    moveFrame = 0;
    isArrived = false;
    // The immediate path starts the next row within this call; only a delayed departure sets
    // isMoveReserved.
    if (delay == 0) {
        goNextDelayComplete();
        return;
    }
    isMoving = false;
    isMoveReserved = true;
    delayProvider->newDelay(delay, [this] { goNextDelayComplete(); });
}

void Boat::goNextDelayComplete() {
    isMoving = true;
    isMoveReserved = false;
    // Permission is asked only on the row of the boat's current stop. Once granted,
    // currentBoatPoint is already the next stop, so corner rows on the way do not match and are
    // passed without asking. After a refusal isMoving stays true, and it is isWaitingOtherBoat,
    // set by the callback, that holds the boat still.
    if (leavedPointCallback && currentBoatPoint &&
        static_cast<int32_t>(routeIndex_) == currentBoatPoint->routeIndex &&
        !leavedPointCallback(*this, *currentBoatPoint)) {
        return;
    }
    // Wraps the lap: with 21 rows, row 20 is followed by row 0.
    routeIndex_ = (routeIndex_ + 1) % static_cast<uint32_t>(route->size());
    startRow((*route)[routeIndex_]);
}

void Boat::startRow(const RouteRow& row) {
    setMoveTo(row.x, row.y, row.direction, row.frames, &row.arrived);
}

void Boat::setMoveTo(double toX, double toY, std::string_view newDirection, uint32_t duration,
                     const std::function<bool(Boat&)>* arrivedCallback) {
    srcX = x();
    srcY = y();
    diffX = toX - srcX;
    diffY = toY - srcY;
    moveFrame = 0;
    moveTotalFrame = duration;
    arrivedFunc = arrivedCallback;
    changeDirection(newDirection);
}

void Boat::changeDirection(std::string_view newDirection) {
    newDirection = DIRECTION::canonical(newDirection);
    // Consecutive rows often share a heading, and this spares them the redraw. direction_ is only
    // a view, so the canonical text has to outlive the boat.
    if (newDirection == direction_) return;
    direction_ = newDirection;
    const Look& look = lookOf(direction_);
    bodyLinkage = look.picture;
    body->setX(look.pictureX);
    body->setY(look.pictureY);
    for (uint32_t seat = 0; seat < SEAT_COUNT; ++seat) {
        seatNodes[seat]->setX(look.seats[seat][0]);
        seatNodes[seat]->setY(look.seats[seat][1]);
        seatNodes[seat]->setScaleX(look.mirrored ? -1 : 1);
    }
    drawBody();
    updateSheepBitmapData();
}

void Boat::drawBody() {
    bodyPicture = pictures ? pictures->picture(std::string(bodyLinkage)) : nullptr;
    if (pictures) pictures->show(*body, bodyPicture);
}

// Passes the wake-up backwards along previousBoat and ends at the first boat that is not waiting.
// The boats form a ring, so firstBoat stops the chain from coming round to the boat that began it.
// A woken boat still has to ask for its departure and can be refused again.
void Boat::startFromNextBoat(Boat* firstBoat) {
    if (!isWaitingOtherBoat) return;
    isWaitingOtherBoat = false;
    goNextPoint(10);
    if (previousBoat && previousBoat != firstBoat) previousBoat->startFromNextBoat(firstBoat);
}

void Boat::setPictures(IFTrainPictures* source) {
    if (!source) {
        // The drawings are the views'; nothing of them stays behind on the boat.
        body->removeChildren();
        for (auto& seat : seatNodes) seat->removeChildren();
    }
    pictures = source;
    drawBody();
    updateSheepBitmapData();
}

void Boat::updateSheepBitmapData() {
    for (uint32_t seat = 0; seat < SEAT_COUNT; ++seat) {
        // Serial 0 marks an empty seat. A taken seat whose sheep is no longer on the field
        // resolves to null and is hidden as well.
        const Sheep* sheep = seats[seat].serial != 0 ? seatSheep(seat) : nullptr;
        seatNodes[seat]->setVisible(sheep != nullptr);
        // The left heading shows the right-facing icon on a mirrored seat.
        seatPictures[seat] = sheep && pictures ? pictures->sheepIcon(sheep->no, std::string(direction_)) : nullptr;
        if (pictures) pictures->show(*seatNodes[seat], seatPictures[seat], IFTrainPictures::Anchor::SEAT);
    }
}

// The result tells whether the boat is now full, not whether the sheep got in: sheep one to four
// give false, the fifth gives true, and a refused sixth gives false again. Callers that need to
// know must test isFull first.
bool Boat::entry(Sheep& sheep, bool init) {
    if (isFull()) {
        platform::Log::write("Boat " + boatName + ".entry: every seat is taken; " + sheep.name + " stays ashore");
        return false;
    }
    for (SheepHandle& seat : seats) {
        if (seat.serial != 0) continue;
        seat = manager->handleOf(sheep);
        break;
    }
    sheep.locationNo = gimmickNo;
    ++_sheepCount;
    // Set after the count has grown, so the sheep that fills the boat stops the time-out instead
    // of restarting it.
    entryTimeout_ = init || isFull() ? -1 : 0;
    return isFull();
}

void Boat::entered(Sheep& sheep, bool) {
    sheep.hide();
    sheep.stop();
    sheep.removeFromMap();
    updateSheepBitmapData();
}

void Boat::remove(Sheep& sheep) {
    sheep.locationNo = 0;
    const SheepHandle handle = manager->handleOf(sheep);
    for (SheepHandle& seat : seats) {
        if (seat != handle) continue;
        seat = {};
        // Lowered only when a seat matched, which keeps the count equal to the number of taken
        // seats.
        --_sheepCount;
        break;
    }
    updateSheepBitmapData();
}

// Changes neither the sheep nor the icons; the caller settles the passengers first and calls
// refresh afterwards.
void Boat::removeAll() {
    seats.fill({});
    _sheepCount = 0;
}

Sheep* Boat::seatSheep(uint32_t seat) const {
    return seat < SEAT_COUNT ? manager->sheepFrom(seats[seat]) : nullptr;
}

void Boat::dispose() {
    entryTimeoutCallback = nullptr;
    leavedPointCallback = nullptr;
    arrivedFunc = nullptr;
    pictures = nullptr;
    bodyPicture = nullptr;
    seatPictures.fill(nullptr);
    removeChildren();
    seats.fill({});
    _sheepCount = 0;
}

}  // namespace tovinka::data
