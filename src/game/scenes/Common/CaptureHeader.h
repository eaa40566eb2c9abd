#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"

namespace tovinka {
class Pro;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Common {

// The top bar of both capture screens: money, the capture level with its animated experience gauge,
// the area's name plate, the count board, the sheep-list button and a back button that turns into a
// finish button once something was caught. It reads the player state and never changes it.
class CaptureHeader : public common::ClipCommon, public IFMoneyAndStoneChangedCallback {
public:
    static constexpr uint32_t gaugeIncreaseFrames = 5;
    static constexpr uint32_t REACHED_COLOR = 0x333333;
    static constexpr uint32_t NOT_REACHED_COLOR = 0xe25d2f;
    static constexpr double MONEY_LETTER_SPACING = 1.5;
    static constexpr int MONEY_DECIMAL_SIZE = -5;

    // Registers for money changes and draws the money once.
    explicit CaptureHeader(Pro& pro);

    void moneyAndStoneChangedCallback() override;
    void setForCaptureSelectScene();
    void setForCaptureGame();
    void show(bool showBackButton = true);
    // One frame of the gauge animation and of the back-button switch.
    void playLoop();
    void setLevel(uint32_t level);
    void setExpGauge(double current, double total);
    // Shows the values at once, without animation.
    void setExp(double current, double next);
    // Animates towards more experience; the first level is filled exactly, never past.
    void addExp(double exp, bool isFirstLevel = false);
    double remainingExp() const { return totalExp - currentExp; }
    void refreshGaugeForAfterLevelUp();
    void setStageName(uint32_t no, const std::string& name, uint32_t level);
    void setCountBoard(uint32_t captured);
    void shakeCountBoard();
    // Switches the back button to its finish face once and for good.
    void changeBackButton();
    void showBackButton();
    // Unregisters, then the base's disposal.
    void dispose() override;

    double totalExp = 0;
    double currentExp = 0;
    double targetExp = 0;
    double increaseExp = 0;
    uint32_t increaseFrame = gaugeIncreaseFrames + 1;
    bool needsChangeBackButton = false;
    bool isSuspendExpGaugeAnimation = false;
    bool isFinishedGaugeAnimation = false;
    std::string backButtonMode = "back";
    std::function<void()> expGaugeMaxCallback;
    std::function<void()> expGaugeAnimationFinishedCallback;

    std::shared_ptr<platform::MovieClip> backButton;
    std::shared_ptr<platform::MovieClip> sheepListButton;
    std::shared_ptr<platform::MovieClip> namePlate;
    std::shared_ptr<platform::MovieClip> levelGauge;
    std::shared_ptr<platform::MovieClip> money;
    std::shared_ptr<platform::MovieClip> countBoard;

    // Parts inside the placed clips (tests read them).
    std::shared_ptr<platform::DisplayObject> gaugeMask() const { return gaugeMask_; }
    std::shared_ptr<platform::DisplayObject> levelMaxGauge() const { return levelMaxGauge_; }
    platform::TextField* text(const platform::DisplayObjectContainer* holder, const std::string& name) const;
    double barWidth() const { return barWidth_; }

private:
    static void setColor(platform::TextField* field, uint32_t color);

    Pro& pro;
    bool registered = false;
    std::shared_ptr<platform::DisplayObject> expGauge_;
    std::shared_ptr<platform::DisplayObject> gaugeMask_;
    std::shared_ptr<platform::DisplayObject> levelMaxGauge_;
    std::shared_ptr<platform::MovieClip> moneyClip;
    std::shared_ptr<platform::MovieClip> countBoardFace;
    std::shared_ptr<platform::MovieClip> backButtonFace;
    uint32_t countArtColor = 0;
    double barWidth_ = 0;
};

}  // namespace tovinka::scenes::Common
