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
#include "scenes/MainGame/FactoryPop/IFFactoryPop.h"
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
    showPopup(houchiPop, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](HouchiBonus::HouchiBonusPop&) {
                  release(houchiPop);
                  shouldShowHouchiPop = false;
                  if (pro()) requestTutorialRuleT();
              }});
}

void GameScene::showNewSheepPop(std::vector<SheepArrivals::Row>& rows) {
    if (!newSheepPop) newSheepPop = std::make_shared<NewSheepPop::NewSheepPop>();
    newSheepPop->initialize(rows);
    delayProvider.add(std::make_shared<lib::delay::Delay>(NEW_SHEEP_POP_DELAY, [this] {
        if (!newSheepPop || isLeft) return;
        showPopup(newSheepPop, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](NewSheepPop::NewSheepPop&) {
                      arrivals.newSheepPopClosed();
                      release(newSheepPop);
                      checkEDPop();
                  }});
    }));
}

void GameScene::checkEDPop() {
    Pro* p = pro();
    if (!p) return;
    if (!p->progress().has(Moment::CompletedSheepPopShown) && p->totalSheepCapturedVarietyCount() >= 100) {
        sheepCompletePop1 = std::make_shared<SheepCompletePop::SheepCompletePop1>();
        showPopup(sheepCompletePop1, PopUpType::FADE_IN_OUT,
                  {.closing = [this](SheepCompletePop::SheepCompletePop1&) { sheepCompletePop1Closing(); },
                   .closed =
                       [this](SheepCompletePop::SheepCompletePop1&) {
                           if (Pro* shown = pro()) {
                               shown->progress().set(Moment::CompletedSheepPopShown);
                               shown->sendEventForCompleteSheep();
                           }
                           release(sheepCompletePop1);
                       }});
    } else if (!p->progress().has(Moment::CompletedSheepPop2Shown) && p->isAllDecorationUpgraded &&
               p->totalSheepCapturedVarietyCount() >= 130) {
        sheepCompletePop2 = std::make_shared<SheepCompletePop::SheepCompletePop2>();
        showPopup(sheepCompletePop2, PopUpType::FADE_IN_OUT,
                  {.closed =
                       [this](SheepCompletePop::SheepCompletePop2&) {
                           if (Pro* shown = pro()) {
                               shown->progress().set(Moment::CompletedSheepPop2Shown);
                               shown->sendEventForCompleteSheep2();
                           }
                           release(sheepCompletePop2);
                       }},
                  true);
    }
}

void GameScene::popupPlayLoop() {
    // These step only while they show; the rest whenever they exist.
    for (auto* popup : std::initializer_list<lib::PopUp::IFPopUp*>{
             settingsPop.get(), achievementPop.get(), factoryPop.get(), newSheepPop.get(), unlockConfirmPop.get(),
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

void GameScene::sheepCompletePop1Closing() {
    Pro* p = pro();
    if (!p) return;
    p->addDecoration(data::Master::Master::DECO_STATUE);
    p->saveData();
    if (auto* field = fieldManager()) field->updateDeco();
    moveScreenToDecoration(data::Master::Master::DECO_STATUE);
}

void GameScene::wumbPopClosing(Gacha::GachaPop& pop) {
    if (!pop.isDropNewDeco) return;
    platform::Log::write(logName() + ": new landmark " + std::to_string(pop.dropDecoNo) + " shown on the field");
    if (auto* field = fieldManager()) field->updateDeco();
    if (pop.dropDecoNo > 0) moveScreenToDecoration(static_cast<uint32_t>(pop.dropDecoNo));
}

void GameScene::wumbPopClosed(Gacha::GachaPop& pop) {
    if (Pro* p = pro(); p && pop.isDropNewDeco) p->showInterstitialNow("GetNewDecoration");
    arrivals.reopenReturningSheep();
}

void GameScene::anyPopupWillDisappear() {
    if (header) header->refreshAchievementButtonAttention();
}

void GameScene::anyPopupDidDisappear() {
    Pro* p = pro();
    if (main && main->soundMaster && p) main->soundMaster->playBGM(p->screens().selectedBGM());
    if (p) p->saveData();
    if (shouldShowHouchiPop) showHouchiBonusPop();
}

void GameScene::releasePopups() {
    release(tutorialPop);
    release(houchiPop);
    release(helpPop);
    release(newSheepPop);
    release(reviewPop);
    release(sheepCompletePop1);
    release(sheepCompletePop2);
    release(achievementPop);
    release(settingsPop);
    release(factoryPop);
    release(sheepMoveListPop);
    release(rewardPop);
    release(rewardResultPop);
    release(rewardErrorPop);
    release(unlockConfirmPop);
    release(unlockWorkingPop);
    release(unlockedPop);
}

void GameScene::tutorialClosed() {
    Pro* p = pro();
    const uint32_t no = tutorialPop ? tutorialPop->scenarioNo : 0;
    if (p) {
        using Common::TutorialPop;
        switch (no) {
            case TutorialPop::OP:
                p->progress().finish(Tutorial::Op);
                break;
            case TutorialPop::RAINBOW_STONE:
                p->progress().finish(Tutorial::RainbowStone);
                break;
            case TutorialPop::GACHA:
                p->progress().finish(Tutorial::Gacha);
                if (footer) footer->refresh();
                break;
            case TutorialPop::RAINBOW_STONE_AUTO:
                p->progress().finish(Tutorial::RainbowStoneAuto);
                p->popFallingRainbowStone(true);
                if (rainbowStoneAutoButton) rainbowStoneAutoButton->gotoAndPlay("show");
                break;
            case TutorialPop::EXCHANGE:
                p->progress().finish(Tutorial::Exchange);
                break;
            case TutorialPop::EXPANSION_1:
                p->progress().finish(Tutorial::Expansion1);
                p->progress().finish(Tutorial::Exchange);
                break;
            default:
                break;
        }
        p->progress().clearScenario();
    }
    isShowingTutorial = false;
    release(tutorialPop);
}

}  // namespace tovinka::scenes::MainGame
