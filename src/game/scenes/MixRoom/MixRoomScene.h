#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/MouseEvent.h"
#include "scenes/BaseScene.h"
#include "scenes/Common/PopupPresenter.h"
#include "scenes/MixRoom/MixForecast.h"
#include "scenes/MixRoom/MixRollOffer.h"
#include "scenes/MixRoom/MixRules.h"

namespace tovinka::scenes::Achievement {
class AchievementPop;
}
namespace tovinka::scenes::Common {
class Header;
class SettingsPop;
class TutorialPop;
class RewardPop;
class RewardResultPop;
class RewardErrorPop;
class Sheep;
struct SheepLinks;
namespace SheepMoveListPop {
class SheepMoveListPop;
}
namespace SheepDetailPop {
class SheepDetailPop;
}
}  // namespace tovinka::scenes::Common
namespace tovinka::scenes::CaptureGame {
class NewSheepPop;
}

namespace tovinka::scenes::MixRoom {

class MixLists;
class SheepBall;
class SpiceObject;
class WoolObject;
class SheepRankMeter;
namespace MixResultPop {
class MixResultPop;
}

// The alpaca's room with the mix machine: the cage brings the sheep set aside on the farm, they walk
// into the machine, rolls of the ball raise the experience, and the mix fuses every sheep in the room
// into one sheep of the kind that experience reaches. The lists and rolls live in the player state.
// Its collaborators: MixLists (the three lists), MixRules (what the experience reaches), MixForecast
// (what the room would mix into, on the meter and counters), MixRollOffer (the rewarded boost) and
// the popup presenter that brings the banner back after each close.
class MixRoomScene : public BaseScene {
public:
    static constexpr const char* TYPE = "MixRoomScene";
    static constexpr uint32_t INTAKE_INTERVAL = 5;
    static constexpr uint32_t INTAKE_SETTLE = 10;
    static constexpr double RESULT_POP_X = 320;
    static constexpr double RESULT_POP_Y = 560;
    static constexpr double MACHINE_CENTER_X = 290;
    static constexpr double MACHINE_CENTER_Y = 172;
    static constexpr double WALK_STEP = 2;
    static constexpr double WALKER_RADIUS = 30;
    static constexpr double BALL_TURN = 4;

    // A lane of the machine: its y and the range of x a sheep walks in.
    struct Lane {
        double y;
        double from;
        double to;
    };
    static const std::array<Lane, 10> LANES;
    // A spice orbit around the machine's centre.
    struct Orbit {
        double xr;
        double yr;
        double degree;
    };
    static const std::array<Orbit, 7> ORBITS;
    static constexpr uint32_t WOOL_OUT_FRAMES = 100;
    static constexpr uint32_t SPICE_OUT_FRAMES = 50;
    static constexpr size_t MAX_SPICES = 5;
    static constexpr double SPICE_RADIUS = 20;
    static constexpr double WOOL_RADIUS = 30;

    explicit MixRoomScene(const common::Services& services);
    ~MixRoomScene() override;

    void _start() override;
    void play_loop(platform::Event& event) override;
    void _remove() override;
    void dispose() override;
    system::SceneType sceneType() const override { return TYPE; }

    void tapBackButton();
    void tapReturnSheepButton();
    void tapMixButton();
    void tapMixRollRewardButton();
    void tapResultSheepIcon();
    void tapRecommendButton();
    void tapAchievementButton();
    void tapMenuButton();
    void tapMixConfirmPopYesButton();
    void tapMixConfirmPopNoButton();
    void tapDownSwipeLayer(platform::MouseEvent& event);
    void tapMoveSwipeLayer(platform::MouseEvent& event);
    void tapUpSwipeLayer(platform::MouseEvent& event);
    void tapOutSwipeLayer(platform::MouseEvent& event);
    // The return list's execute: the row table of kind and counts; field 5 goes back to the farm.
    void tapSheepReturnExecuteCallback(const std::vector<std::vector<uint32_t>>& rows);

