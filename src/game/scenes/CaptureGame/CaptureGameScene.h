#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/PopUp/PopUpProvider.h"
#include "lib/Queue.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Point.h"
#include "scenes/BaseScene.h"
#include "scenes/CaptureGame/CaptureFlights.h"
#include "scenes/CaptureGame/NetRefillOffer.h"
#include "scenes/CaptureGame/Tools/IFCaptureTool.h"
#include "scenes/Common/PopupPresenter.h"
#include "scenes/Common/SheepLinks.h"

namespace tovinka::data {
class CaptureJudgement;
class FlyingObject;
}
namespace tovinka::platform {
class Sprite;
}
namespace tovinka::scenes::Common::SheepListPop {
class SheepListPop;
}
namespace tovinka::scenes::Common {
class CaptureHeader;
class Sheep;
class TutorialPop;
class RewardPop;
class RewardResultPop;
class RewardErrorPop;
}  // namespace tovinka::scenes::Common

namespace tovinka::scenes::CaptureGame {

class Stage;
class Veradi;
class Footer;
class AmiChargeGame;
class LevelUpPop;
class NewSheepPop;
class ResultPop;

// One visit to one capture area: sheep walk across the stage, the player drags a net from the footer
// and lets go, caught sheep fly to the header and are credited to the player state at once, first-time
// kinds and level-ups bring their popups, and the back button leads to the result or the area selection.
// Its collaborators: the judgement of a net (data::CaptureJudgement), the flights to the header
// (CaptureFlights), the rewarded refill of nets (NetRefillOffer) and the popup presenter that brings
// the banner back after each close.
class CaptureGameScene : public BaseScene, private CaptureFlights::IFLanding {
public:
    static constexpr const char* TYPE = "CaptureGameScene";
    static constexpr uint32_t CAPTURE_LIMIT = 999;
    static constexpr int64_t MISTAP_MS = 150;
    static constexpr size_t POOL_SIZE = CaptureFlights::POOL_SIZE;
    static constexpr double LOOK_AHEAD = 10;
    static constexpr double ADJUST_BELOW_SHEEP = 30;
    static constexpr uint32_t HEADER_SHOW_DELAY = 10;
    static constexpr uint32_t LEVEL_UP_POP_DELAY = 10;
    static constexpr uint32_t FEED_DELAY = 10;
    static constexpr uint32_t BREAK_DELAY = 2;
    static constexpr uint32_t CHARGE_SOUND_DELAY = 18;
    static constexpr double LEVEL_UP_POP_X = 320;
    static constexpr double LEVEL_UP_POP_Y = 490;

    // A random integer from min to max, both included.
    using Draw = std::function<int32_t(int32_t min, int32_t max)>;

    // Builds the visit of the capture area last selected.
    explicit CaptureGameScene(const common::Services& services);
    ~CaptureGameScene() override;

    void _start() override;
    void play_loop(platform::Event& event) override;
    void _remove() override;
    void _chudan() override;
    void dispose() override;
    system::SceneType sceneType() const override { return TYPE; }

    // The experience a caught sheep gives for a tool: the throwing net gives one less from 2 up.
    static double adjustCaptureExp(double exp, const std::string& toolName);

    // At least one non-coin sheep has been credited in this visit.
    bool isCapturedSheep() const { return !capturedSheepNoList.empty(); }
    // All five conditions under which a net may be taken.
    bool canAction() const;

    // The player's controls (the tap handlers call them).
    void pressItem(platform::Point stagePoint, int64_t pressedAtMs);
    void dragMove(platform::Point stagePoint);
    void dragRelease(int64_t releasedAtMs);
    void dragLeave();
    void tapArrow(bool left);
    void tapShowRankButton();
    void tapSheepListButton();
    void tapVeradi();
    void tapChargeButton();
    void tapBackButton();
    void setInfoMode(uint32_t mode);

    // The capture step at release, the judgement and the chance rule.
    bool capturingSheep(Tools::IFCaptureTool& tool);
    void judgeSheepCaptureOrEscape(Tools::IFCaptureTool& tool);
    bool judgeCaptureSheep(const Common::Sheep& sheep);
    // The judgement of this visit's tool bonus and the player's capture level.
    data::CaptureJudgement judgement();
    // The tool's three reports.
    void amiDownedCallback(Tools::IFCaptureTool& tool);
    void sheepEscapedCallback(Tools::IFCaptureTool& tool);
    void toolHiddenCallback(Tools::IFCaptureTool& tool);
    void capturedListAddToPool(Tools::IFCaptureTool& tool);
    void updateExpGauge();
    void expGaugeAnimationFinishedCallback();
    // The refill notice of the player state.
    void amiChargeNotice();

