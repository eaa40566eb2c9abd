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
    auto unknown = [this](uint32_t no, const char* queue) {
        if (stage.isKnownSheep(no)) return false;
        Log::write(std::string("SheepArrivals: ") + queue + " entry of unknown sheep " + std::to_string(no) +
                   " dropped");
        return true;
    };
    std::erase_if(pro.addNewSheepNoList, [&](uint32_t no) { return unknown(no, "new-kind"); });
    std::erase_if(pro.addMixedSheepNoList, [&](uint32_t no) { return unknown(no, "mixed"); });
    std::erase_if(pro.addSheepDataList, [&](const data::SheepData& record) { return unknown(record.no, "returning"); });
}

void SheepArrivals::makeAddSheepList() {
    dropUnknownKinds();
    if (pro.addNewSheepNoList.empty()) {
        isFinishedAddNewSheep = true;
    } else {
        // Taken from the end, so the lowest kind lands first.
        std::sort(pro.addNewSheepNoList.begin(), pro.addNewSheepNoList.end(), std::greater<>());
        // Mixed sheep never land beside new kinds: they come quietly afterwards, as returning sheep.
        while (!pro.addMixedSheepNoList.empty()) {
            pro.addSheepDataList.emplace_back(pro.addMixedSheepNoList.back(), true);
            pro.addMixedSheepNoList.pop_back();
        }
        stage.setCameraTouch(false);
        isFinishedAddNewSheep = false;
    }
    isFinishedAddMixedSheep = pro.addMixedSheepNoList.empty();
    isFinishedAddSheep = pro.addSheepDataList.empty();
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
    if (!pro.addNewSheepNoList.empty()) {
        const uint32_t no = pro.addNewSheepNoList.back();
        if (data::Sheep* sheep = stage.placeSheep(no, true, true, LAND_ON_DELAY)) {
            pro.addNewSheepNoList.pop_back();
            recordNewKind(*sheep);
            stage.sheepLanded(*sheep, true);
            return;
        }
        Log::write("SheepArrivals: no room for new sheep " + std::to_string(no) + "; " +
                   std::to_string(pro.addNewSheepNoList.size()) + " new kinds stay queued for the next visit");
    }
    isWaitingNewSheepPop = true;
    stage.showNewSheepPop(addedNewSheepInfo);
}

void SheepArrivals::recordNewKind(const data::Sheep& sheep) {
    const bool listed = std::any_of(addedNewSheepInfo.begin(), addedNewSheepInfo.end(),
                                    [&](const Row& row) { return row[0] == sheep.no; });
    if (!listed) addedNewSheepInfo.push_back({sheep.no, sheep.area ? sheep.area->areaNo : 0});
}

void SheepArrivals::addMixedSheepPlayLoop() {
    if (isFinishedAddMixedSheep) return;
    if (!isDue(OTHER_INTERVAL)) return;
    if (pro.addMixedSheepNoList.empty()) {
        isFinishedAddMixedSheep = true;
        return;
    }
    const uint32_t no = pro.addMixedSheepNoList.back();
    data::Sheep* sheep = stage.placeSheep(no, true, true, LAND_ON_DELAY);
    if (!sheep) {
        Log::write("SheepArrivals: no room for mixed sheep " + std::to_string(no) + "; " +
                   std::to_string(pro.addMixedSheepNoList.size()) + " stay queued for the next visit");
        isFinishedAddMixedSheep = true;
        return;
    }
    pro.addMixedSheepNoList.pop_back();
    stage.sheepLanded(*sheep, true);
}

void SheepArrivals::addSheepPlayLoop() {
    if (isFinishedAddSheep || !isFinishedAddNewSheep || !isFinishedAddMixedSheep || stage.holdsReturningSheep()) return;
    if (!isDue(OTHER_INTERVAL)) return;
    if (pro.addSheepDataList.empty()) {
        isFinishedAddSheep = true;
        return;
    }
    const data::SheepData record = pro.addSheepDataList.back();
    data::Sheep* sheep = stage.placeSheep(record.no, record.isGrown, true, 0);
    if (!sheep) {
        Log::write("SheepArrivals: no room for returning sheep " + std::to_string(record.no) + "; " +
                   std::to_string(pro.addSheepDataList.size()) + " stay queued for the next visit");
        isFinishedAddSheep = true;
        return;
    }
    pro.addSheepDataList.pop_back();
    stage.sheepLanded(*sheep, false);
}

void SheepArrivals::newSheepPopClosed() {
    isWaitingNewSheepPop = false;
    isFinishedAddNewSheep = true;
    stage.setCameraTouch(true);
}

void SheepArrivals::reopenReturningSheep() {
    isFinishedAddSheep = false;
}

void SheepArrivals::flushReturningSheep(Pro& pro, const std::function<bool(uint32_t, bool)>& place) {
    std::vector<data::SheepData> unplaced;
    while (!pro.addSheepDataList.empty()) {
        const data::SheepData record = pro.addSheepDataList.back();
        pro.addSheepDataList.pop_back();
        if (!place(record.no, record.isGrown)) unplaced.insert(unplaced.begin(), record);
    }
    if (!unplaced.empty()) {
        Log::write("SheepArrivals: " + std::to_string(unplaced.size()) +
                   " returning sheep found no place on leaving the farm and stay queued");
    }
    pro.addSheepDataList = std::move(unplaced);
}

}  // namespace tovinka::scenes::MainGame
