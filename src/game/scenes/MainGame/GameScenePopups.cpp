/*
 * Decides when the farm screen's popups open, what follows their close and which of them the play
 * loop steps. A bonus requested while another popup shows is remembered in shouldShowHouchiPop and
 * tried again when a popup has disappeared. Closing the new-sheep or upgrade popup leads to
 * checkEDPop(), which may open a completion popup. The popup pointers double as state, so work
 * that runs later, such as the delayed new-sheep popup, first checks that its popup is still
 * there.
 */
#include <algorithm>
#include <string>

#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "lib/delay/Delay.h"
#include "lib/MyMultiDraggable.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/core/Log.h"
#include "Pro.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/Common/Header.h"
#include "scenes/Common/ReviewPop.h"
#include "scenes/Common/SettingsPop.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "scenes/Gacha/GachaPop.h"
#include "scenes/HouchiBonus/HouchiBonusPop.h"
#include "scenes/MainGame/FactoryPop/FactoryAndDecorationPop.h"
#include "scenes/MainGame/FactoryPop/FactoryPop.h"
#include "scenes/MainGame/FactoryPop/IFFactoryPop.h"
#include "scenes/MainGame/Footer.h"
#include "scenes/MainGame/GameScene.h"
#include "scenes/MainGame/HelpPop/HelpPop.h"
#include "scenes/MainGame/NewSheepPop/NewSheepPop.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop1.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop2.h"

namespace tovinka::scenes::MainGame {

using lib::PopUp::PopUpType;
using platform::Log;

void GameScene::showHouchiBonusPop() {
    if (popupProvider.isShowingPopup()) {
        // An open bonus popup whose reward has not been taken is refreshed in place. If it has
        // already paid, or another popup is in front, the request is kept for
        // anyPopupDidDisappear().
        const bool inFront = houchiPop && popupProvider.currentPopup() == houchiPop;
        if (inFront && houchiPop->isShowing() && !houchiPop->isAlreadyRewarded()) {
            houchiPop->update();
        } else {
            shouldShowHouchiPop = true;
        }
        return;
    }
    shouldShowHouchiPop = false;
    if (!houchiPop) houchiPop = std::make_shared<HouchiBonus::HouchiBonusPop>(*services);
    houchiPop->initialize();
    showPopup(houchiPop, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](HouchiBonus::HouchiBonusPop&) {
                  release(houchiPop);
                  // Closing the bonus also drops a request noted while it was open, so that
                  // request does not bring the popup straight back.
                  shouldShowHouchiPop = false;
                  farmTutorials.requestByRule();
              }});
}

void GameScene::showNewSheepPop(std::vector<SheepArrivals::Row>& rows) {
    if (!newSheepPop) newSheepPop = std::make_shared<NewSheepPop::NewSheepPop>(*services);
    // The rows are handed over now, not in the delayed lambda, because they are a reference to the
    // caller's list, which may have changed or gone by the time the delay ends.
    newSheepPop->initialize(rows);
    delayProvider.add(std::make_shared<lib::delay::Delay>(NEW_SHEEP_POP_DELAY, [this] {
        // During the delay releasePopups() may have dropped the popup or the player may have left;
        // in both cases nothing is shown.
        if (!newSheepPop || isLeft) return;
        showPopup(newSheepPop, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](NewSheepPop::NewSheepPop&) {
                      arrivals.newSheepPopClosed();
                      release(newSheepPop);
                      checkEDPop();
                  }});
    }));
}

void GameScene::checkEDPop() {
    const Pro& p = pro();
    // The first completion popup has priority. With 135 varieties, all decorations upgraded and
    // neither flag set, this check opens the first one, and the second has to wait for a later
    // check. Since 130 varieties also satisfy the first condition, the second popup can open only
    // once the first flag is set.
    if (!p.progress().has(Moment::CompletedSheepPopShown) && p.totalSheepCapturedVarietyCount() >= 100) {
        sheepCompletePop1 = std::make_shared<SheepCompletePop::SheepCompletePop1>(*services);
        showPopup(sheepCompletePop1, PopUpType::FADE_IN_OUT,
                  {.closing = [this](SheepCompletePop::SheepCompletePop1&) { sheepCompletePop1Closing(); },
                   .closed =
                       [this](SheepCompletePop::SheepCompletePop1&) {
                           // The flag is set on close, not on opening, so a completion popup that
                           // was cut short can come up again at the next check.
                           pro().progress().set(Moment::CompletedSheepPopShown);
                           pro().sendEventForCompleteSheep();
                           release(sheepCompletePop1);
                       }});
    } else if (!p.progress().has(Moment::CompletedSheepPop2Shown) && p.facilities().isAllDecorationUpgraded() &&
               p.totalSheepCapturedVarietyCount() >= 130) {
        sheepCompletePop2 = std::make_shared<SheepCompletePop::SheepCompletePop2>(*services);
        showPopup(sheepCompletePop2, PopUpType::FADE_IN_OUT,
                  {.closed =
                       [this](SheepCompletePop::SheepCompletePop2&) {
                           pro().progress().set(Moment::CompletedSheepPop2Shown);
                           pro().sendEventForCompleteSheep2();
                           release(sheepCompletePop2);
                       }},
                  true);
    }
}

