/*
 * Turns the saved arrival queues into sheep on the field, one landing per due frame.
 * makeAddSheepList cleans the queues and sets a finished flag for each; playLoop then offers every
 * frame to the three steps, which return early on their flags and share one counter. New kinds end
 * in a popup, and only newSheepPopClosed marks them done and lets the returning sheep start. Each
 * step looks at the end of its queue, places the sheep, and removes the entry only on success.
 */
#include "scenes/MainGame/SheepArrivals.h"

#include <algorithm>
#include <string>

#include "Pro.h"
#include "data/Area.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::MainGame {

using platform::Log;

SheepArrivals::SheepArrivals(Pro& pro, IFStage& stage) : pro(pro), stage(stage) {}

void SheepArrivals::dropUnknownKinds() {
    // Answers true for an entry to be removed, and logs it with the name of its queue.
    auto unknown = [this](uint32_t no, const char* queue) {
        if (stage.isKnownSheep(no)) return false;
        Log::write(std::string("SheepArrivals: ") + queue + " entry of unknown sheep " + std::to_string(no) +
                   " dropped");
        return true;
    };
    SheepLists& lists = pro.sheepLists();
    lists.removeIf(SheepLists::Arrival::NewKind, [&](uint32_t no) { return unknown(no, "new-kind"); });
    lists.removeIf(SheepLists::Arrival::MixedKind, [&](uint32_t no) { return unknown(no, "mixed"); });
    lists.removeIf(SheepLists::Place::Waiting,
                   [&](const data::SheepData& record) { return unknown(record.no, "returning"); });
}

void SheepArrivals::makeAddSheepList() {
    // Runs before the queues are tested, so a queue holding nothing but unknown kinds counts as
    // empty below.
    dropUnknownKinds();
    if (pro.sheepLists().empty(SheepLists::Arrival::NewKind)) {
        isFinishedAddNewSheep = true;
    } else {
        // Taken from the end, so the lowest kind lands first.
        pro.sheepLists().orderHighestFirst(SheepLists::Arrival::NewKind);
        // Mixed sheep never land beside new kinds: they come quietly afterwards, as returning sheep.
        while (const auto mixed = pro.sheepLists().takeLast(SheepLists::Arrival::MixedKind)) {
            pro.sheepLists().add(SheepLists::Place::Waiting, {*mixed, true});
        }
        stage.setCameraTouch(false);
        isFinishedAddNewSheep = false;
    }
    // Read after the move above: when new kinds wait, the mixed queue is already empty and counts
    // as finished, while its sheep keep the returning queue open.
    isFinishedAddMixedSheep = pro.sheepLists().empty(SheepLists::Arrival::MixedKind);
    isFinishedAddSheep = pro.sheepLists().empty(SheepLists::Place::Waiting);
}

void SheepArrivals::markAllDone() {
    isFinishedAddNewSheep = true;
    isFinishedAddMixedSheep = true;
    isFinishedAddSheep = true;
}

void SheepArrivals::playLoop() {
    addNewSheepPlayLoop();
    addMixedSheepPlayLoop();
    addSheepPlayLoop();
}

// From 0 with a limit of 5, five calls count up and the sixth is due. The starting value of 10
// makes the first mixed or returning sheep due at once, while a first new kind waits five more
// frames. After makeAddSheepList the finished flags let only one queue count at a time.
bool SheepArrivals::isDue(uint32_t limit) {
    if (addSheepInterval < limit) {
        ++addSheepInterval;
        return false;
    }
    addSheepInterval = 0;
    return true;
}

void SheepArrivals::addNewSheepPlayLoop() {
    if (isFinishedAddNewSheep || stage.isShowingPopup()) return;
    // The counter runs on while the popup waits for its delay, so the sheep behind it keep their pace.
    if (!isDue(NEW_SHEEP_INTERVAL) || isWaitingNewSheepPop) return;
    // With the queue empty, the due frame goes to the popup instead, so it is asked for one
    // interval after the last landing. A field without room also falls through to it, so the kinds
    // that did land are still shown.
    if (!pro.sheepLists().empty(SheepLists::Arrival::NewKind)) {
        const uint32_t no = pro.sheepLists().kinds(SheepLists::Arrival::NewKind).back();
        if (data::Sheep* sheep = stage.placeSheep(no, true, true, LAND_ON_DELAY)) {
            pro.sheepLists().takeLast(SheepLists::Arrival::NewKind);
            recordNewKind(*sheep);
            stage.sheepLanded(*sheep, true);
            return;
        }
        Log::write("SheepArrivals: no room for new sheep " + std::to_string(no) + "; " +
                   std::to_string(pro.sheepLists().size(SheepLists::Arrival::NewKind)) +
                   " new kinds stay queued for the next visit");
    }
    // Keeps later due frames from asking for the popup again until it has closed.
    isWaitingNewSheepPop = true;
    stage.showNewSheepPop(addedNewSheepInfo);
}