    // Buttons that need the room ready: not suspended, the intake done and no mix started.
    bool isReady() const { return !isSuspend && addSheepToMachineFinished && !isStartedMix && !leaving; }
    bool isSuspended() const { return isSuspend; }
    bool isIntakeFinished() const { return addSheepToMachineFinished; }
    bool hasSheepBall() const { return existsSheepBall; }
    bool isNewResult() const { return isNewSheep; }
    uint32_t resultSheep() const { return forecast.resultSheepNo; }
    uint32_t topSheep() const { return topSheepNo; }
    uint32_t sheepCount() const { return forecast.totalSheepCount; }
    double base() const { return forecast.baseExp; }
    double total() const { return forecast.totalExp; }
    int32_t remainingRolls() const { return forecast.remainingRollCount; }
    double ballSpeed() const { return speed; }
    bool swiping() const { return isSwiping; }
    platform::Point lastStep() const { return {lastMovedX, lastMovedY}; }
    // The sheep walking in the machine, in order of arrival; a merged one pops, fades out and then leaves.
    const std::vector<std::shared_ptr<Common::Sheep>>& walkers() const { return walkingSheepList; }
    const std::vector<std::shared_ptr<SpiceObject>>& spices() const { return rollingSpiceObjectList; }
    const std::vector<std::shared_ptr<WoolObject>>& tufts() const { return woolObjectList; }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    const std::shared_ptr<SheepBall>& ball() const { return sheepBall; }
    const std::shared_ptr<SheepRankMeter>& meter() const { return rankMeter; }
    const std::shared_ptr<MixResultPop::MixResultPop>& resultPop() const { return mixResultPop; }
    const std::shared_ptr<CaptureGame::NewSheepPop>& newPop() const { return newSheepPop; }
    const std::shared_ptr<Common::TutorialPop>& tutorial() const { return tutorialPop; }
    const std::shared_ptr<Common::Header>& topBar() const { return header; }
    const std::shared_ptr<Achievement::AchievementPop>& missions() const { return achievementPop; }
    const std::shared_ptr<Common::SettingsPop>& settings() const { return settingsPop; }
    const std::shared_ptr<Common::RewardPop>& offer() const { return rollOffer.rewardPop; }
    const std::shared_ptr<Common::RewardErrorPop>& errorPop() const { return rollOffer.rewardErrorPop; }
    const std::shared_ptr<Common::SheepMoveListPop::SheepMoveListPop>& returnList() const { return returnListPop; }
    const std::shared_ptr<Common::SheepDetailPop::SheepDetailPop>& detailPop() const { return sheepDetailPop; }
    // Named children of the layout (tests and the tap manager).
    std::shared_ptr<platform::MovieClip> part(const std::string& name) const { return getChildAs<platform::MovieClip>(name); }

private:
    void build();
    void registerTaps();
    void fallSheep();
    void addSheepFromCageToMachinePlayLoop();
    void rollPlayLoop();
    void mixStart();
    void mixCompleted();
    bool generateFirstSheepBall(double x, double y);
    // The walker not merged whose screen position is nearest, or none.
    std::optional<size_t> findSheepNearestTo(double x, double y) const;
    void restoreMachinesSheep();
    // A walker of that kind on the lane of that list position; an intake walker drops in.
    void addWalker(uint32_t no, size_t index, bool landing);
    void removeSheepFromWalkingSheepList(size_t index);
    // A merged walker has faded out: it leaves once the walkers' pass is over.
    void sheepFadedCallback(Common::Sheep& sheep);
    void sheepMovePlayLoop();
    void addPosToLocus();
    void moveSheepBallPlayLoop();
    // A probe of the ball's edge in stage points.
    platform::Point probeAt(int index) const;
    void judgeSheepBallCollision();
    void machinePlayLoop();
    void moveObjectsToMachineCenterPlayLoop();
    static void moveObjectToMachineCenter(platform::DisplayObject& obj);
    void sortSheepLayerObjectIndexPlayLoop();
    void woolOut(double x, double y, bool moveToRight);
    void woolPoppedCallback(WoolObject& wool);
    void woolMovePlayLoop();
    void spiceOutPlayLoop();
    void spiceOut(bool isRight, int spiceType);
    void spicePoppedCallback(SpiceObject& spice);
    void spiceMovePlayLoop();
    size_t laneOf(size_t index) const;
    void showButtons(bool show);
    void showMixResultPop();
    void returnListPopClosed();
    void mixResultPopClosed();
    // The boost's result has closed: the room takes up the new experience.
    void boosted();

