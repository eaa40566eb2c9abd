/*
 * Runs the farm screen's popup chains for rewarded offers, facility unlocks, upgrades and sheep
 * moves, where a follow-up step usually starts from the close callback of the step before. An
 * offer with a grant pays when its video finishes; its close then picks the result popup, whose
 * own close puts away the matching button. An unlock goes from confirmation through a working
 * popup, which takes the money as it closes, to the announcement. Members such as rewardPop,
 * selectedUnlockFacility, unlockPaid and tmpRewardedNum carry state between steps, so a step must
 * read what it needs before releasing or resetting them.
 */
#include <algorithm>
#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/DebugManager.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "lib/MyMultiDraggable.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/delay/Delay.h"
#include "platform/core/Log.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MainGame/FactoryPop/FactoryAndDecorationPop.h"
#include "scenes/MainGame/FactoryPop/FactoryPop.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "scenes/MainGame/Footer.h"
#include "scenes/MainGame/GameScene.h"
#include "scenes/MainGame/UnlockConfirmPop/UnlockConfirmPop.h"
#include "scenes/MainGame/UnlockWorkingPop/UnlockWorkingPop.h"
#include "scenes/MainGame/UnlockedPop/UnlockedPop.h"
#include "system/AdManager.h"
#include "system/SceneController.h"

namespace tovinka::scenes::MainGame {

using Common::RewardPop;
using Common::RewardResultPop;
using data::Master::Master;
using lib::PopUp::PopUpType;
using platform::Log;

// ---- rewarded offers ----

void GameScene::showRewardPop(std::function<void(RewardPop&)> initialise, std::function<void()> grant, bool blur) {
    if (isLeft) return;
    // A set rewardPop means an offer is open, and it counts as open until rewardPopClosed()
    // releases it. With an empty grant no video callback is installed, and the reward then has to
    // come from that close handler.
    if (rewardPop) {
        Log::write(logName() + ": an offer is already open; the tap is ignored");
        return;
    }
    rewardPop = std::make_shared<RewardPop>();
    if (blur) rewardPop->useBlurBackground();
    if (grant) {
        // Both pointers are weak. The popup owns the callback below, so a shared pointer to the
        // popup inside it would form a cycle and keep the popup from being freed. The screen token
        // shows whether the scene still exists without prolonging its life.
        std::weak_ptr<bool> screen = alive;
        std::weak_ptr<RewardPop> offer = rewardPop;
        rewardPop->videoFinishedCallback = [this, screen, offer, grant] {
            // The answer of a video whose offer or screen has gone grants nothing.
            if (screen.expired() || isLeft || offer.expired() || offer.lock() != rewardPop) {
                // The text names the class itself because logName() would need a scene that may
                // already be destroyed. For the same reason screen.expired() is tested first
                // above: the tests after it read members of the scene.
                Log::write("GameScene: a finished video came after its offer had gone; nothing is granted");
                return;
            }
            grant();
        };
    }
    initialise(*rewardPop);
    showPopup(rewardPop, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](RewardPop&) { rewardPopClosed(); }});
}

void GameScene::showGoldenSheepOffer() {
    Pro* p = pro();
    if (!p) return;
    showRewardPop([p](RewardPop& pop) { pop.initializeForMoney(p->rewardedMoney()); },
                  [this, p] {
                      // Pays the amount the popup holds, not a fresh rewardedMoney(), so the sum
                      // paid is the one rewardPopClosed() later reads from the same tmp for the
                      // result popup. Payment and save happen while the offer is still open, so
                      // the reward does not depend on how the popup is closed.
                      const double amount = rewardPop->tmp;
                      p->goldenSheepUsed();
                      p->addMoney(amount);
                      p->saveData();
                      Log::write(logName() + ": the golden sheep paid " + std::to_string(amount));
                  },
                  true);
}

