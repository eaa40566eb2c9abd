/*
 * Keeps boats circulating on a ring of stops, each held by at most one boat. The route's arrival
 * handlers tell a boat to stay or go on, and leavedBoatAtBoatPoint grants a departure only when
 * the next stop is free, then moves the claim forward and wakes the boats behind. Sheep board at
 * entry gates, walled until a boat opens them, and are set ashore at home. The stops must be
 * linked in route order before a boat is added.
 */
#include "data/BoatArea.h"

#include <algorithm>
#include <string>

#include "data/DIRECTION.h"
#include "data/FieldManager.h"
#include "data/IFAreaClip.h"
#include "data/IFFieldViewFactory.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"

namespace tovinka::data {

using Codes = Master::Master;

namespace {

// Entries of the pasture's point table beyond the common ones (vehicle slot i is entry 5 + i).
constexpr size_t kEntrySlot = 0;
constexpr size_t kHomeSlot = 1;
constexpr size_t kBridgeSlot = 3;

}  // namespace

BoatArea::BoatArea(FieldManager& manager)
    : Area(manager, Codes::BOAT_AREA, Codes::SHEARING_SHEDS_BOAT, Codes::WOOL_FACTORY_BOAT) {
    // Comes before the boats, which keep the address of boatRoute and later of handlers inside it;
    // the vector must not be rebuilt while they run.
    buildRoute();
    for (uint32_t i = 0; i < BOAT_COUNT; ++i) {
        // Index i holds boat number i + 1 with gimmick number BOAT_1 + i; gimmickFromNo and
        // boatGroup rely on this numbering.
        auto boat = std::make_shared<Boat>(delayProvider, manager, Codes::BOAT_1 + i,
                                           std::to_string(i + 1) + "号", boatRoute);
        boat->entryTimeoutCallback = [this](Boat& b, BoatPoint* point) { timeoutSheepEntryCallback(b, point); };
        boat->leavedPointCallback = [this](Boat& b, BoatPoint& point) { return leavedBoatAtBoatPoint(b, point); };
        boats[i] = std::move(boat);
    }
}

void BoatArea::buildRoute() {
    // The handler keeps a reference to the stop itself, so the stops have to live as long as the
    // route.
    const auto wait = [this](BoatPoint& point) {
        return [this, &point](Boat& boat) { return arrivedBoatAtWaitPoint(boat, point); };
    };
    const auto entry = [this](uint32_t number) {
        return [this, number](Boat& boat) { return arrivedBoatAtEntryPoint(boat, number); };
    };
    const auto& U = DIRECTION::UP;
    const auto& D = DIRECTION::DOWN;
    const auto& R = DIRECTION::RIGHT;
    const auto& L = DIRECTION::LEFT;
    // Each row is a destination with the heading and frames used to reach it: row 1 takes the boat
    // from y 1525 to 700 in 50 frames, 16.5 a frame. The routeIndex of a stop counts these rows,
    // so inserting one shifts every stop after it. Rows with a null handler are corners, where a
    // boat neither stops nor asks for permission.
    boatRoute = {
        {-751, 1525, U, 20, [this](Boat& boat) { return arrivedBoatAtBoatHome(boat); }},
        {-732, 700, U, 50, nullptr},
        {-270, 700, R, 30, wait(wait1)},
        {180, 700, R, 30, nullptr},
        {180, 1000, D, 20, wait(wait2)},
        {180, 1300, D, 20, wait(wait3)},
        {180, 1650, D, 20, wait(wait4)},
        {180, 1850, D, 10, nullptr},
        {350, 1850, R, 10, wait(wait5)},
        {650, 1850, R, 20, wait(wait6)},
        {923, 1850, R, 15, nullptr},
        {923, 2060, D, 20, entry(2)},
        {923, 2570, D, 40, entry(3)},
        {923, 2750, D, 15, nullptr},
        {550, 2750, L, 20, wait(wait7)},
        {130, 2750, L, 20, wait(wait8)},
        {-300, 2750, L, 20, wait(wait9)},
        {-700, 2750, L, 20, nullptr},
        {-697, 2570, U, 15, entry(4)},
        {-697, 2060, U, 40, entry(1)},
        {-751, 1700, U, 30, nullptr},
    };
}

// Any number other than 2, 3 or 4 gives entry1.
BoatPoint& BoatArea::entryStop(uint32_t number) {
    switch (number) {
        case 2:
            return entry2;
        case 3:
            return entry3;
        case 4:
            return entry4;
        default:
            return entry1;
    }
}

void BoatArea::initialize(const FieldMapData::AreaMaps& maps) {
    Area::initialize(maps);
    // The whole block is skipped when the table is too short for the bridge entry, which leaves
    // these cells as they were. In the entry group, place 0 of each pair is the gate and place 1
    // the cell where sheep wait.
    if (maps.vehicleSlots.size() > kBridgeSlot) {
        const FieldMapData::VehicleSlot& places = maps.vehicleSlots[kEntrySlot];
        for (size_t k = 0; k < ENTRY_COUNT && k < places.size(); ++k) {
            boatEntryPoints[k] = mapAt(places[k].at(0));
            boatWaitPoints[k] = mapAt(places[k].at(1));
        }
        const FieldMapData::PointGroup& landing = maps.vehicleSlots[kHomeSlot].at(0);
        for (size_t i = 0; i < HOME_POINT_COUNT && i < landing.size(); ++i) boatHomePoints[i] = mapAt(landing[i]);
        const FieldMapData::PointGroup& bridge = maps.vehicleSlots[kBridgeSlot].at(0);
        bridgeStartPoint = mapAt(bridge.at(0));
        bridgeEndPoint = mapAt(bridge.at(1));
    }
    for (uint32_t k = 0; k < ENTRY_COUNT; ++k) {
        Map* gate = boatEntryPoints[k];
        if (!gate) continue;
        gate->arrivedCallback = [this, k](FieldObject* object, Map* tile) {
            if (Sheep* sheep = sheepOf(object)) sheepEntryToBoat(*sheep, entryStop(k + 1), *tile);
        };
        // Gates begin closed; arrivedBoatAtEntryPoint takes the wall away when a boat can load.
        gate->add(FieldObject::WALL);
    }
    if (bridgeStartPoint) {
        bridgeStartPoint->arrivedCallback = [this](FieldObject* object, Map* tile) { arrivedWoolAtBridge(object, tile); };
    }
    // The first entry works from the start; update opens the other three as the level rises.
    entry1.isEntryPoint = true;
    BoatPoint* previous = nullptr;
    // The order has to match the stops' order in boatRoute, because a departing boat claims
    // nextPoint while it drives to the following rows.
    for (BoatPoint* point : {&home, &wait1, &wait2, &wait3, &wait4, &wait5, &wait6, &entry2, &entry3, &wait7,
                             &wait8, &wait9, &entry4, &entry1}) {
        addBoatPoint(*point, previous);
        previous = point;
    }
    // Placing a boat walks the ring and uses its neighbours, so the ring must be complete by now.
    for (uint32_t number : boatGroup(1)) addBoat(boat(number));
}

// Inserts the point after previous in a circular double list. Adding wait1 after home, which still
// points to itself, makes each the other's neighbour on both sides. A previous that is null or not
// in the ring leaves the list unchanged.
void BoatArea::addBoatPoint(BoatPoint& point, BoatPoint* previous) {
    if (boatPointList.empty()) {
        point.previousPoint = point.nextPoint = &point;
    } else {
        if (!previous || std::find(boatPointList.begin(), boatPointList.end(), previous) == boatPointList.end()) {
            return;
        }
        // previous->nextPoint is read twice before it is overwritten; setting it earlier would
        // make the new point its own neighbour.
        point.previousPoint = previous;
        point.nextPoint = previous->nextPoint;
        previous->nextPoint->previousPoint = &point;
        previous->nextPoint = &point;
    }
    boatPointList.push_back(&point);
}

void BoatArea::addBoat(Boat& boat) {
    if (boatList.empty()) {
        // The first boat is its own neighbour and claims home at once, although it begins at
        // entry1 and still has to drive there.
        boat.nextBoat = boat.previousBoat = &boat;
        home.boat = &boat;
        boat.currentBoatPoint = &home;
        boat.initialize(entry1, home);
        boatList.push_back(&boat);
        return;
    }
    const auto ringSize = static_cast<int>(boatPointList.size());
    // Searches backwards from entry1 so that newcomers queue up behind the others. At the start
    // boat 1 holds home, boat 2 gets entry1 and boat 3 gets entry4. The step limit ends the search
    // after one lap when all stops are held.
    BoatPoint* free = &entry1;
    for (int i = 0; i < ringSize && free->boat; ++i) free = free->previousPoint;
    if (free->boat) {
        platform::Log::write(name + ".addBoat: no free stop for boat " + boat.boatName);
        return;
    }
    // Finds the nearest boat on either side to link the newcomer between them. Both loops end on a
    // boat, since one already in the ring always holds a stop. For boat 3 these are boat 1 behind
    // and boat 2 ahead.
    BoatPoint* behind = free->previousPoint;
    for (int i = 0; i < ringSize && !behind->boat; ++i) behind = behind->previousPoint;
    BoatPoint* ahead = free->nextPoint;
    for (int i = 0; i < ringSize && !ahead->boat; ++i) ahead = ahead->nextPoint;
    behind->boat->nextBoat = &boat;
    boat.previousBoat = behind->boat;
    ahead->boat->previousBoat = &boat;
    boat.nextBoat = ahead->boat;
    free->boat = &boat;
    boat.currentBoatPoint = free;
    // The boat sets out from the stop before its claimed one, so it arrives there by the normal
    // route handler.
    boat.initialize(*free->previousPoint, *free);
    boatList.push_back(&boat);
}

bool BoatArea::containsBoat(const Boat& boat) const {
    return std::find(boatList.begin(), boatList.end(), &boat) != boatList.end();
}

std::vector<uint32_t> BoatArea::boatGroup(int32_t groupLevel) {
    switch (groupLevel) {
        case 1:
            return {1, 2, 3};
        case 2:
            return {4};
        case 3:
            return {5, 6};
        case 4:
            return {7, 8};
        default:
            return {};
    }
}

void BoatArea::update(int32_t newLevel) {
    Area::update(newLevel);
    // Starts at 2 each time, so skipped levels are made up for: at level 4, gates 2 to 4 are open
    // and boats 4 to 8 are added if not yet in the ring. A boat that found no free stop is tried
    // again at the next update.
    for (int32_t l = 2; l <= level && l <= 4; ++l) {
        entryStop(static_cast<uint32_t>(l)).isEntryPoint = true;
        for (uint32_t number : boatGroup(l)) {
            if (!containsBoat(boat(number))) addBoat(boat(number));
        }
    }
    // Newly reached groups are not in the vehicle layer yet; setClips adds them and passes over
    // those already there.
    if (hasClip && field) setClips(*field);
    logRing();
}

void BoatArea::logRing() const {
    std::string line = name + ".update: ring";
    for (const BoatPoint* point : boatPointList) {
        line += " " + point->name + (point->boat ? "=" + point->boat->boatName : std::string());
    }
    platform::Log::write(line);
}

void BoatArea::playLoop() {
    Area::playLoop();
    exitSheepCheckPlayLoop();
    for (const auto& boat : boats) {
        // Boats of levels not reached yet exist but have not been initialized, so they are left
        // out.
        if (boat->isAvailable) boat->playLoop();
    }
}

// ---- boarding ----

Sheep* BoatArea::standingSheepOn(Map& map) {
    Sheep* sheep = sheepOf(map.getObject(FieldObject::SHEEP));
    // A sheep still walking is not taken here; it boards through the gate's arrivedCallback.
    return sheep && sheep->map == &map && !sheep->isMoving() ? sheep : nullptr;
}

void BoatArea::sheepEntryToBoat(Sheep& sheep, BoatPoint& boatPoint, Map& map) {
    Boat* boat = boatPoint.boat;
    // Only a boat standing at the stop takes passengers; a full one refuses, and the sheep stays where it
    // is, visible, until the next boat opens the gate.
    if (!boat || !boat->isArrived || boat->isFull()) {
        platform::Log::write(name + ".sheepEntryToBoat: no boat with room stands at " + boatPoint.name + "; " +
                             sheep.name + " waits");
        return;
    }
    boardSheep(*boat, sheep, map);
}

// The boat must have room. entry also returns false for a refusal, and entered would then hide a
// sheep that has no seat; both callers test isFull beforehand.
void BoatArea::boardSheep(Boat& boat, Sheep& sheep, Map& entryMap) {
    // True only for the sheep that takes the last seat: the gate closes and the departure is
    // scheduled without waiting for the time-out.
    if (boat.entry(sheep)) {
        entryMap.add(FieldObject::WALL);
        boat.goNextPoint(FULL_DEPARTURE_FRAMES);
    }
    boat.entered(sheep);
}

// Closes the gate whose stop matches by address; null or another kind of stop changes nothing. The
// boat itself leaves later, after its own short wait.
void BoatArea::timeoutSheepEntryCallback(Boat&, BoatPoint* boatPoint) {
    for (uint32_t k = 1; k <= ENTRY_COUNT; ++k) {
        if (boatPoint == &entryStop(k) && boatEntryPoints[k - 1]) boatEntryPoints[k - 1]->add(FieldObject::WALL);
    }
}

// ---- stops ----

bool BoatArea::waitWhileNextHeld(Boat& boat, const BoatPoint& boatPoint) {
    // False lets the boat go on at once. True keeps it here until the boat ahead leaves and wakes
    // it through startFromNextBoat.
    if (!boatPoint.nextPoint->boat) return false;
    boat.isWaitingOtherBoat = true;
    return true;
}

bool BoatArea::arrivedBoatAtEntryPoint(Boat& boat, uint32_t number) {
    BoatPoint& point = entryStop(number);
    Map* entryMap = boatEntryPoints[number - 1];
    Map* waitMap = boatWaitPoints[number - 1];
    // A sheep left standing on the entry cell (it arrived while no boat could take it) boards too.
    Sheep* standing = entryMap ? standingSheepOn(*entryMap) : nullptr;
    const bool sheepWaiting = (waitMap && waitMap->contains(FieldObject::SHEEP)) || standing;
    // With nobody to load, no room, or an entry not yet opened, the gate stays shut and the stop
    // acts as a plain waiting point.
    if (!point.isEntryPoint || boat.isFull() || !sheepWaiting || !entryMap) return waitWhileNextHeld(boat, point);
    // The wall goes before the standing sheep boards, because that sheep may fill the boat and
    // boardSheep then closes the gate again.
    entryMap->remove(FieldObject::WALL);
    if (standing) boardSheep(boat, *standing, *entryMap);
    return true;
}

bool BoatArea::arrivedBoatAtWaitPoint(Boat& boat, BoatPoint& boatPoint) {
    return waitWhileNextHeld(boat, boatPoint);
}

bool BoatArea::arrivedBoatAtBoatHome(Boat& boat) {
    // An empty boat treats home as a waiting point. One with passengers always stays, and
    // exitSheepCheckPlayLoop sends it off later.
    if (boat.sheepCount() == 0) return waitWhileNextHeld(boat, home);
    for (uint32_t seat = 0; seat < Boat::SEAT_COUNT; ++seat) {
        Sheep* sheep = boat.seatSheep(seat);
        if (!sheep) continue;
        boat.remove(*sheep);
        // The seat number picks the landing cell, so passengers are spread over different cells.
        if (Map* landing = boatHomePoints[seat]) sheep->moveMap(*landing);
        sheep->walk();
        sheep->show();
    }
    boat.stopMove();
    // Also clears seats whose sheep is no longer on the field. The loop skips those, and they
    // would otherwise stay in the count.
    boat.removeAll();
    boat.refresh();
    return true;
}

bool BoatArea::leavedBoatAtBoatPoint(Boat& boat, BoatPoint& currentPoint) {
    BoatPoint& next = *currentPoint.nextPoint;
    if (next.boat && next.boat != &boat) {
        // Ordinary traffic, several times a lap: the line is built in a buffer that keeps its storage.
        std::string& line = waitLine;
        line.assign(name).append(": ").append(next.name).append(" is held by boat ").append(next.boat->boatName);
        line.append("; boat ").append(boat.boatName).append(" waits at ").append(currentPoint.name);
        platform::Log::write(line);
        // This flag is what stops the boat: playLoop does nothing while it is set.
        boat.isWaitingOtherBoat = true;
        return false;
    }
    // The claim moves before the boat does, so a stop is held from the moment a boat sets off for
    // it. It must also move before the boats behind are woken, as the first of them wants the stop
    // being freed here.
    currentPoint.boat = nullptr;
    next.boat = &boat;
    boat.currentBoatPoint = &next;
    if (boat.previousBoat) boat.previousBoat->startFromNextBoat(&boat);
    return true;
}

// Holds the boat at home until the landing cells are clear of sheep and wait1 is free. goNextPoint
// clears isArrived, so the following frames return early and the departure is scheduled once.
void BoatArea::exitSheepCheckPlayLoop() {
    Boat* boat = home.boat;
    if (!boat || !boat->isArrived || boat->isWaitingOtherBoat) return;
    for (Map* landing : boatHomePoints) {
        if (landing && landing->contains(FieldObject::SHEEP)) return;
    }
    if (!wait1.boat) boat->goNextPoint(HOME_DEPARTURE_FRAMES);
}

void BoatArea::arrivedWoolAtBridge(FieldObject* object, Map*) {
    if (!object || object->attribute != FieldObject::WOOL || !bridgeEndPoint) return;
    // Only wool gets this far, which the attribute test above ensures for the cast.
    static_cast<Wool*>(object)->crossBridge(bridgeEndPoint);
}

// ---- views and lookups ----

void BoatArea::setClips(IFFieldView& view) {
    Area::setClips(view);
    platform::DisplayObjectContainer* layer = mcBack ? mcBack->vehicleLayer() : nullptr;
    if (!layer) return;
    IFFieldViewFactory* factory = manager->viewFactory();
    for (int32_t l = 1; l <= level && l <= 4; ++l) {
        const std::vector<uint32_t> group = boatGroup(l);
        // A group enters the layer as a whole, so its first boat answers for the rest.
        if (layer->contains(boats[group.front() - 1])) continue;
        for (uint32_t number : group) {
            boat(number).setPictures(factory ? factory->trainPictures() : nullptr);
            // Every boat goes in at the layer's bottom, beneath the ones put there before.
            layer->addChildAt(boats[number - 1], 0);
        }
    }
}

void BoatArea::removeClips() {
    if (platform::DisplayObjectContainer* layer = mcBack ? mcBack->vehicleLayer() : nullptr) {
        for (const auto& boat : boats) {
            if (layer->contains(boat)) layer->removeChild(boat.get());
        }
    }
    // Done for every boat even when there is no layer, so none keeps a picture source after the
    // views are gone. The boats go on moving without one.
    for (const auto& boat : boats) boat->setPictures(nullptr);
    Area::removeClips();
}

IFAreaGimmick* BoatArea::gimmickFromNo(uint32_t vehicleNo) const {
    // The range test keeps the subtraction from wrapping below BOAT_1: BOAT_1 + 2 becomes boat
    // number 3. A boat not yet in service gives null.
    if (vehicleNo < Codes::BOAT_1 || vehicleNo > Codes::BOAT_8) return nullptr;
    Boat& found = boat(vehicleNo - Codes::BOAT_1 + 1);
    return found.isAvailable ? &found : nullptr;
}

void BoatArea::dispose() {
    for (const auto& boat : boats) boat->dispose();
    boatList.clear();
    Area::dispose();
}

}  // namespace tovinka::data
