#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/MouseEvent.h"
#include "scenes/BaseScene.h"
#include "scenes/MixRoom/MixRules.h"

namespace tovinka::scenes::Common {
class TutorialPop;
class RewardPop;
class RewardResultPop;
class RewardErrorPop;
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
class SheepRankMeter;
namespace MixResultPop {
class MixResultPop;
}

// The alpaca's room with the mix machine: the cage brings the sheep set aside on the farm, they walk
// into the machine, rolls of the ball raise the experience, and the mix fuses every sheep in the room
// into one sheep of the kind that experience reaches. The lists and rolls live in the player state.
class MixRoomScene : public BaseScene {
public:
    static constexpr const char* TYPE = "MixRoomScene";
    static constexpr uint32_t INTAKE_INTERVAL = 5;
    static constexpr uint32_t INTAKE_SETTLE = 10;
    static constexpr double WIND_ALPHA = 0.15;
    static constexpr double RESULT_POP_X = 320;
    static constexpr double RESULT_POP_Y = 560;
    static constexpr double LANE_TOP = 640;
    static constexpr double LANE_PITCH = 22;
    static constexpr double LANE_X = 320;

    // A sheep walking in the machine.
    struct Walker {
        uint32_t no;
        std::shared_ptr<platform::MovieClip> clip;
    };

    MixRoomScene();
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
    void tapMixConfirmPopYesButton();
    void tapMixConfirmPopNoButton();
    // The return list's execute: the row table of kind and counts; field 5 goes back to the farm.
    void tapSheepReturnExecuteCallback(const std::vector<std::vector<uint32_t>>& rows);
    // The roll boost's grant, run by the offer popup when its video has finished.
    void videoFinishedCallback();

    // Buttons that need the room ready: not suspended, the intake done and no mix started.
    bool isReady() const { return !isSuspend && addSheepToMachineFinished && !isStartedMix && !leaving; }
    bool isSuspended() const { return isSuspend; }
    bool isIntakeFinished() const { return addSheepToMachineFinished; }
    bool hasSheepBall() const { return existsSheepBall; }
    bool isNewResult() const { return isNewSheep; }
    uint32_t resultSheep() const { return resultSheepNo; }
    uint32_t topSheep() const { return topSheepNo; }
    uint32_t sheepCount() const { return totalSheepCount; }
    double base() const { return baseExp; }
    double total() const { return totalExp; }
    int32_t remainingRolls() const { return remainingRollCount; }
    const std::vector<Walker>& walkers() const { return walkingSheep; }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    const std::shared_ptr<SheepBall>& ball() const { return sheepBall; }
    const std::shared_ptr<SheepRankMeter>& meter() const { return rankMeter; }
    const std::shared_ptr<MixResultPop::MixResultPop>& resultPop() const { return mixResultPop; }
    const std::shared_ptr<CaptureGame::NewSheepPop>& newPop() const { return newSheepPop; }
    const std::shared_ptr<Common::TutorialPop>& tutorial() const { return tutorialPop; }
    const std::shared_ptr<Common::RewardPop>& offer() const { return rewardPop; }
    const std::shared_ptr<Common::RewardErrorPop>& errorPop() const { return rewardErrorPop; }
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
    void generateFirstSheepBall(double x, double y);
    void addWalker(uint32_t no, size_t lane);
    void removeWalker(size_t index);
    void showButtons(bool show);
    void showPop(const std::shared_ptr<lib::PopUp::IFPopUp>& pop, const char* type);
    void popupWillAppearCallback(lib::PopUp::IFPopUp& popup);
    void popupDidDisappearCallback(lib::PopUp::IFPopUp& popup);
    void afterRewardPop();

    uint32_t updateTotalSheepCount();
    double updateTotalFromMachineAndBallExp();
    void updateRankMeter();
    void updateSheepCounter();
    void updateMixButton();
    void updateResultSheep();
    uint32_t getTopSheepNo() const;
    MixRules::Limits limits() const;
    void playSE(const std::string& name) const;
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
    uint32_t totalSheepCount = 0;
    uint32_t topSheepNo = 0;
    uint32_t resultSheepNo = 1;
    double baseExp = 0;
    double totalExp = 0;
    int32_t remainingRollCount = 0;
    int32_t addSheepInterval = 0;
    // The ball's speed, driven by the swipes of the machine's motion.
    double speed = 0;
    std::vector<Walker> walkingSheep;

    lib::delay::DelayProvider delays;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<Common::TutorialPop> tutorialPop;
    std::shared_ptr<Common::RewardPop> rewardPop;
    std::shared_ptr<Common::RewardResultPop> rewardResultPop;
    std::shared_ptr<Common::RewardErrorPop> rewardErrorPop;
    std::shared_ptr<Common::SheepMoveListPop::SheepMoveListPop> returnListPop;
    std::shared_ptr<Common::SheepDetailPop::SheepDetailPop> sheepDetailPop;
    std::shared_ptr<CaptureGame::NewSheepPop> newSheepPop;
    std::shared_ptr<MixResultPop::MixResultPop> mixResultPop;

    std::shared_ptr<SheepBall> sheepBall;
    std::shared_ptr<SheepRankMeter> rankMeter;
    std::shared_ptr<platform::MovieClip> header;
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
    std::shared_ptr<platform::MovieClip> swipeLayer;
    std::shared_ptr<platform::MovieClip> popLayer;
    std::shared_ptr<platform::MovieClip> mixLightEffect;
    std::shared_ptr<platform::MovieClip> mixEffectSmoke1;
    std::shared_ptr<platform::MovieClip> mixEffectSmoke2;
    std::shared_ptr<platform::MovieClip> mixEffectResultSheep;
};

}  // namespace tovinka::scenes::MixRoom
