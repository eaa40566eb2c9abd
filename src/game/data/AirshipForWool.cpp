/*
 * Ties the shared phase machine to a first-in, first-out queue of wool tokens. entryWool fills the
 * queue and can end boarding early; enterPhase starts what each phase needs; outputStep empties
 * the queue onto the output cell and ends the unloading. Seven phases make a round, with legs 1 to
 * 3 flown on the way out and 4 to 6 on the way back.
 */
#include "data/AirshipForWool.h"

#include "data/DIRECTION.h"
#include "data/FarmCapacity.h"
#include "data/Map.h"
#include "data/Wool.h"

namespace tovinka::data {

namespace {

const std::string kBoardingGate = "rearGate";

}  // namespace

AirshipForWool::AirshipForWool(lib::delay::DelayProvider& delay, Map* entryPoint, Map* outputPoint,
                               const AirshipFlight::Route& route)
    : AirshipBase(delay, entryPoint, outputPoint, "WOOL_AIRSHIP_FRONT", "WOOL_AIRSHIP_BACK", route,
                  COMING_LANDING_ENTRY,
                  {PHASE_MOVE_TO_ENTRY,
                   PHASE_EXIT,
                   {{PHASE_MOVE_TO_EXIT, GOING_LANDING_EXIT}, {PHASE_MOVE_TO_ENTRY, COMING_LANDING_ENTRY}}}) {
    // Tokens keep boarding once the load is full, so only the token pool bounds the load.
    queue.reserve(FarmCapacity::TOKENS);
}

// Uses the phase the machine is in, so entering service again shows the airship as it stands
// instead of restarting its round.
void AirshipForWool::initialize() {
    isAvailable = true;
    flight.showAtRest(phase() == PHASE_ENTRY, phase() == PHASE_EXIT, false, kBoardingGate);
}

void AirshipForWool::enterPhase() {
    switch (phase()) {
        case PHASE_ENTRY:
            openBoarding(false, kBoardingGate);
            break;
        case PHASE_WAIT_FINISH_ENTRY:
            closeEntryPoint();
            break;
        case PHASE_WAIT_MOVE_TO_EXIT:
            closeBoarding(false, kBoardingGate);
            break;
        case PHASE_MOVE_TO_EXIT:
            // Flies legs 1, 2 and 3; the end of leg 3 gives 4, which is past the limit, and
            // PHASE_EXIT begins.
            takeOff(GOING_LANDING_EXIT, GOING_TAKE_OFF_ENTRY);
            break;
        case PHASE_EXIT:
            startUnloading();
            break;
        case PHASE_WAIT_FINISH_EXIT:
            finishUnloading();
            break;
        case PHASE_MOVE_TO_ENTRY:
            takeOff(COMING_LANDING_ENTRY, COMING_TAKE_OFF_EXIT);
            break;
        default:
            break;
    }
}

void AirshipForWool::outputStep() {
    // Tokens may share a cell: the unloading never waits for the cell.
    if (!outputDue(OUTPUT_INTERVAL, false)) return;
    if (Wool* wool = queue.dequeue(); wool && outputPoint) {
        wool->direction = DIRECTION::LEFT;
        wool->moveMap(*outputPoint);
        wool->show();
    }
    // Checked after the removal, so the step that puts out the last token also ends the phase. An
    // empty queue ends it at the first due step.
    if (queue.count() == 0) goNextPhase();
}

void AirshipForWool::entryWool(Wool& wool) {
    queue.enqueue(&wool);
    boarded();
    // The phase test matters for late tokens: a twenty-first one arriving while the boarding cell
    // is being cleared must not push the machine a phase further.
    if (phase() == PHASE_ENTRY && queue.count() >= CAPACITY) goNextPhase();
}

void AirshipForWool::dispose() {
    queue.removeAll();
    BaseClass::dispose();
}

}  // namespace tovinka::data
