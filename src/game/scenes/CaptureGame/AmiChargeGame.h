#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "common/ClipCommon.h"
#include "common/Services.h"
#include "lib/PopUp/PopUpProvider.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::Common {
class RewardPop;
class RewardErrorPop;
}  // namespace tovinka::scenes::Common

namespace tovinka::scenes::CaptureGame {

// The net-recharge mini-game: an alpaca pulls a wagon, taps speed it up, and each frame at speed takes
// time off the hand-net charge. A rewarded video refills the nets at once. It closes by its close
// button, when the charge has completed (the wagon leaves) or after a finished video, and tells its
// owner whether the nets are back.
class AmiChargeGame : public common::ClipCommon {
public:
    static constexpr uint32_t MIN_SPEED = 1;
    static constexpr uint32_t MAX_SPEED = 50;
    static constexpr uint32_t CHARGE_BOOST_SPEED_LOW = 2;
    static constexpr uint32_t CHARGE_BOOST_SPEED_HIGH = 20;
    static constexpr uint32_t CHARGE_BOOST_SPEED_MAX = 40;
    static constexpr uint32_t VERADI_RUN_SPEED = 10;
    static constexpr uint32_t VERADI_SWEAT_SPEED = 20;
    static constexpr uint32_t WIND_EFFECT_SPEED = 40;
    static constexpr uint32_t BACKGROUND_BASE_SPEED = 2;
    static constexpr uint32_t TIRE_BASE_SPEED = 4;
    static constexpr uint32_t VERADI_CRY_INTERVAL = 50;
    static constexpr int32_t TAP_CHARGE_FRAMES = 10;
    static constexpr double BACKGROUND_WRAP_X = 1505;
    static constexpr double LEAVE_FAST = 20;
    static constexpr double LEAVE_SLOW = 8;
    static constexpr double LEAVE_END_X = -600;
    static constexpr double STAGE_X = 320;
    static constexpr double STAGE_Y = 530;

    // Binds the children and the taps of the two buttons and the tap layer; the services outlive it.
    explicit AmiChargeGame(const common::Services& services);

    void gameStart();
    void playLoop();
    // Stops the run and closes the panel; the owner hears willCloseCallback at once.
    void gameFinish();
    // The three taps (the tap handlers call them).
    void tapWagon();
    void tapCloseButton();
    void tapRewardButton();
    void dispose() override;

    bool isGamePlaying = false;
    bool needsShow = false;
    bool needsHide = false;
    int32_t tapCharge = 0;
    uint32_t speed = 0;
    uint32_t cryTimer = 0;
    bool isWoolFlewAway = false;
    uint32_t remainingSec = 0;
    bool isCleared = false;
    bool isSuspend = false;
    std::function<void(bool cleared)> willCloseCallback;
    std::function<void(bool cleared)> didCloseCallback;

    // Parts (tests read them).
    std::shared_ptr<platform::MovieClip> body;
    std::shared_ptr<platform::MovieClip> background1;
    std::shared_ptr<platform::MovieClip> background2;
    std::shared_ptr<platform::MovieClip> veradiWagon;
    std::shared_ptr<platform::MovieClip> veradi;
    std::shared_ptr<platform::MovieClip> wool;
    std::shared_ptr<platform::MovieClip> flyingWool;
    std::shared_ptr<platform::MovieClip> sweat;
    std::shared_ptr<platform::MovieClip> frontTire;
    std::shared_ptr<platform::MovieClip> rearTire;
    std::shared_ptr<platform::MovieClip> windEffect;
    std::shared_ptr<platform::MovieClip> cryEffect1;
    std::shared_ptr<platform::MovieClip> cryEffect2;
    std::shared_ptr<platform::MovieClip> gauge;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> rewardButton;
    std::shared_ptr<platform::DisplayObject> tapLayer;
    platform::TextField* remainingTimer = nullptr;
    const lib::PopUp::PopUpProvider& popups() const { return popUpProvider; }
    const std::shared_ptr<Common::RewardPop>& rewardPopUp() const { return rewardPop; }
    const std::shared_ptr<Common::RewardErrorPop>& errorPopUp() const { return rewardErrorPop; }

private:
    void stepVeradi();
    void stepEffects();
    void drawTimerAndGauge();
    void rewardPopClosed();
    void showErrorPop(uint32_t rewardResult);
    // Popups stand at the stage centre of their parent; this game stands at (STAGE_X, STAGE_Y) on the
    // stage, so its own popups are moved back by that much.
    static void centreOnStage(platform::DisplayObject& popup);
    void playSE(const char* name) const;
    void stopSE(const char* name) const;

    const common::Services& services;

    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<Common::RewardPop> rewardPop;
    std::shared_ptr<Common::RewardErrorPop> rewardErrorPop;
    std::shared_ptr<platform::DisplayObject> maskLayer;
    double gaugeWidth = 0;
};

}  // namespace tovinka::scenes::CaptureGame
