#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DebugPreset.h"
#include "lib/PopUp/BasePopUp.h"

namespace tovinka::lib {
class VerticalScroll;
}
namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::MainGame {
class GameScene;
}

namespace tovinka::scenes::Common {

// The developers' control panel over the farm (developer builds only): time skips, batches of
// simulated days, the stock check, test presets, money, stones and sheep, the tile grid, and the
// balance log beside a live line of economy figures.
class DebugPop : public lib::PopUp::BasePopUp {
public:
    static constexpr int REFRESH_INTERVAL = 20;
    static constexpr uint32_t HOUCHI_SEC = 10'800;
    // The nine log columns, left to right.
    static constexpr std::array<const char*, 9> COLUMN_NAMES = {"skipText",    "eventText",  "valueText",
                                                                "salesText",   "sheepText",  "moneyText",
                                                                "rainbowText", "minuteText", "dayText"};

    // The root's ways to put the player state into a known state and restart the game on it.
    struct Reloads {
        std::function<void()> resetAll;
        std::function<void(data::DebugPreset::Kind)> preset;
        std::function<void(uint32_t level, uint32_t grade)> landmarks;
    };

    // Picks up the art's children and puts a tap handler on each of the 29 buttons.
    DebugPop(const common::Services& services, Reloads reloads);
    ~DebugPop() override;

    // The farm scene whose frame loop the presets stop and whose grid the grid button toggles.
    void setGameScene(MainGame::GameScene* scene) { gameScene = scene; }
    void willAppear() override;
    void playLoop() override;
    void dispose() override;

    void refreshInfo();
    void refreshLog();
    void setToClipboard();
    // The stock check: one message per unspent stock, in order; the warning line keeps its text when
    // none holds.
    void checkStocks();
    // Runs the button's action as a tap would; false for a name the popup has no button for.
    bool pressButton(const std::string& name);

    bool isReverseLogDisplay = false;
    int refreshInterval = 0;
    platform::TextField* warningLog = nullptr;
    platform::TextField* infoText = nullptr;
    std::array<platform::TextField*, 9> columns{};

private:
    struct Button {
        const char* name;
        // Stops the farm's frame loop before the sound: the actions that reload.
        bool reloads;
        void (DebugPop::*action)();
    };
    static const std::vector<Button>& buttons();

    void closePop() { close(); }
    void scrollReset();
    void logReverse();
    void houchiMax();
    void autoOneDay();
    void autoDays(uint32_t days);
    void auto10() { autoDays(10); }
    void auto50() { autoDays(50); }
    void auto100() { autoDays(100); }
    void auto150() { autoDays(150); }
    void auto200() { autoDays(200); }
    void feverSkip();
    void posDebug();
    void captureLevelMax();
    void tutorialFinished();
    void addSheep();
    void addMoney();
    void addRainbowStone();
    void logDelete();
    void masterReload();
    void ed1();
    void ed2();
    void restore1();
    void restore2();
    void decoAllDel();
    void decoAllG1();
    void decoAllG2();
    // Leaves for the farm scene (which saves the player state).
    void toFarm();

    Reloads reloads;
    MainGame::GameScene* gameScene = nullptr;
    std::shared_ptr<platform::MovieClip> scrollContainer;
    std::shared_ptr<platform::MovieClip> container;
    std::shared_ptr<platform::DisplayObject> scrollBack;
    std::unique_ptr<lib::VerticalScroll> scrollArea;
};

}  // namespace tovinka::scenes::Common
