#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "lib/MyMultiDraggable.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "lib/delay/Delay.h"
#include "platform/core/Log.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/Common/Header.h"
#include "scenes/Common/ReviewPop.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/Common/SettingsPop.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/Gacha/GachaPop.h"
#include "scenes/HouchiBonus/HouchiBonusPop.h"
#include "scenes/MainGame/Footer.h"
#include "scenes/MainGame/GameScene.h"
#include "scenes/MainGame/HelpPop/HelpPop.h"
#include "scenes/MainGame/NewSheepPop/NewSheepPop.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop1.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop2.h"
#include "scenes/MainGame/UnlockConfirmPop/UnlockConfirmPop.h"
#include "scenes/MainGame/UnlockWorkingPop/UnlockWorkingPop.h"
#include "scenes/MainGame/UnlockedPop/UnlockedPop.h"

namespace tovinka::scenes::MainGame {

using platform::Log;
using lib::PopUp::PopUpType;

namespace {

// Releases a popup the screen no longer keeps.
template <typename T>
void release(std::shared_ptr<T>& popup) {
    if (!popup) return;
    popup->dispose();
    popup.reset();
}

}  // namespace

void GameScene::showPopup(const std::shared_ptr<lib::PopUp::IFPopUp>& popup, const std::string& type, bool wait) {
    popupProvider.show(popup, type, popLayer, wait);
}

void GameScene::showHouchiBonusPop() {
    if (popupProvider.isShowingPopup()) {
        const bool inFront = houchiPop && popupProvider.currentPopup() == houchiPop;
        if (inFront && houchiPop->isShowing() && !houchiPop->isAlreadyRewarded()) {
            houchiPop->update();
        } else {
            shouldShowHouchiPop = true;
        }
        return;
    }
    shouldShowHouchiPop = false;
    if (!houchiPop) houchiPop = std::make_shared<HouchiBonus::HouchiBonusPop>();
    houchiPop->initialize();
    showPopup(houchiPop, PopUpType::FADE_AND_UP_DOWN);
}

void GameScene::showNewSheepPop(std::vector<SheepArrivals::Row>& rows) {
    if (!newSheepPop) newSheepPop = std::make_shared<NewSheepPop::NewSheepPop>();
    newSheepPop->initialize(rows);
    delayProvider.add(std::make_shared<lib::delay::Delay>(NEW_SHEEP_POP_DELAY, [this] {
        if (newSheepPop && !isLeft) showPopup(newSheepPop, PopUpType::FADE_AND_UP_DOWN);
    }));
}

void GameScene::checkEDPop() {
    Pro* p = pro();
    if (!p) return;
    if (!p->isFinishedCompletedSheepPop && p->totalSheepCapturedVarietyCount() >= 100) {
        sheepCompletePop1 = std::make_shared<SheepCompletePop::SheepCompletePop1>();
        showPopup(sheepCompletePop1, PopUpType::FADE_IN_OUT);
    } else if (!p->isFinishedCompletedSheepPop2 && p->isAllDecorationUpgraded &&
               p->totalSheepCapturedVarietyCount() >= 130) {
        sheepCompletePop2 = std::make_shared<SheepCompletePop::SheepCompletePop2>();
        showPopup(sheepCompletePop2, PopUpType::FADE_IN_OUT, true);
    }
}

void GameScene::popupPlayLoop() {
    // These step only while they show; the rest whenever they exist.
    for (auto* popup : std::initializer_list<lib::PopUp::IFPopUp*>{
             settingsPop.get(), achievementPop.get(), newSheepPop.get(), unlockConfirmPop.get(),
             unlockWorkingPop.get(), unlockedPop.get(), sheepMoveListPop.get(), wumbPop.get(), rewardPop.get(),
             rewardResultPop.get()}) {
        if (popup && popup->isShowing()) popup->playLoop();
    }
    for (auto* popup : std::initializer_list<lib::PopUp::IFPopUp*>{houchiPop.get(), helpPop.get(),
                                                                   sheepCompletePop1.get(), sheepCompletePop2.get(),
                                                                   reviewPop.get()}) {
        if (popup) popup->playLoop();
    }
}

void GameScene::popupWillDisappear(lib::PopUp::IFPopUp& popup) {
    Pro* p = pro();
    if (sheepCompletePop1 && &popup == sheepCompletePop1.get() && p) {
        p->addDecoration(data::Master::Master::DECO_STATUE);
        p->saveData();
        if (auto* field = fieldManager()) field->updateDeco();
        moveScreenToDecoration(data::Master::Master::DECO_STATUE);
    }
    if (wumbPop && &popup == wumbPop.get() && wumbPop->isDropNewDeco) {
        platform::Log::write(logName() + ": new landmark " + std::to_string(wumbPop->dropDecoNo) + " shown on the field");
        if (auto* field = fieldManager()) field->updateDeco();
        if (wumbPop->dropDecoNo > 0) moveScreenToDecoration(static_cast<uint32_t>(wumbPop->dropDecoNo));
    }
    chainWillDisappear(popup);
    if (header) header->refreshAchievementButtonAttention();
}

void GameScene::popupDidDisappear(lib::PopUp::IFPopUp& popup) {
    Pro* p = pro();
    if (tutorialPop && &popup == tutorialPop.get()) {
        tutorialClosed();
    } else if (houchiPop && &popup == houchiPop.get()) {
        release(houchiPop);
        shouldShowHouchiPop = false;
        if (p) requestTutorialRuleT();
    } else if (newSheepPop && &popup == newSheepPop.get()) {
        arrivals.newSheepPopClosed();
        release(newSheepPop);
        checkEDPop();
    } else if (sheepCompletePop1 && &popup == sheepCompletePop1.get()) {
        if (p) {
            p->isFinishedCompletedSheepPop = true;
            p->sendEventForCompleteSheep();
        }
        release(sheepCompletePop1);
    } else if (sheepCompletePop2 && &popup == sheepCompletePop2.get()) {
        if (p) {
            p->isFinishedCompletedSheepPop2 = true;
            p->sendEventForCompleteSheep2();
        }
        release(sheepCompletePop2);
    } else if (reviewPop && &popup == reviewPop.get()) {
        if (p) p->isFinishedReview = true;
        release(reviewPop);
    } else if (helpPop && &popup == helpPop.get()) {
        release(helpPop);
    } else if (wumbPop && &popup == wumbPop.get()) {
        if (p && wumbPop->isDropNewDeco) p->showInterstitialNow("GetNewDecoration");
        arrivals.reopenReturningSheep();
    } else {
        chainDidDisappear(popup);
    }
    // The common end of every close.
    if (main && main->soundMaster && p) main->soundMaster->playBGM(p->selectedBGM);
    if (p) p->saveData();
    if (shouldShowHouchiPop) showHouchiBonusPop();
}

void GameScene::releasePopups() {
    for (auto& popup : std::initializer_list<std::shared_ptr<lib::PopUp::BasePopUp>>{
             tutorialPop, houchiPop, helpPop, newSheepPop, reviewPop, sheepCompletePop1, sheepCompletePop2,
             achievementPop, settingsPop, sheepMoveListPop, rewardPop, rewardResultPop, rewardErrorPop,
             unlockConfirmPop, unlockWorkingPop, unlockedPop}) {
        if (popup) popup->dispose();
    }
    tutorialPop.reset();
    houchiPop.reset();
    helpPop.reset();
    newSheepPop.reset();
    reviewPop.reset();
    sheepCompletePop1.reset();
    sheepCompletePop2.reset();
    achievementPop.reset();
    settingsPop.reset();
    sheepMoveListPop.reset();
    rewardPop.reset();
    rewardResultPop.reset();
    rewardErrorPop.reset();
    unlockConfirmPop.reset();
    unlockWorkingPop.reset();
    unlockedPop.reset();
}

void GameScene::tutorialClosed() {
    Pro* p = pro();
    const uint32_t no = tutorialPop ? tutorialPop->scenarioNo : 0;
    if (p) {
        using Common::TutorialPop;
        switch (no) {
            case TutorialPop::OP:
                p->isFinishedOpTutorial = true;
                break;
            case TutorialPop::RAINBOW_STONE:
                p->isFinishedRainbowStoneTutorial = true;
                break;
            case TutorialPop::GACHA:
                p->isFinishedGachaTutorial = true;
                if (footer) footer->refresh();
                break;
            case TutorialPop::RAINBOW_STONE_AUTO:
                p->isFinishedRainbowStoneAutoTutorial = true;
                p->popFallingRainbowStone(true);
                if (rainbowStoneAutoButton) rainbowStoneAutoButton->gotoAndPlay("show");
                break;
            case TutorialPop::EXCHANGE:
                p->isFinishedExchangeTutorial = true;
                break;
            case TutorialPop::EXPANSION_1:
                p->isFinishedExpansion1Tutorial = true;
                p->isFinishedExchangeTutorial = true;
                break;
            default:
                break;
        }
        p->needsShowTutorialScenarioNo = -1;
    }
    isShowingTutorial = false;
    release(tutorialPop);
}

}  // namespace tovinka::scenes::MainGame