    // The chance rule's draw: the seeded source unless a test sets its own.
    Draw chanceDraw;
    uint32_t currentAreaNo = 1;
    std::shared_ptr<Stage> stageArea;
    std::shared_ptr<Tools::IFCaptureTool> usingTool;
    std::vector<std::shared_ptr<Tools::IFCaptureTool>> toolsList;
    uint32_t toolBonusLevel = 0;
    uint32_t captureLimit = CAPTURE_LIMIT;
    uint32_t capturedCount = 0;
    uint32_t capturedCountForBoard = 0;
    std::vector<uint32_t> capturedSheepNoList;
    std::vector<uint32_t> capturedNewSheepNoList;
    lib::Queue<uint32_t> newSheepPopQueue;
    double gotCoinBonus = 0;
    double gotTotalExp = 0;
    bool needsAmiChargeEffect = false;
    int64_t itemTapStartTime = 0;
    bool isFirstPlay = false;
    bool isFirstLevelUp = false;
    bool isFinishedStartTutorial = false;
    bool isFinishedCaptureTutorial = false;
    bool isFinishedLevelUpTutorial = false;
    bool isGuardPopup = false;
    bool isSuspendGame = false;
    bool needsShowLevelUpPop = false;
    bool waitingShowLevelUpPop = false;

    // The pieces of the screen (tests and the script runner reach them).
    const std::shared_ptr<Common::CaptureHeader>& header() const { return header_; }
    const std::shared_ptr<Footer>& footer() const { return footer_; }
    const std::shared_ptr<Veradi>& veradi() const { return veradi_; }
    const std::shared_ptr<AmiChargeGame>& amiChargeGame() const { return chargeGame; }
    const std::shared_ptr<platform::MovieClip>& amiChargeEffect() const { return chargeEffect; }
    const std::array<std::shared_ptr<platform::MovieClip>, POOL_SIZE>& woolEffects() const { return woolEffects_; }
    CaptureFlights& flights() { return flightPool; }
    const CaptureFlights& flights() const { return flightPool; }
    // Caught sheep waiting for a free flight slot.
    size_t waitingFlightCount() const { return flightPool.waitingCount(); }
    const std::shared_ptr<Common::TutorialPop>& tutorialPop() const { return tutorial; }
    const std::shared_ptr<Common::SheepListPop::SheepListPop>& sheepListPop() const { return sheepList; }
    const std::shared_ptr<LevelUpPop>& levelUpPop() const { return levelUp; }
    const std::shared_ptr<NewSheepPop>& newSheepPop() const { return newSheep; }
    const std::shared_ptr<ResultPop>& resultPop() const { return result; }
    const std::shared_ptr<Common::RewardPop>& rewardPop() const { return refill.reward; }
    const std::shared_ptr<Common::RewardResultPop>& rewardResultPop() const { return refill.rewardResult; }
    const std::shared_ptr<Common::RewardErrorPop>& rewardErrorPop() const { return refill.rewardError; }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    std::shared_ptr<platform::MovieClip> part(const std::string& name) const;

private:
    void build();
    template <class T>
    std::shared_ptr<T> placeTyped(const std::string& name, std::shared_ptr<T> typed);
    void registerTaps();
    void buildPools();
    void selectTool(const std::string& name);
    void cancelDrag();
    void endDrag();
    void uiPlayLoop();
    void popupsPlayLoop();
    void newSheepPopPlayLoop();
    void levelUpPopPlayLoop();
    void showAmiChargeEffect();
    void showTutorial(uint32_t scenario);
    void showResultPop();
    void levelUpPopClosed();
    void finishTutorialFlagRule();
    bool isCandidate(const Common::Sheep& sheep, const platform::DisplayObject& area) const;
    // A coin sheep pays its bonus at once and flies to the money.
    void creditCoin(const Common::Sheep& coin);
    // CaptureFlights::IFLanding
    void sheepLanded(const CaptureFlights::Flight& flight) override;
    void coinLanded() override;
    void flightSound(const std::string& name) override { playSE(name); }
    bool isToolListed(const Tools::IFCaptureTool& tool) const;
    Pro& pro() const;

    Common::SheepLinks links;
    lib::delay::DelayProvider delays;
    lib::PopUp::PopUpProvider popUpProvider;
    Common::PopupPresenter popups;
    CaptureFlights flightPool;
    NetRefillOffer refill;
    std::vector<platform::ListenerId> dragListeners;

    std::shared_ptr<platform::MovieClip> stageLayer;
    std::shared_ptr<platform::MovieClip> toolLayer;
    std::shared_ptr<platform::DisplayObject> dragLayer;
    std::shared_ptr<platform::DisplayObject> amiCancelLayer;
    std::shared_ptr<platform::DisplayObject> veradiCaptureArea;
    std::shared_ptr<platform::MovieClip> chargeEffect;
    std::shared_ptr<platform::MovieClip> canNotCaptureLabel;
    std::shared_ptr<platform::MovieClip> popLayer;
    std::shared_ptr<Common::CaptureHeader> header_;
    std::shared_ptr<Footer> footer_;
    std::shared_ptr<Veradi> veradi_;
    std::shared_ptr<AmiChargeGame> chargeGame;
    std::array<std::shared_ptr<platform::MovieClip>, POOL_SIZE> woolEffects_;
    bool holdLogged = false;
    // The kind each breaking-out hand net held when it was released.
    std::vector<std::pair<const Tools::IFCaptureTool*, uint32_t>> escapingKinds;

    std::shared_ptr<Common::TutorialPop> tutorial;
    std::shared_ptr<Common::SheepListPop::SheepListPop> sheepList;
    std::shared_ptr<LevelUpPop> levelUp;
    std::shared_ptr<NewSheepPop> newSheep;
    std::shared_ptr<ResultPop> result;
};

}  // namespace tovinka::scenes::CaptureGame
