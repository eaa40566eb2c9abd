#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/MouseEvent.h"
#include "scenes/BaseScene.h"
#include "scenes/Fever/FeverRules.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::Common {
class TutorialPop;
}

namespace tovinka::scenes::Fever {

class Sheep;
class PoppingWool;
class DroppedWool;
class WoolPointObject;
class ResultPop;

// The 30-second shearing game: ten sheep run across the meadow, the clippers follow the finger, three
// cuts shear a sheep for points that fill a bonus gauge carried across visits; the result popup pays.
class FeverScene : public BaseScene {
public:
    static constexpr const char* TYPE = "FeverScene";
    static constexpr uint32_t START_SEC = 29;
    static constexpr uint32_t WARN_BELOW_SEC = 10;
    static constexpr const char* WARN_COLOR = "#E25D2F";
    static constexpr double CLIPPERS_ABOVE_FINGER = 60;
    static constexpr double REACH = 50;
    static constexpr double POINT_LABEL_ABOVE = 80;
    static constexpr int32_t DROP_SPREAD = 20;
    static constexpr uint32_t FLYING_SOUND_DELAY = 3;
    static constexpr uint32_t RESULT_DELAY = 30;
    static constexpr int64_t TICK_MS = 1000;

    // Builds the meadow with its draws from the seeded source.
    explicit FeverScene(const common::Services& services);
    // Builds it with the draws given (tests).
    FeverScene(const common::Services& services, FeverRules::Draw draw);
    ~FeverScene() override;

    void _start() override;
    void play_loop(platform::Event& event) override;
    void _chudan() override;
    void _active() override;
    void dispose() override;
    system::SceneType sceneType() const override { return TYPE; }

    // One tick of the countdown.
    void everySecProcess();
    void tapDownSwipeLayer(platform::MouseEvent& event);
    void tapMoveSwipeLayer(platform::MouseEvent& event);
    void tapUpSwipeLayer(platform::MouseEvent& event);
    void tapOutSwipeLayer(platform::MouseEvent& event);
    // A cut of one sheep with its effects, sounds and points.
    void shearing(Sheep& sheep);
    // A shorn sheep at an edge becomes a new one.
    void sheepRenewal(Sheep& sheep);

    const std::vector<std::shared_ptr<Sheep>>& sheepList() const { return sheep; }
    const std::vector<std::shared_ptr<PoppingWool>>& poppingWoolList() const { return poppingWool; }
    const std::vector<std::shared_ptr<DroppedWool>>& droppedWoolList() const { return droppedWool; }
    const std::vector<std::shared_ptr<WoolPointObject>>& pointObjList() const { return pointObj; }
    uint32_t currentPoint() const { return point; }
    uint32_t currentBonusPoint() const { return bonusPoint; }
    uint32_t stockCarriedIn() const { return carriedStock; }
    bool isBonusCleared() const { return bonusCleared; }
    uint32_t bonusSheepInterval() const { return bonusInterval; }
    uint32_t remainingSec() const { return remaining; }
    bool isSuspend() const { return touchSuspended; }
    bool isTimerRunning() const { return timerId != 0; }
    const std::shared_ptr<ResultPop>& resultPop() const { return result; }
    const std::shared_ptr<Common::TutorialPop>& tutorialPop() const { return tutorial; }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    // Named children of the clip (tests and the tap manager).
    std::shared_ptr<platform::MovieClip> part(const std::string& name) const { return getChildAs<platform::MovieClip>(name); }

private:
    void build();
    void startAnimation();
    void startTimer();
    void stopTimer();
    void sheepPlayLoop();
    void judgeShearing();
    void moveClippers(const platform::MouseEvent& event);
    // The y of every sheep, in a buffer kept for the next renewal.
    const std::vector<double>& takenLines();
    void sortSheep();
    void refreshRemainingTimer();
    void showFinishAnimation();
    void showResultPopUp();
    void updatePointCounter();
    void tutorialClosing();
    // The fever ends as its result starts to close.
    void resultClosing();
    std::shared_ptr<PoppingWool> findReusablePoppingWool();
    std::shared_ptr<DroppedWool> findReusableDroppedWool();
    std::shared_ptr<WoolPointObject> findReusablePointObj();
    platform::TextField* text(const platform::MovieClip* holder, const std::string& name) const;

    FeverRules::Draw draw;
    std::vector<std::shared_ptr<Sheep>> sheep;
    std::vector<std::shared_ptr<PoppingWool>> poppingWool;
    std::vector<std::shared_ptr<DroppedWool>> droppedWool;
    std::vector<std::shared_ptr<WoolPointObject>> pointObj;
    // Buffers a renewal refills, so that renewing a sheep allocates nothing.
    std::vector<double> lineBuffer;
    std::vector<platform::DisplayObject*> sortBuffer;
    uint32_t point = 0;
    uint32_t bonusPoint = 0;
    uint32_t carriedStock = 0;
    bool bonusCleared = false;
    uint32_t bonusInterval = FeverRules::FIRST_BONUS_INTERVAL;
    uint32_t remaining = START_SEC;
    bool touchSuspended = true;
    bool finishing = false;
    bool leaving = false;
    bool timerWasRunning = false;
    platform::TimerQueue::TimerId timerId = 0;

    lib::delay::DelayProvider delays;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<ResultPop> result;
    std::shared_ptr<Common::TutorialPop> tutorial;

    std::shared_ptr<platform::MovieClip> swipeLayer;
    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> sheepLayer;
    std::shared_ptr<platform::MovieClip> droppedWoolLayer;
    std::shared_ptr<platform::MovieClip> woolLayer;
    std::shared_ptr<platform::MovieClip> header;
    std::shared_ptr<platform::MovieClip> headerMc;
    std::shared_ptr<platform::MovieClip> bonusGauge;
    std::shared_ptr<platform::MovieClip> startBanner;
    std::shared_ptr<platform::MovieClip> finishBanner;
    std::shared_ptr<platform::MovieClip> remainingTimer;
    std::shared_ptr<platform::MovieClip> bonusGetIcon;
    std::shared_ptr<platform::MovieClip> clippers;
    std::shared_ptr<platform::MovieClip> popLayer;
};

}  // namespace tovinka::scenes::Fever
