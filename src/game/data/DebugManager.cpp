#include "data/DebugManager.h"

#include "Pro.h"
#include "data/Master/Master.h"

namespace tovinka::data {

DebugManager::DebugManager(Pro& pro) : pro(pro) {}

void DebugManager::addLog(const std::vector<std::string>& cells) {
    if (!debugEnable) return;
    std::string row;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += '\t';
        row += cells[i];
    }
    pro.logData.push_back(row);
}

void DebugManager::addFreeLog(const std::string& text) {
    if (!debugEnable) return;
    pro.logData.push_back(text);
}

void DebugManager::addLogForGoldenSheep() {
    if (debugEnable) addLog({"GoldenSheep"});
}

void DebugManager::addLogForAmagoi() {
    if (debugEnable) addLog({"Amagoi"});
}

void DebugManager::addLogForRainbowStoneAuto() {
    if (debugEnable) addLog({"RainbowStoneAuto"});
}

void DebugManager::addLogForCaptureLevelUp(uint32_t level) {
    if (debugEnable) addLog({"CaptureLevelUp", std::to_string(level)});
}

void DebugManager::addLogForFever() {
    if (debugEnable) addLog({"Fever"});
}

void DebugManager::addLogForFeverChargeReward() {
    if (debugEnable) addLog({"FeverChargeReward"});
}

void DebugManager::addLogForFeverResultReward() {
    if (debugEnable) addLog({"FeverResultReward"});
}

void DebugManager::addLogForGoldGacha() {
    if (debugEnable) addLog({"GoldGacha"});
}

void DebugManager::addLogForGoldGachaConfirmed() {
    if (debugEnable) addLog({"★ゴールドガチャ確定★", "-"});
}

void DebugManager::addLogForDecorationGet(uint32_t decoNo) {
    if (!debugEnable) return;
    const Master::Master* master = pro.links().master;
    const std::string name = master && master->decoration ? master->decoration->name(decoNo) : "";
    addLog({"建物入手:" + name, std::to_string(pro.decorationBonus)});
}

void DebugManager::addLogForHouchi() {
    if (debugEnable) addLog({"Houchi"});
}

void DebugManager::addLogForHouchiReward() {
    if (debugEnable) addLog({"HouchiReward"});
}

}  // namespace tovinka::data
