/*
 * Drives a four-car train round a rectangular track as a state machine counted in frames. playLoop
 * first deals with the current stop (boarding, waiting for the platform to clear, unloading), then
 * moves the cars or bobs them. Each car fires trigger rectangles as it passes, and their handlers
 * stop the train, hide cars, change speed or notify the area. Boarding takes entry, which assigns
 * a seat, then entered, which takes the sheep off the map. The seat table here and the seats
 * inside the cars mirror each other, so initialize must have built the cars first.
 */
#include "data/Trains.h"

#include <charconv>

#include "data/DIRECTION.h"
#include "data/FieldManager.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/TrainArea.h"
#include "data/Train.h"
#include "lib/delay/DelayProvider.h"
#include "platform/core/Log.h"

namespace tovinka::data {
namespace {

// Frames from a cleared platform (home) to the start.
constexpr uint32_t PLATFORM_RESTART_DELAY = 10;
constexpr uint32_t HOME_RESTART_DELAY = 40;

// Edges count as inside, and callers pass a car's x and y point, so its size plays no part.
bool inside(const platform::Rect& rect, double x, double y) {
    return rect.x <= x && x <= rect.x + rect.width && rect.y <= y && y <= rect.y + rect.height;
}

// Seat s of car c is slot [s / 2][2c + s % 2].
uint32_t rowOf(uint32_t seatNo) {
    // Car 2, seat 3 gives row 1 and column 2 * 2 + 1 = 5. remove undoes this with column / 2 for
    // the car and row * 2 + column % 2 for the seat, so the formulas must change together.
    return seatNo / 2;
}
uint32_t columnOf(uint32_t car, uint32_t seatNo) {
    return 2 * car + seatNo % 2;
}

}  // namespace

Trains::Trains(FieldManager& manager, lib::delay::DelayProvider& delayProvider, uint32_t gimmickNo,
               std::string trainName)
    : gimmickNo(gimmickNo), trainName(std::move(trainName)), manager(manager), delayProvider(delayProvider) {
    // The cars hang on inner, so bob can shift them all without touching the positions that the
    // triggers are tested on.
    inner = std::make_shared<platform::Sprite>();
    addChild(inner);
}

Trains::~Trains() = default;

void Trains::addCallback(const platform::Rect& rect, Handler handler) {
    // A trigger beyond the eleventh is dropped silently, so TRIGGER_COUNT must grow with the list
    // in initialize.
    if (arrivedCallbackCount >= TRIGGER_COUNT) return;
    arrivedCallbacks[arrivedCallbackCount++] = {rect, handler};
}

void Trains::initialize(double startX, double startY, std::string_view initDirection,
                        const platform::Rect& route, const Platforms& platformTiles, const HomeMaps& homeTiles) {
    trainRoute = route;
    platforms = platformTiles;
    homeMaps = homeTiles;
    arrivedCallbackCount = 0;
    // The platform windows are 80 long in the direction of travel, more than the largest step of
    // 48, so a car cannot jump over one.
    addCallback({140, -2430, 40, 80}, &Trains::arrivedTrainAtPlatform1);
    addCallback({140, -1980, 40, 80}, &Trains::arrivedTrainAtPlatform3);
    addCallback({-1860, -2050, 40, 80}, &Trains::arrivedTrainAtPlatform4);
    addCallback({-1860, -2500, 40, 80}, &Trains::arrivedTrainAtPlatform2);
    addCallback({-1400, -2735, 80, 40}, &Trains::arrivedTrainAtHome);
    addCallback({140, -2690, 40, 80}, &Trains::outOfTunnel);
    // This window is only 40 deep for a car running down, less than a fast step of 48, so the
    // train has to arrive at low speed; outOfTunnel at the top of the same side sees to that.
    addCallback({140, -1585, 80, 40}, &Trains::enteredTunnel1);
    addCallback({-1860, -1625, 40, 80}, &Trains::outOfTunnel);
    addCallback({-1220, -2725, 80, 40}, &Trains::enteredTunnel2);
    addCallback({-1500, -1559, 80, 40}, &Trains::arrivedAtWaiting1);
    addCallback({-500, -2725, 80, 40}, &Trains::arrivedAtWaiting2);
    for (uint32_t i = 0; i < CAR_COUNT; ++i) {
        auto car = std::make_shared<Train>(initDirection);
        car->setVisible(false);
        car->trains = this;
        car->index = i;
        car->setX(startX);
        const double back = TRAINS_SPACE * i;
        // With UP and startY -2000 the cars stand at -2000, -1865, -1730 and -1595. The spacing
        // runs along y, so the start point has to lie on a vertical side of the track.
        car->setY(initDirection == DIRECTION::UP ? startY + back : startY - back);
        inner->addChild(car);
        trains[i] = car;
    }
    trains[0]->isLeadingTrain = true;
    trains[CAR_COUNT - 1]->isEndTrain = true;
    trainsSpeed = SPEED_LOW;
    _isMovingTrains = false;
}

void Trains::playLoop() {
    if (isEntry) {
        // The increment comes first, so the gate closes in the 61st frame without a boarding.
        if (++entryTimeoutFrame > ENTRY_TIMEOUT) {
            closeEntryPoint();
            entryTimeoutFrame = 0;
        }
    } else if (isWaitingEntry) {
        // Only the hide and gate cells must be clear; sheep in the queue cell do not hold the
        // train. No platform counts as clear, which lets a train restored full set off.
        if (!currentPlatformMaps || !platformHasSheep(*currentPlatformMaps, 2)) {
            // The flag falls before the delay is queued, otherwise every frame of the wait would
            // queue another start. The callback holds a bare this, so the train must outlive it.
            isWaitingEntry = false;
            delayProvider.newDelay(PLATFORM_RESTART_DELAY, [this] { startMove(); });
        }
    } else if (isDropping) {
        bool busy = false;
        for (const auto& row : homeMaps) {
            for (const Map* tile : row) busy = busy || (tile && tile->contains(FieldObject::SHEEP));
        }
        if (!busy) {
            isDropping = false;
            delayProvider.newDelay(HOME_RESTART_DELAY, [this] { startMove(); });
        }
    }
    if (_isMovingTrains) {
        move();
    } else if (_isPlaying) {
        bob();
    }
}

void Trains::bob() {
    // inner rests at 0 for 8 frames, then at 1 for 4, a cycle of 12 frames.
    if (++changeFrame < changeInterval) return;
    changeFrame = 0;
    const bool down = inner->y() == 0;
    inner->setY(down ? 1 : 0);
    changeInterval = down ? 4 : 8;
}

double Trains::bobOffset() const {
    return inner->y();
}

void Trains::startMove() {
    _isMovingTrains = true;
    if (stoppedTrain && leavedTrainsCallback) leavedTrainsCallback(*this);
}

void Trains::move() {
    // Front to back, because a follower at a corner is placed from the position the car ahead has
    // already reached in this step.
    for (size_t i = 0; i < CAR_COUNT; ++i) moveCar(i);
}

void Trains::moveCar(size_t i) {
    Train& car = *trains[i];
    const double left = trainRoute.x, top = trainRoute.y;
    const double right = trainRoute.x + trainRoute.width, bottom = trainRoute.y + trainRoute.height;
    std::string_view turn;
    // The test sees where the previous step ended, so an overshoot is pulled back onto the side
    // line before the turn. Without the heading check, a car running right along the top would
    // match y <= top in every frame.
    if (car.direction == DIRECTION::UP && car.y() <= top) {
        car.setY(top);
        turn = DIRECTION::RIGHT;
    } else if (car.direction == DIRECTION::DOWN && car.y() >= bottom) {
        car.setY(bottom);
        turn = DIRECTION::LEFT;
    } else if (car.direction == DIRECTION::RIGHT && car.x() >= right) {
        car.setX(right);
        turn = DIRECTION::DOWN;
    } else if (car.direction == DIRECTION::LEFT && car.x() <= left) {
        car.setX(left);
        turn = DIRECTION::UP;
    }
    if (!turn.empty()) {
        car.changeDirection(turn);
        if (car.isLeadingTrain) {
            // The leading car gets a push into the new side on top of its step. With TrainArea's
            // route and speed 48, turning down at the top right takes it to -2705 + 10 + 48 =
            // -2647, inside the exit window that starts at -2690.
            if (turn == DIRECTION::UP) car.setY(car.y() - 10);
            if (turn == DIRECTION::DOWN) car.setY(car.y() + 10);
            if (turn == DIRECTION::LEFT) car.setX(car.x() - 20);
            if (turn == DIRECTION::RIGHT) car.setX(car.x() + 25);
        } else {
            const Train& ahead = *trains[i - 1];
            // A follower is lined up 135 behind the car ahead, along that car's heading, instead
            // of being pushed from the corner point. It still takes its own step below.
            car.setX(ahead.x());
            car.setY(ahead.y());
            if (ahead.direction == DIRECTION::UP) car.setY(ahead.y() + TRAINS_SPACE);
            if (ahead.direction == DIRECTION::DOWN) car.setY(ahead.y() - TRAINS_SPACE);
            if (ahead.direction == DIRECTION::LEFT) car.setX(ahead.x() + TRAINS_SPACE);
            if (ahead.direction == DIRECTION::RIGHT) car.setX(ahead.x() - TRAINS_SPACE);
        }
    }
    const auto step = static_cast<double>(trainsSpeed);
    if (car.direction == DIRECTION::UP) car.setY(car.y() - step);
    if (car.direction == DIRECTION::DOWN) car.setY(car.y() + step);
    if (car.direction == DIRECTION::LEFT) car.setX(car.x() - step);
    if (car.direction == DIRECTION::RIGHT) car.setX(car.x() + step);
    for (size_t k = 0; k < arrivedCallbackCount; ++k) {
        // At speed 16 a car spends about five frames in a window of 80, so its last trigger is
        // skipped until another has fired. This also lets a car that stopped at a platform roll on
        // without stopping there again.
        if (static_cast<int32_t>(k) == car.lastExecutedCallbackIndex) continue;
        if (!inside(arrivedCallbacks[k].rect, car.x(), car.y())) continue;
        (this->*arrivedCallbacks[k].handler)(car);
        car.lastExecutedCallbackIndex = static_cast<int32_t>(k);
    }
}

bool Trains::platformHasSheep(const Platform& platform, size_t tiles) const {
    for (size_t t = 0; t < tiles; ++t) {
        if (platform[t] && platform[t]->contains(FieldObject::SHEEP)) return true;
    }
    return false;
}

void Trains::arrivedTrainAtPlatform(Train& car, size_t platform) {
    static constexpr std::array<std::string_view, 4> names = {TrainArea::PLATFORM_1, TrainArea::PLATFORM_2,
                                                              TrainArea::PLATFORM_3, TrainArea::PLATFORM_4};
    // Noted before the early returns, so a platform passed without a stop counts too.
    if (car.isEndTrain) lastPassingPoint = names[platform];
    if (car.isFull()) return;
    // Points into the train's own copy of the table; the gate methods and the clearing wait in
    // playLoop work on it.
    currentPlatformMaps = &platforms[platform];
    if (!platformHasSheep(*currentPlatformMaps, 3)) return;
    stoppedTrain = &car;
    stopMove();
    openEntryPoint();
    isEntry = true;
    entryTimeoutFrame = 0;
    if (arrivedTrainAtPlatformCallbacks[platform]) arrivedTrainAtPlatformCallbacks[platform](car);
}

void Trains::arrivedTrainAtHome(Train& car) {
    if (car.isEndTrain) lastPassingPoint = TrainArea::HOME;
    // The leading car stops the train for all four, and an empty train rolls through.
    if (!car.isLeadingTrain || _sheepCount == 0) return;
    stopMove();
    dropAllSheep();
    isDropping = true;
}

void Trains::enteredTunnel(Train& car, int tunnel) {
    car.setVisible(false);
    if (car.isLeadingTrain) {
        auto& hook = tunnel == 1 ? arrivedTrainsAtTunnel1Callback : arrivedTrainsAtTunnel2Callback;
        if (hook) hook(*this);
    }
    if (car.isEndTrain) {
        lastPassingPoint = tunnel == 1 ? TrainArea::TUNNEL_1 : TrainArea::TUNNEL_2;
        // High speed starts once the last car is hidden, and outOfTunnel ends it as soon as the
        // first one shows, so the fast run stays inside the tunnel.
        trainsSpeed = SPEED_HIGH;
    }
}

void Trains::outOfTunnel(Train& car) {
    car.setVisible(true);
    if (car.isLeadingTrain) trainsSpeed = SPEED_LOW;
}

void Trains::arrivedAtWaiting1(Train& car) {
    if (car.isLeadingTrain && arrivedTrainsAtWaiting1Callback) arrivedTrainsAtWaiting1Callback(*this);
}

void Trains::arrivedAtWaiting2(Train& car) {
    if (car.isLeadingTrain && arrivedTrainsAtWaiting2Callback) arrivedTrainsAtWaiting2Callback(*this);
}

void Trains::openEntryPoint() {
    if (currentPlatformMaps && (*currentPlatformMaps)[1]) (*currentPlatformMaps)[1]->remove(FieldObject::WALL);
}

void Trains::closeEntryPoint() {
    // These flags hand the train from playLoop's boarding branch to its clearing branch, which
    // queues the start.
    isEntry = false;
    isWaitingEntry = true;
    if (currentPlatformMaps && (*currentPlatformMaps)[1]) (*currentPlatformMaps)[1]->add(FieldObject::WALL);
}

void Trains::seat(Sheep& sheep, Train& car, uint32_t seatNo) {
    // A handle is kept instead of a pointer, so dropAllSheep can tell when a sheep no longer
    // exists. The seat must be free, as the slot is overwritten.
    pickedUpSheepList[rowOf(seatNo)][columnOf(car.index, seatNo)] = manager.handleOf(sheep);
    car.addSheepPos(sheep.no, seatNo);
    sheep.locationNo = gimmickNo;
    ++_sheepCount;
}

bool Trains::entry(Sheep& sheep, bool init) {
    // The stopped car first; a sheep that reached the gate as that car filled takes the first free
    // seat of the train, so that no sheep boards without a seat.
    Train* car = !init && stoppedTrain && !stoppedTrain->isFull() ? stoppedTrain : nullptr;
    for (size_t c = 0; !car && c < CAR_COUNT; ++c) {
        if (!trains[c]->isFull()) car = trains[c].get();
    }
    if (!car) {
        platform::Log::write(trainName + ".entry: no free seat for " + sheep.name + "; it stays where it is");
        // The result says whether the whole train is full, not whether this sheep got a seat;
        // entered learns that from locationNo.
        return isFull();
    }
    seat(sheep, *car, car->firstFreeSeat());
    if (!init) entryTimeoutFrame = 0;
    // A full stopped car ends boarding even with seats free elsewhere, since the cars behind it
    // make their own stops at the platform.
    if (isFull() || (stoppedTrain && stoppedTrain->isFull())) closeEntryPoint();
    return isFull();
}

void Trains::entered(Sheep& sheep, bool) {
    if (sheep.locationNo != gimmickNo) {
        platform::Log::write(trainName + ".entered: " + sheep.name + " holds no seat; it stays visible");
        return;
    }
    logLine.assign(trainName).append(".entered: ").append(sheep.name);
    platform::Log::write(logLine);
    sheep.hide();
    sheep.stop();
    sheep.removeFromMap();
    refresh();
}

void Trains::remove(Sheep& sheep) {
    // Reset even when no seat is found below; in that case the count stays as it is.
    sheep.locationNo = Master::Master::NONE_LOCATION;
    const SheepHandle handle = manager.handleOf(sheep);
    for (uint32_t row = 0; row < HOME_ROWS; ++row) {
        for (uint32_t column = 0; column < HOME_COLUMNS; ++column) {
            if (pickedUpSheepList[row][column] != handle) continue;
            pickedUpSheepList[row][column] = {};
            --_sheepCount;
            const uint32_t seatNo = row * 2 + column % 2;
            // Seats are keyed by their slot, so the car's seat goes with it.
            trains[column / 2]->freeSeat(seatNo);
            return;
        }
    }
}

std::string& Trains::appendNumber(std::string& line, int64_t number) {
    // A signed 64-bit number needs at most 20 characters, so to_chars cannot run out of room. It
    // writes no terminator, hence the end pointer.
    char digits[24];
    return line.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void Trains::dropAllSheep() {
    for (uint32_t row = 0; row < HOME_ROWS; ++row) {
        for (uint32_t column = 0; column < HOME_COLUMNS; ++column) {
            const SheepHandle handle = pickedUpSheepList[row][column];
            if (handle.serial == 0) continue;
            Sheep* sheep = manager.sheepFrom(handle);
            Map* home = homeMaps[row][column];
            if (!sheep) {
                pickedUpSheepList[row][column] = {};
                continue;
            }
            logLine.assign(trainName).append(".dropAllSheep: ").append(sheep->name).append(" seat [");
            appendNumber(logLine, row).append("][");
            appendNumber(logLine, column).append("] -> home cell ");
            if (home) {
                appendNumber(logLine, home->position.v).append(",");
                appendNumber(logLine, home->position.h);
            } else {
                logLine.append("none");
            }
            platform::Log::write(logLine);
            remove(*sheep);
            if (home) sheep->moveMap(*home);
            sheep->walk();
            sheep->show();
        }
    }
    // remove counts down only for sheep it unseats; slots whose sheep no longer existed bypassed
    // it, so the count is brought to 0 here.
    _sheepCount = 0;
}

void Trains::refresh() {
    for (auto& car : trains) {
        // Car slots are null until initialize has run.
        if (car) car->updateSheepBitmapData();
    }
}

void Trains::setPictures(IFTrainPictures* source) {
    for (auto& car : trains) {
        if (car) car->setPictures(source);
    }
}

}  // namespace tovinka::data