void GameScene::showRainbowStoneOffer() {
    Pro* p = pro();
    if (!p) return;
    showRewardPop([p](RewardPop& pop) { pop.initializeForRainbowStone(p->rewardedRainbowStone()); },
                  [this, p] {
                      const double amount = rewardPop->tmp;
                      // The use is counted together with the payment, so an offer closed without a
                      // finished video does not count as used.
                      p->amagoiUsed();
                      p->addRainbowStone(amount);
                      p->saveData();
                      Log::write(logName() + ": the rewarded stones paid " + std::to_string(amount));
                  },
                  true);
}

void GameScene::showRainbowStoneAutoOffer() {
    Pro* p = pro();
    if (!p) return;
    showRewardPop([p](RewardPop& pop) { pop.initializeForRainbowStoneAuto(p->fieldRainbowStoneCount()); },
                  [this, p] {
                      // The stones lying on the field now are the ones collected, paid and shown, so
                      // that stones fallen while the offer was open are not cleared unpaid.
                      const uint32_t collected = p->updateFieldRainbowStoneCount();
                      const uint32_t paid = p->receiveRainbowStoneAuto();
                      p->saveData();
                      // The number of stones taken, not the number paid, goes to the result popup.
                      // It waits in tmpRewardedNum because the collection clip plays between the
                      // offer's close and that popup. If 7 stones were taken and 14 paid, the
                      // popup is set with 7.
                      tmpRewardedNum = collected;
                      Log::write(logName() + ": the collection took " + std::to_string(collected) +
                                 " stones and paid " + std::to_string(paid));
                  },
                  true);
}

void GameScene::showFeverOffer() {
    // Without a grant nothing is paid when the video ends; rewardPopClosed() charges the fever
    // once the popup has gone, since a change of scene follows it.
    showRewardPop([](RewardPop& pop) { pop.initializeForFever(); }, nullptr, false);
}

void GameScene::rewardPopClosed() {
    Pro* p = pro();
    // These values are copied before release() because the branches below still need them once the
    // offer has been let go. The mode decides which reward is presented, the result whether there
    // is one at all.
    const uint32_t result = rewardPop->result;
    const std::string mode = rewardPop->mode;
    const double amount = rewardPop->tmp;
    release(rewardPop);
    switch (result) {
        case RewardPop::VIDEO_FINISHED:
            if (mode == MODE_MONEY) {
                showRewardResultPop([amount](RewardResultPop& pop) { pop.setForMoney(amount); });
            } else if (mode == MODE_RAINBOW_STONE) {
                // The cast drops any fraction, so an amount of 12.7 would be shown as 12.
                showRewardResultPop(
                    [amount](RewardResultPop& pop) { pop.setForRainbowStone(static_cast<uint32_t>(amount)); });
            } else if (mode == MODE_RAINBOW_STONE_AUTO) {
                showRainbowStoneAutoInterruptScreen();
            } else if (mode == MODE_FEVER && p) {
                // The charge is saved before the scene changes, so the stored state already holds
                // it when the farm is left.
                p->feverChargeNow();
                p->saveData();
                if (main && main->sceneController) main->sceneController->toScene("FeverScene");
            } else {
                Log::write(logName() + ": a finished offer of mode \"" + mode + "\" has no reward here");
            }
            break;
        case RewardPop::VIDEO_FAILED:
            showRewardErrorPop(false);
            break;
        case RewardPop::NO_AD:
            showRewardErrorPop(true);
            break;
        // A stopped video, or an offer closed with no result, ends the chain quietly: no reward,
        // no error popup.
        case RewardPop::VIDEO_STOPPED:
        case RewardPop::UNDEFINED:
            break;
        default:
            Log::write(logName() + ": unknown offer result " + std::to_string(result) + "; nothing follows");
            break;
    }
}

void GameScene::showRewardResultPop(std::function<void(RewardResultPop&)> set) {
    if (isLeft) return;
    // An existing result popup is used again, so set() has to run on each call, before the popup
    // shows, to replace the mode and amount of an earlier result.
    if (!rewardResultPop) {
        rewardResultPop = std::make_shared<RewardResultPop>();
        rewardResultPop->useBlurBackground();
    }
    set(*rewardResultPop);
    showPopup(rewardResultPop, PopUpType::FADE_AND_UP_DOWN,
              {.closed = [this](RewardResultPop&) { rewardResultPopClosed(); }});
}

