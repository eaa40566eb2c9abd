/*
 * Takes one passenger airship through its round trip. Boarding fills a queue of sheep handles, a
 * full ship moves on to the next phase, and once goOutputPoint() calls it in, outputStep() empties
 * the queue onto the landing cell. enterPhase() does the work due at the start of each phase,
 * while four callbacks tell the owner about the gate, the arrival outside and the departure from
 * the exit.
 */
#include "data/Airship.h"

#include <utility>

#include "data/FarmCapacity.h"
#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"

namespace tovinka::data {

namespace {

const std::string kBoardingGate = "centerGate";

}  // namespace

Airship::Airship(lib::delay::DelayProvider& delay, FieldManager& manager, uint32_t gimmickNo,
                 std::string name, Map* entryPoint, Map* outputPoint, const AirshipFlight::Route& route)
    : AirshipBase(delay, entryPoint, outputPoint, "AIRSHIP_FRONT", "AIRSHIP_BACK", route,
                  COMING_LANDING_ENTRY,
                  {PHASE_MOVE_TO_ENTRY,
                   PHASE_EXIT,
                   {{PHASE_MOVE_TO_OUTSIDE, GOING_TO_OUTSIDE_2},
                    {PHASE_MOVE_TO_EXIT, GOING_LANDING_EXIT},
                    {PHASE_MOVE_TO_ENTRY, COMING_LANDING_ENTRY}}}),
      gimmickNo(gimmickNo),
      name(std::move(name)),
      manager(&manager) {
    // A sheep stepping onto the boarding cell as the gate closes still boards, so the gate's capacity
    // is no bound; the farm's sheep are.
    queue.reserve(FarmCapacity::FARM_SHEEP);
}

void Airship::initialize() {
    isAvailable = true;
    flight.showAtRest(phase() == PHASE_ENTRY, phase() == PHASE_EXIT, true, kBoardingGate);
}

// Leg 7 follows the climb of leg 6, so the owner hears that the landing cell is clear while this
// ship is still flying home.
void Airship::legChanged() {
    if (movePhase() == COMING_TO_OUTSIDE) call(leaveFromExitCallback);
}

void Airship::enterPhase() {
    // Set before the callbacks below; the pasture reads it to choose the layer for the front clip.
    // It is false only in the phases below 3, while sheep board and the cell closes.
    isFrontMode = phase() >= PHASE_WAIT_MOVE_TO_OUTSIDE;
    switch (phase()) {
        case PHASE_ENTRY:
            // The front clip goes back into the pasture's back clip before the gate opens on it.
            call(openEntryGateCallback);
            openBoarding(true, kBoardingGate);
            break;
        case PHASE_WAIT_FINISH_ENTRY:
            closeEntryPoint();
            break;
        case PHASE_WAIT_MOVE_TO_OUTSIDE:
            call(closeEntryGateCallback);
            closeBoarding(true, kBoardingGate);
            break;
        case PHASE_MOVE_TO_OUTSIDE:
            takeOff(GOING_TO_OUTSIDE_2, GOING_TAKE_OFF_ENTRY);
            break;
        case PHASE_WAIT_MOVE_TO_EXIT:
            call(outsideCallback);
            break;
        case PHASE_MOVE_TO_EXIT:
            // Starts at leg 4 without takeOff(), as the ship is already in the air outside.
            goNextMovePhase(GOING_LANDING_EXIT, GOING_TO_UPPER_EXIT);
            break;
        case PHASE_EXIT:
            startUnloading();
            break;
        case PHASE_WAIT_FINISH_EXIT:
            finishUnloading();
            break;
        case PHASE_MOVE_TO_ENTRY:
            // Cleared before the flight home, so that this ship no longer counts as outputting
            // when leg 7 reports it gone.
            isOutputting = false;
            takeOff(COMING_LANDING_ENTRY, COMING_TAKE_OFF_EXIT);
            break;
        default:
            break;
    }
}

void Airship::outputStep() {
    if (!outputPoint || !outputDue(OUTPUT_INTERVAL, outputPoint->contains(FieldObject::SHEEP))) return;
    // A handle that yields no sheep still leaves the queue, so a vanished passenger cannot hold up
    // the end of unloading.
    if (Sheep* sheep = manager->sheepFrom(queue.dequeue())) {
        sheep->locationNo = Master::Master::NONE_LOCATION;
        sheep->moveMap(*outputPoint);
        sheep->walk();
        sheep->show();
    }
    if (queue.count() == 0) goNextPhase();
}

void Airship::goOutputPoint() {
    // Raised before the phase changes, so the pasture counts the landing cell as taken from this
    // moment, through the whole approach.
    isOutputting = true;
    goNextPhase(static_cast<int32_t>(PHASE_MOVE_TO_EXIT));
}

bool Airship::entry(Sheep& sheep, bool) {
    queue.enqueue(manager->handleOf(sheep));
    sheep.locationNo = gimmickNo;
    boarded();
    // Passengers one to nine return false; the tenth makes the ship full, moves the phase on and
    // returns true.
    if (!isFull()) return false;
    goNextPhase();
    return true;
}

void Airship::entered(Sheep& sheep, bool) {
    sheep.hide();
    sheep.stop();
    sheep.removeFromMap();
}

void Airship::remove(Sheep& sheep) {
    queue.remove(manager->handleOf(sheep));
    sheep.locationNo = Master::Master::NONE_LOCATION;
}

void Airship::dispose() {
    // Dropping the callbacks first keeps the rest of the teardown from calling back into the
    // owner.
    openEntryGateCallback = nullptr;
    closeEntryGateCallback = nullptr;
    leaveFromExitCallback = nullptr;
    outsideCallback = nullptr;
    queue.removeAll();
    BaseClass::dispose();
}

}  // namespace tovinka::data