void GameScene::popupPlayLoop() {
    // These step only while they show; the rest whenever they exist.
    for (auto* popup : std::initializer_list<lib::PopUp::IFPopUp*>{
             settingsPop.get(), achievementPop.get(), factoryPop.get(), newSheepPop.get()}) {
        if (popup && popup->isShowing()) popup->playLoop();
    }
    unlock.playLoop();
    for (auto* popup : std::initializer_list<lib::PopUp::IFPopUp*>{sheepMoveListPop.get(), wumbPop.get()}) {
        if (popup && popup->isShowing()) popup->playLoop();
    }
    farmOffers.playLoop();
    // This group is stepped without asking isShowing(), so these popups also advance between their
    // creation and their display. Null entries are skipped.
    for (auto* popup : std::initializer_list<lib::PopUp::IFPopUp*>{houchiPop.get(), helpPop.get(),
                                                                   sheepCompletePop1.get(), sheepCompletePop2.get(),
                                                                   reviewPop.get()}) {
        if (popup) popup->playLoop();
    }
}

void GameScene::sheepCompletePop1Closing() {
    Pro& p = pro();
    // The statue is added and saved before the field is updated, so the update already finds it;
    // the view then moves to it while the popup is closing.
    p.addDecoration(data::Master::Master::DECO_STATUE);
    p.saveData();
    if (auto* field = fieldManager()) field->updateDeco();
    moveScreenToDecoration(data::Master::Master::DECO_STATUE);
}

void GameScene::wumbPopClosing(Gacha::GachaPop& pop) {
    if (!pop.isDropNewDeco) return;
    platform::Log::write(logName() + ": new landmark " + std::to_string(pop.dropDecoNo) + " shown on the field");
    if (auto* field = fieldManager()) field->updateDeco();
    // The number is tested before the cast, since a negative one would turn into a huge unsigned
    // decoration number. The field is updated even when there is no valid number to move to.
    if (pop.dropDecoNo > 0) moveScreenToDecoration(static_cast<uint32_t>(pop.dropDecoNo));
}

void GameScene::wumbPopClosed(Gacha::GachaPop& pop) {
    if (pop.isDropNewDeco) pro().showInterstitialNow("GetNewDecoration");
    // Runs after each close, with or without a new decoration, while the interstitial is tied to a
    // new one.
    arrivals.reopenReturningSheep();
}

void GameScene::anyPopupWillDisappear() {
    if (header) header->refreshAchievementButtonAttention();
}

void GameScene::anyPopupDidDisappear() {
    Pro& p = pro();
    services->sound.playBGM(p.screens().selectedBGM());
    p.saveData();
    // If yet another popup is showing, showHouchiBonusPop() sets the flag again, so the request
    // waits for the next popup to disappear instead of being lost.
    if (shouldShowHouchiPop) showHouchiBonusPop();
}

void GameScene::releasePopups() {
    farmTutorials.release();
    release(houchiPop);
    release(helpPop);
    // Letting this popup go also cancels one that is still waiting for its delay, because the
    // delayed lambda finds the pointer empty.
    release(newSheepPop);
    release(reviewPop);
    release(sheepCompletePop1);
    release(sheepCompletePop2);
    release(achievementPop);
    release(settingsPop);
    release(factoryPop);
    release(sheepMoveListPop);
    farmOffers.release();
    unlock.release();
}

void GameScene::factoryPopClosed() {
    release(factoryPop);
    farmTutorials.requestByRule();
    // Upgrades can complete the second ending's condition that all decorations are upgraded, so
    // the check is repeated here as well as after new sheep.
    checkEDPop();
}

// ---- upgrade popup ----