void GameScene::showRewardErrorPop(bool noAd) {
    if (!rewardErrorPop) {
        rewardErrorPop = std::make_shared<Common::RewardErrorPop>();
        rewardErrorPop->useBlurBackground();
    }
    if (noAd) rewardErrorPop->setForNoAd();
    else rewardErrorPop->setForFailed();
    showPopup(rewardErrorPop, PopUpType::FADE_AND_UP_DOWN);
}

void GameScene::rewardResultPopClosed() {
    // The mode is read before release() and tells which button to put away. When the draggable
    // layer or its field is missing, view is null and the two buttons on the field are skipped;
    // the automatic collection button belongs to the scene and does not need the view.
    const std::string mode = rewardResultPop->mode;
    release(rewardResultPop);
    auto* view = fieldDraggableLayer ? fieldDraggableLayer->field.get() : nullptr;
    if (mode == MODE_MONEY) {
        if (view && view->goldenSheepButton) view->goldenSheepButton->close();
    } else if (mode == MODE_RAINBOW_STONE) {
        if (view && view->amagoiWoolButton) view->amagoiWoolButton->close();
    } else if (mode == MODE_RAINBOW_STONE_AUTO) {
        if (rainbowStoneAutoButton) rainbowStoneAutoButton->gotoAndPlay("hide");
    } else {
        Log::write(logName() + ": a result of mode \"" + mode + "\" closed; no button follows it");
    }
}

void GameScene::showRainbowStoneAutoInterruptScreen() {
    auto screen = rainbowStoneAutoInterruptScreen;
    if (!screen) {
        // With no clip to play, the result opens at once. The lambda may read tmpRewardedNum
        // directly because showRewardResultPop() calls it before returning, and the reset comes
        // only afterwards.
        showRewardResultPop([this](RewardResultPop& pop) { pop.setForRainbowStoneAuto(static_cast<uint32_t>(tmpRewardedNum)); });
        tmpRewardedNum = 0;
        return;
    }
    screen->setVisible(true);
    screen->gotoAndPlay("open");
    // The steps run one after another: the body starts with its sound, the clip plays its closing
    // part, and only then is it hidden and the result popup opened. The lambdas hold their own
    // copy of the screen pointer, so they do not depend on the member staying set.
    auto first = std::make_shared<lib::delay::Delay>(COLLECTION_START_DELAY, [this, screen] {
        if (auto body = screen->getChildAs<platform::MovieClip>("body")) body->gotoAndPlay("start");
        playSE("DOG_BLEAT");
    });
    auto last = first->chain(COLLECTION_CLOSE_DELAY, [screen] { screen->gotoAndPlay("close"); })
                    ->chain(COLLECTION_HIDE_DELAY, [this, screen] {
                        screen->setVisible(false);
                        const auto shown = static_cast<uint32_t>(tmpRewardedNum);
                        showRewardResultPop([shown](RewardResultPop& pop) { pop.setForRainbowStoneAuto(shown); });
                        tmpRewardedNum = 0;
                    });
    delayProvider.add(last);
}

// ---- unlock chain ----

void GameScene::showUnlockConfirmPop(uint32_t facilityNo, uint32_t nextLevel) {
    if (isLeft) return;
    // The selection acts as the lock of the unlock chain. Once set it turns away further taps,
    // until unlockConfirmPopClosed() clears it on a refusal or carryOutUnlock() takes it. Testing
    // it before initialize() also keeps a second tap from changing the facility shown in the open
    // confirmation.
    if (selectedUnlockFacility) {
        Log::write(logName() + ": an unlock is already being confirmed; the tap is ignored");
        return;
    }
    selectedUnlockFacility = std::make_pair(facilityNo, nextLevel);
    Log::write(logName() + ": unlock confirmation for facility " + std::to_string(facilityNo) + " level " +
               std::to_string(nextLevel));
    if (!unlockConfirmPop) unlockConfirmPop = std::make_shared<UnlockConfirmPop::UnlockConfirmPop>();
    unlockConfirmPop->initialize(facilityNo, static_cast<int32_t>(nextLevel));
    showPopup(unlockConfirmPop, PopUpType::FADE_AND_UP_DOWN,
              {.closed = [this](UnlockConfirmPop::UnlockConfirmPop&) { unlockConfirmPopClosed(); }});
}

