#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka {
class Pro;
}

namespace tovinka::data {

class FieldManager;

// The balance-log hooks of the game. The log stays off in play: nothing sets debugEnable, so every
// hook returns at once and the player state's log stays empty.
class DebugManager {
public:
    // Writes into the player state's log.
    explicit DebugManager(Pro& pro);

    // Appends one tab-separated row to the player state's log while the log is on.
    void addLog(const std::vector<std::string>& cells);
    // Appends one free-text row while the log is on.
    void addFreeLog(const std::string& text);
    void addLogForGoldenSheep();
    void addLogForAmagoi();
    void addLogForRainbowStoneAuto();
    void addLogForCaptureLevelUp(uint32_t level);
    void addLogForFever();
    void addLogForFeverChargeReward();
    void addLogForFeverResultReward();
    void addLogForGoldGacha();
    // Told before a guaranteed landmark is granted.
    void addLogForGoldGachaConfirmed();
    // Told after a new landmark was added: its name and the landmark bonus it brought.
    void addLogForDecorationGet(uint32_t decoNo);
    void addLogForDecorationDuplicate(uint32_t) {}
    void addLogForHouchi();
    void addLogForHouchiReward();
    void addLogForNormalGacha() {}

    bool debugEnable = false;
    FieldManager* fieldManager = nullptr;

private:
    Pro& pro;
};

}  // namespace tovinka::data