void GameScene::showFactoryPop() {
    if (isLeft) return;
    // factoryPopClosed() releases the popup, so a set pointer marks it as open and a second tap
    // cannot replace it.
    if (factoryPop) {
        Log::write(logName() + ": the upgrade popup is already open; the tap is ignored");
        return;
    }
    if (pro().progress().isFinished(Tutorial::Expansion1)) {
        factoryPop = std::make_shared<FactoryPop::FactoryAndDecorationPop>(*services);
    } else {
        factoryPop = std::make_shared<FactoryPop::FactoryPop>(*services);
    }
    factoryPop->setFactoryUpdateCallback(
        [this](uint32_t no, uint32_t rank, uint32_t grade) { factoryUpdateCallback(no, rank, grade); });
    factoryPop->setDecorationUpdateCallback(
        [this](uint32_t no, uint32_t rank, uint32_t grade) { decorationUpdateCallback(no, rank, grade); });
    factoryPop->initialize();
    showPopup(factoryPop, PopUpType::FADE_AND_UP_DOWN,
              {.closed = [this](FactoryPop::IFFactoryPop&) { factoryPopClosed(); }});
}

void GameScene::factoryUpdateCallback(uint32_t factoryNo, uint32_t, uint32_t) {
    // Rank and grade are left unused: the field is told only which factory to update, and nothing
    // is touched once the screen has been left.
    if (auto* field = fieldManager(); field && !isLeft) field->updateFactory(factoryNo);
}

void GameScene::decorationUpdateCallback(uint32_t decoNo, uint32_t, uint32_t grade) {
    auto* field = fieldManager();
    if (!field || isLeft) return;
    field->updateDeco();
    if (grade == 2) moveScreenToDecoration(decoNo);
}

// ---- sheep moves ----

void GameScene::showSheepMoveListPop(bool capacityOver) {
    if (isLeft) return;
    if (sheepMoveListPop && sheepMoveListPop->isShowing()) {
        Log::write(logName() + ": the sheep-move list is already open; the tap is ignored");
        return;
    }
    if (!sheepMoveListPop) {
        sheepMoveListPop = std::make_shared<Common::SheepMoveListPop::SheepMoveListPop>();
        sheepMoveListPop->tapMoveButtonCallback = [this](const SheepMoveRows& rows) { tapSheepMoveExecuteCallback(rows); };
    }
    // The kept popup is initialised on each opening, since the previous one may have been in the
    // other mode.
    if (capacityOver) sheepMoveListPop->initializeForCapacityOver();
    else sheepMoveListPop->initializeForCage();
    showPopup(sheepMoveListPop, PopUpType::FADE_AND_UP_DOWN);
}

void GameScene::tapSheepMoveExecuteCallback(const SheepMoveRows& rows) {
    using List = Common::SheepMoveListPop::SheepMoveListPop;
    auto* field = fieldManager();
    Pro* p = &pro();
    if (rows.empty() || !field) return;
    playSE("BUTTON");
    SheepMoveRows moves;
    for (const auto& row : rows) {
        // Short rows are turned away by their length before the kind is read, and unknown kinds
        // are skipped too, so moveSheep() gets only complete rows of known sheep.
        if (row.size() <= List::MOVED_RIGHT || !isKnownSheep(row[List::KIND])) {
            Log::write(logName() + ": a sheep-move row of " + std::to_string(row.size()) + " fields, kind " +
                       (row.empty() ? std::string("none") : std::to_string(row[List::KIND])) + ", is skipped");
            continue;
        }
        // The counts are those after the moves, so the sheep moved to a side are among those it holds now.
        const uint32_t toField = std::min(row[List::MOVED_LEFT], row[List::LEFT]);
        // With 4 sheep marked for the cage but only 2 held there, 2 are passed on and the cut is
        // logged.
        const uint32_t toCage = std::min(row[List::MOVED_RIGHT], row[List::RIGHT]);
        if (toField != row[List::MOVED_LEFT] || toCage != row[List::MOVED_RIGHT]) {
            Log::write(logName() + ": the moves of kind " + std::to_string(row[List::KIND]) +
                       " exceed what its sides hold; cut to " + std::to_string(toField) + " and " +
                       std::to_string(toCage));
        }
        moves.push_back({row[List::KIND], toField, toCage});
    }
    std::weak_ptr<bool> screen = alive;
    // field and p are used before the screen token is checked, so both have to outlive the farm
    // screen. Members of the scene, the footer and the arrivals among them, are reached only after
    // that check.
    field->interruptProcess([this, screen, field, p, moves] {
        for (const auto& move : moves) field->moveSheep(move[0], move[1], move[2]);
        p->updateSalesPerDayAndSheepSales();
        // The cage count and the queues belong to the screen that asked.
        if (screen.expired()) {
            Log::write("GameScene: the sheep moved after their farm screen was left; its queues are the next visit's");
            return;
        }
        if (footer) footer->refreshCage();
        arrivals.makeAddSheepList();
    });
}

}  // namespace tovinka::scenes::MainGame