void SheepArrivals::recordNewKind(const data::Sheep& sheep) {
    // Several sheep of one kind share a single row, that of the first to land. A sheep without an
    // area is listed with pasture 0.
    const bool listed = std::any_of(addedNewSheepInfo.begin(), addedNewSheepInfo.end(),
                                    [&](const Row& row) { return row[0] == sheep.no; });
    if (!listed) addedNewSheepInfo.push_back({sheep.no, sheep.area ? sheep.area->areaNo : 0});
}

void SheepArrivals::addMixedSheepPlayLoop() {
    if (isFinishedAddMixedSheep) return;
    if (!isDue(OTHER_INTERVAL)) return;
    if (pro.sheepLists().empty(SheepLists::Arrival::MixedKind)) {
        isFinishedAddMixedSheep = true;
        return;
    }
    const uint32_t no = pro.sheepLists().kinds(SheepLists::Arrival::MixedKind).back();
    data::Sheep* sheep = stage.placeSheep(no, true, true, LAND_ON_DELAY);
    if (!sheep) {
        Log::write("SheepArrivals: no room for mixed sheep " + std::to_string(no) + "; " +
                   std::to_string(pro.sheepLists().size(SheepLists::Arrival::MixedKind)) +
                   " stay queued for the next visit");
        // Ending the queue here keeps a full field from being tried again every few frames, and
        // lets the returning sheep have their turn.
        isFinishedAddMixedSheep = true;
        return;
    }
    pro.sheepLists().takeLast(SheepLists::Arrival::MixedKind);
    stage.sheepLanded(*sheep, true);
}

void SheepArrivals::addSheepPlayLoop() {
    // Returning sheep come last: they wait for both other queues and for the popups that hold
    // them. The counter stands still meanwhile.
    if (isFinishedAddSheep || !isFinishedAddNewSheep || !isFinishedAddMixedSheep || stage.holdsReturningSheep()) return;
    if (!isDue(OTHER_INTERVAL)) return;
    if (pro.sheepLists().empty(SheepLists::Place::Waiting)) {
        isFinishedAddSheep = true;
        return;
    }
    const data::SheepData record = pro.sheepLists().records(SheepLists::Place::Waiting).back();
    // Unlike the other two queues, the sheep keeps its own grown flag and lands without delay or
    // camera glide.
    data::Sheep* sheep = stage.placeSheep(record.no, record.isGrown, true, 0);
    if (!sheep) {
        Log::write("SheepArrivals: no room for returning sheep " + std::to_string(record.no) + "; " +
                   std::to_string(pro.sheepLists().size(SheepLists::Place::Waiting)) +
                   " stay queued for the next visit");
        isFinishedAddSheep = true;
        return;
    }
    pro.sheepLists().takeLast(SheepLists::Place::Waiting);
    stage.sheepLanded(*sheep, false);
}

void SheepArrivals::newSheepPopClosed() {
    isWaitingNewSheepPop = false;
    // Also releases the button guard and opens the way for returning sheep. New kinds that found
    // no room are not tried again until makeAddSheepList next runs.
    isFinishedAddNewSheep = true;
    stage.setCameraTouch(true);
}

void SheepArrivals::reopenReturningSheep() {
    isFinishedAddSheep = false;
}

void SheepArrivals::flushReturningSheep(Pro& pro, const std::function<bool(uint32_t, bool)>& place) {
    std::vector<data::SheepData> unplaced;
    while (const auto record = pro.sheepLists().takeLast(SheepLists::Place::Waiting)) {
        // Records come off the end, so each failure goes in at the front to keep the saved order.
        // From 1, 2, 3 with no place for 3 and 1, the list grows from 3 to 1, 3. Failures are held
        // apart until the loop ends; put straight back, they would be taken again without end.
        if (!place(record->no, record->isGrown)) unplaced.insert(unplaced.begin(), *record);
    }
    if (!unplaced.empty()) {
        Log::write("SheepArrivals: " + std::to_string(unplaced.size()) +
                   " returning sheep found no place on leaving the farm and stay queued");
    }
    pro.sheepLists().replace(SheepLists::Place::Waiting, std::move(unplaced));
}

}  // namespace tovinka::scenes::MainGame