    uint32_t getTopSheepNo() const;
    void setText(const char* child, const std::string& value);

    std::unique_ptr<MixLists> lists;
    std::unique_ptr<MixRules> rules;
    MixRules::RollCounter rollCounter;
    bool isSuspend = true;
    bool addSheepToMachineFinished = false;
    bool isStartedMix = false;
    bool existsSheepBall = false;
    bool isNewSheep = false;
    bool confirmShown = false;
    bool leaving = false;
    uint32_t topSheepNo = 0;
    int32_t addSheepInterval = 0;
    double speed = 0;
    double acceleration = 0;
    double lastMovedX = 0;
    double lastMovedY = 0;
    bool isSwiping = false;
    platform::Point lastSwipePos;
    std::deque<platform::Point> locusQueue;
    uint32_t addLocusInterval = 0;
    uint32_t rollSEInterval = 0;
    uint32_t woolOutInterval = 0;
    uint32_t spiceOutInterval = 0;
    std::unique_ptr<Common::SheepLinks> sheepLinks;
    std::vector<std::shared_ptr<Common::Sheep>> walkingSheepList;
    std::vector<std::shared_ptr<SpiceObject>> rollingSpiceObjectList;
    std::vector<std::shared_ptr<WoolObject>> woolObjectList;
    // Objects that reported their end during their own frame step, disposed once the pass is over.
    std::vector<std::shared_ptr<WoolObject>> pendingWoolRemoval;
    std::vector<std::shared_ptr<SpiceObject>> pendingSpiceRemoval;
    std::vector<std::shared_ptr<Common::Sheep>> pendingSheepRemoval;

    lib::delay::DelayProvider delays;
    lib::PopUp::PopUpProvider popUpProvider;
    Common::PopupPresenter popups;
    MixRollOffer rollOffer;
    MixForecast forecast;
    std::shared_ptr<Common::TutorialPop> tutorialPop;
    std::shared_ptr<Achievement::AchievementPop> achievementPop;
    std::shared_ptr<Common::SettingsPop> settingsPop;
    std::shared_ptr<Common::SheepMoveListPop::SheepMoveListPop> returnListPop;
    std::shared_ptr<Common::SheepDetailPop::SheepDetailPop> sheepDetailPop;
    std::shared_ptr<CaptureGame::NewSheepPop> newSheepPop;
    std::shared_ptr<MixResultPop::MixResultPop> mixResultPop;

    std::shared_ptr<SheepBall> sheepBall;
    std::shared_ptr<SheepRankMeter> rankMeter;
    std::shared_ptr<Common::Header> header;
    std::shared_ptr<platform::MovieClip> backButton;
    std::shared_ptr<platform::MovieClip> footerAdFrame;
    std::shared_ptr<platform::MovieClip> curtain;
    std::shared_ptr<platform::MovieClip> cage;
    std::shared_ptr<platform::MovieClip> returnSheepButton;
    std::shared_ptr<platform::MovieClip> mixButton;
    std::shared_ptr<platform::MovieClip> mixRollRewardButton;
    std::shared_ptr<platform::MovieClip> machineFront;
    std::shared_ptr<platform::MovieClip> windEffect;
    std::shared_ptr<platform::MovieClip> resultSheepIcon;
    std::shared_ptr<platform::MovieClip> mixConfirmPop;
    std::shared_ptr<platform::MovieClip> canNotMixLabel;
    std::shared_ptr<platform::MovieClip> sheepLayer;
    std::vector<platform::DisplayObject*> sortBuffer;  // kept for the layer's sort each frame
    std::shared_ptr<platform::MovieClip> sheepBallMovableArea;
    std::shared_ptr<platform::MovieClip> machineBack;
    std::shared_ptr<platform::MovieClip> meterWool;
    std::shared_ptr<platform::MovieClip> swipeLayer;
    std::shared_ptr<platform::MovieClip> popLayer;
    std::shared_ptr<platform::MovieClip> mixLightEffect;
    std::shared_ptr<platform::MovieClip> mixEffectSmoke1;
    std::shared_ptr<platform::MovieClip> mixEffectSmoke2;
    std::shared_ptr<platform::MovieClip> mixEffectResultSheep;
};

}  // namespace tovinka::scenes::MixRoom