bool GameScene::carryOutUnlock() {
    // The selection is taken and cleared at once, so each way out of this method, refused or paid,
    // leaves the screen ready for another unlock.
    const auto selected = selectedUnlockFacility;
    selectedUnlockFacility.reset();
    Pro* p = pro();
    auto* field = fieldManager();
    const auto* master = main && main->master ? main->master.get() : nullptr;
    if (!selected) {
        Log::write(logName() + ": the construction closed with no unlock selected; nothing is unlocked");
        return false;
    }
    if (!p || !field || !master || !master->price || !master->facility) return false;
    const auto [no, level] = *selected;
    const bool workshop = no >= Master::SOCKS_FACTORY && no <= Master::COAT_FACTORY;
    const bool pasture = no >= Master::FIRST_AREA && no <= Master::AIRSHIP_AREA;
    // A negative area level counts as 0. Cast directly, -1 would become 4294967295, now + 1 would
    // wrap to 0, and a request for level 1 would be refused. A number in neither range also gets 0
    // and then fails the test below.
    const uint32_t now = workshop ? p->currentFactoryLevel(no)
                                  : static_cast<uint32_t>(std::max(0, pasture ? p->currentAreaLevel(no) : 0));
    // Only the next level passes. A workshop can go from 0 to 1 and no further here. A pasture at
    // level 2 accepts 3 if its maximum allows, but refuses 2 and 4, so a request that no longer
    // fits the current level costs nothing.
    const bool nextLevel = (workshop && level == 1 && now == 0) ||
                           (pasture && level >= 1 && level <= master->facility->maxLevel(no) && level == now + 1);
    if (!nextLevel) {
        Log::write(logName() + ": facility " + std::to_string(no) + " cannot go to level " + std::to_string(level) +
                   "; nothing is unlocked");
        return false;
    }
    const double price = master->price->unlockPrice(no, static_cast<int32_t>(level));
    // Paid first: the facility opens only when the money covered its price.
    if (!p->subMoney(price)) {
        Log::write(logName() + ": the money does not pay " + std::to_string(price) + " for facility " +
                   std::to_string(no) + " level " + std::to_string(level) + "; nothing is unlocked");
        return false;
    }
    Log::write(logName() + ": facility " + std::to_string(no) + " unlocked at level " + std::to_string(level) +
               " for " + std::to_string(price));
    // No null test on main is needed here: master was reached through it and has been checked
    // above.
    if (main->debug) main->debug->addLogForUnlock(no, level);
    field->unlockFacility(no, level);
    moveScreenToFacility(no, level);
    return true;
}

void GameScene::unlockedPopClosed() {
    Pro* p = pro();
    // Read before release(), because the tutorial test below still has to know which facility was
    // announced.
    const uint32_t no = unlockedPop->facilityNo;
    release(unlockedPop);
    if (!p) return;
    p->showInterstitialNow("UnlockedNewFactoryOrArea");
    // The two requests have different triggers. This one needs the first area to be the facility
    // just announced; the next looks at the train area's present level, whichever facility was
    // opened.
    if (!p->progress().isFinished(Tutorial::Gacha) && no == Master::FIRST_AREA) {
        p->progress().queueScenario(Common::TutorialPop::GACHA);
    }
    // Replaces a capsule request of this close.
    if (!p->progress().isFinished(Tutorial::RainbowStoneAuto) && p->currentAreaLevel(Master::TRAIN_AREA) >= 1) {
        p->progress().queueScenario(Common::TutorialPop::RAINBOW_STONE_AUTO);
    }
}

void GameScene::factoryPopClosed() {
    release(factoryPop);
    requestTutorialRuleT();
    checkEDPop();
}

void GameScene::unlockConfirmPopClosed() {
    // A refusal must clear the selection, or showUnlockConfirmPop() would ignore later taps. On
    // acceptance it stays set, because carryOutUnlock() takes the facility and level from it and
    // not from the working popup.
    if (!unlockConfirmPop->isTapUnlockButton) {
        selectedUnlockFacility.reset();
        return;
    }
    if (!unlockWorkingPop) unlockWorkingPop = std::make_shared<UnlockWorkingPop::UnlockWorkingPop>();
    unlockWorkingPop->initialize(unlockConfirmPop->facilityNo, static_cast<uint32_t>(unlockConfirmPop->newLevel));
    unlockWorkingPop->setX(UNLOCK_WORKING_X);
    unlockWorkingPop->setY(UNLOCK_WORKING_Y);
    // Payment is tried in the closing callback, and unlockPaid hands the outcome to the closed
    // callback, which announces the facility only on success. The closing step must therefore come
    // first.
    showPopup(unlockWorkingPop, PopUpType::FADE_IN_OUT,
              {.closing = [this](UnlockWorkingPop::UnlockWorkingPop&) { unlockPaid = carryOutUnlock(); },
               .closed = [this](UnlockWorkingPop::UnlockWorkingPop&) { unlockWorkingPopClosed(); }});
}

void GameScene::unlockWorkingPopClosed() {
    if (unlockPaid) {
        if (!unlockedPop) unlockedPop = std::make_shared<UnlockedPop::UnlockedPop>();
        unlockedPop->initialize(unlockWorkingPop->facilityNo, static_cast<int32_t>(unlockWorkingPop->newLevel));
        showPopup(unlockedPop, PopUpType::FADE_AND_UP_DOWN,
                  {.closed = [this](UnlockedPop::UnlockedPop&) { unlockedPopClosed(); }});
    }
    // Reset after use, so a success cannot carry over into the next unlock.
    unlockPaid = false;
    Pro* p = pro();
    // The upgrade button comes up once, with the first workshop.
    if (factoryButton && p && p->currentFactoryAreaLevel() >= 1 && factoryButton->currentLabel() == "hidden") {
        factoryButton->setVisible(true);
        factoryButton->gotoAndPlay("show");
    }
}

// ---- upgrade popup ----

void GameScene::showFactoryPop() {
    Pro* p = pro();
    if (isLeft || !p) return;
    if (factoryPop) {
        Log::write(logName() + ": the upgrade popup is already open; the tap is ignored");
        return;
    }
    // The popup is built anew for each opening, so the choice follows the tutorial state of the
    // moment: FactoryPop until Expansion1 is finished, FactoryAndDecorationPop from then on. Both
    // are driven through the same calls below.
    if (p->progress().isFinished(Tutorial::Expansion1)) {
        factoryPop = std::make_shared<FactoryPop::FactoryAndDecorationPop>();
    } else {
        factoryPop = std::make_shared<FactoryPop::FactoryPop>();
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
    if (auto* field = fieldManager(); field && !isLeft) field->updateFactory(factoryNo);
}

void GameScene::decorationUpdateCallback(uint32_t decoNo, uint32_t, uint32_t grade) {
    auto* field = fieldManager();
    if (!field || isLeft) return;
    field->updateDeco();
    // The view moves to the decoration at grade 2 alone; at grade 1 or 3 only the field is
    // updated.
    if (grade == 2) moveScreenToDecoration(decoNo);
}

// ---- new-area announcement ----

void GameScene::showNewAreaInterruptScreen(uint32_t areaNo) {
    // The view moves before the clip is looked up, so the new area comes into sight even when
    // there is no announcement clip.
    moveScreenToFacility(areaNo, 0);
    auto screen = newAreaInterruptScreen;
    if (!screen) return;
    screen->setVisible(true);
    auto mc = screen->getChildAs<platform::MovieClip>("mc");
    auto image = mc ? mc->getChildAs<platform::MovieClip>("mainImage") : nullptr;
    const auto* facilities = main && main->master ? main->master->facility.get() : nullptr;
    // The picture is chosen by the facility's code, so the image clip needs a frame that answers
    // to the code of the announced area.
    if (image && facilities) image->gotoAndStop(facilities->code(areaNo));
    auto first = std::make_shared<lib::delay::Delay>(NEW_AREA_SHOW_DELAY, [screen] { screen->gotoAndPlay("show"); });
    auto last = first->chain(NEW_AREA_SOUND_DELAY, [this] { playSE("NEW_AREA"); })
                    ->chain(NEW_AREA_HIDE_DELAY, [screen] { screen->gotoAndPlay("hide"); })
                    ->chain(NEW_AREA_END_DELAY, [screen] { screen->setVisible(false); });
    delayProvider.add(last);
}

// ---- sheep moves ----

void GameScene::showSheepMoveListPop(bool capacityOver) {
    if (isLeft) return;
    // The list popup is kept after it closes and used again, so a set pointer does not mean it is
    // open; isShowing() has to be asked. Its move callback is therefore installed just once, at
    // creation.
    if (sheepMoveListPop && sheepMoveListPop->isShowing()) {
        Log::write(logName() + ": the sheep-move list is already open; the tap is ignored");
        return;
    }
    if (!sheepMoveListPop) {
        sheepMoveListPop = std::make_shared<Common::SheepMoveListPop::SheepMoveListPop>();
        sheepMoveListPop->tapMoveButtonCallback = [this](const SheepMoveRows& rows) { tapSheepMoveExecuteCallback(rows); };
    }
    if (capacityOver) sheepMoveListPop->initializeForCapacityOver();
    else sheepMoveListPop->initializeForCage();
    showPopup(sheepMoveListPop, PopUpType::FADE_AND_UP_DOWN);
}

void GameScene::tapSheepMoveExecuteCallback(const SheepMoveRows& rows) {
    using List = Common::SheepMoveListPop::SheepMoveListPop;
    auto* field = fieldManager();
    Pro* p = pro();
    if (rows.empty() || !field || !p) return;
    playSE("BUTTON");
    SheepMoveRows moves;
    for (const auto& row : rows) {
        // The length is tested before any field is read, so a short row is skipped without
        // indexing past its end. One bad row does not stop the others.
        if (row.size() <= List::MOVED_RIGHT || !isKnownSheep(row[List::KIND])) {
            Log::write(logName() + ": a sheep-move row of " + std::to_string(row.size()) + " fields, kind " +
                       (row.empty() ? std::string("none") : std::to_string(row[List::KIND])) + ", is skipped");
            continue;
        }
        // The counts are those after the moves, so the sheep moved to a side are among those it holds now.
        const uint32_t toField = std::min(row[List::MOVED_LEFT], row[List::LEFT]);
        const uint32_t toCage = std::min(row[List::MOVED_RIGHT], row[List::RIGHT]);
        if (toField != row[List::MOVED_LEFT] || toCage != row[List::MOVED_RIGHT]) {
            Log::write(logName() + ": the moves of kind " + std::to_string(row[List::KIND]) +
                       " exceed what its sides hold; cut to " + std::to_string(toField) + " and " +
                       std::to_string(toCage));
        }
        moves.push_back({row[List::KIND], toField, toCage});
    }
    // The field decides when the lambda runs, so the scene may be gone by then. The moves are
    // captured by value and the scene is not touched until this token has been checked.
    std::weak_ptr<bool> screen = alive;
    field->interruptProcess([this, screen, field, p, moves] {
        for (const auto& move : moves) field->moveSheep(move[0], move[1], move[2]);
        // Recalculated once, after the last move, so the sales figures reflect the final split
        // between field and cage. This is done even if the screen has been left, because the sheep
        // have moved all the same.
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
