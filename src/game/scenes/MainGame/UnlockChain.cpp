/*
 * Leads an unlock through three popups: confirmation, construction and announcement. The chosen
 * facility and level sit in selectedUnlockFacility from the tap until the confirmation is declined
 * or carryOutUnlock takes them. Each popup's close callback starts the next one, and the payment
 * happens in the construction popup's closing callback, before its closed callback reads the
 * outcome from unlockPaid. A refused payment ends the chain without an announcement.
 */
#include "scenes/MainGame/UnlockChain.h"

#include <algorithm>
#include <string>

#include "Pro.h"
#include "common/Services.h"
#include "data/DebugManager.h"
#include "data/FieldManager.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "data/UnlockRule.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MainGame/FarmStage.h"
#include "scenes/MainGame/UnlockConfirmPop/UnlockConfirmPop.h"
#include "scenes/MainGame/UnlockWorkingPop/UnlockWorkingPop.h"
#include "scenes/MainGame/UnlockedPop/UnlockedPop.h"

namespace tovinka::scenes::MainGame {

using data::Master::Master;
using lib::PopUp::PopUpType;
using platform::Log;

// All three arguments are kept as references, the button's shared_ptr included, so they must
// outlive the chain.
UnlockChain::UnlockChain(const common::Services& services, FarmStage& stage,
                         const std::shared_ptr<platform::MovieClip>& factoryButton)
    : services(services), stage(stage), factoryButton(factoryButton) {}

UnlockChain::~UnlockChain() = default;

void UnlockChain::playLoop() {
    for (auto* popup :
         std::initializer_list<lib::PopUp::IFPopUp*>{unlockConfirmPop.get(), unlockWorkingPop.get(), unlockedPop.get()}) {
        // Popups are made on first use, so a pointer stays null until its stage of the chain is
        // reached.
        if (popup && popup->isShowing()) popup->playLoop();
    }
}

void UnlockChain::release() {
    FarmStage::release(unlockConfirmPop);
    FarmStage::release(unlockWorkingPop);
    FarmStage::release(unlockedPop);
}

void UnlockChain::showUnlockConfirmPop(uint32_t facilityNo, uint32_t nextLevel) {
    if (stage.hasLeft()) return;
    // The stored selection doubles as a lock: a second tap would otherwise swap the facility under
    // a confirmation or construction already running.
    if (selectedUnlockFacility) {
        Log::write(stage.stageName() + ": an unlock is already being confirmed; the tap is ignored");
        return;
    }
    selectedUnlockFacility = std::make_pair(facilityNo, nextLevel);
    Log::write(stage.stageName() + ": unlock confirmation for facility " + std::to_string(facilityNo) + " level " +
               std::to_string(nextLevel));
    if (!unlockConfirmPop) unlockConfirmPop = std::make_shared<UnlockConfirmPop::UnlockConfirmPop>(services);
    unlockConfirmPop->initialize(facilityNo, static_cast<int32_t>(nextLevel));
    stage.showPopup(unlockConfirmPop, PopUpType::FADE_AND_UP_DOWN,
              {.closed = [this](UnlockConfirmPop::UnlockConfirmPop&) { unlockConfirmPopClosed(); }});
}

bool UnlockChain::carryOutUnlock() {
    const auto selected = selectedUnlockFacility;
    // Cleared before any check, so every way out of here, failures included, leaves the chain free
    // for the next tap.
    selectedUnlockFacility.reset();
    Pro& p = services.pro;
    auto* field = stage.fieldManager();
    const Master& master = services.master;
    if (!selected) {
        Log::write(stage.stageName() + ": the construction closed with no unlock selected; nothing is unlocked");
        return false;
    }
    if (!field || !master.price || !master.facility) return false;
    const auto [no, level] = *selected;
    // Workshops and pastures keep their levels in different places, and any other facility counts
    // as level 0. A negative pasture level is raised to 0 first, since -1 cast to unsigned would
    // become 4294967295.
    const uint32_t now = data::UnlockRule::isWorkshop(no)
                             ? p.currentFactoryLevel(no)
                             : static_cast<uint32_t>(
                                   std::max(0, data::UnlockRule::isPasture(no) ? p.currentAreaLevel(no) : 0));
    // Tested against the level held now, and before the payment, so a refused level costs nothing.
    if (!data::UnlockRule::isNextLevel(no, level, now, master.facility->maxLevel(no))) {
        Log::write(stage.stageName() + ": facility " + std::to_string(no) + " cannot go to level " + std::to_string(level) +
                   "; nothing is unlocked");
        return false;
    }
    const double price = master.price->unlockPrice(no, static_cast<int32_t>(level));
    // Paid first: the facility opens only when the money covered its price.
    if (!p.subMoney(price)) {
        Log::write(stage.stageName() + ": the money does not pay " + std::to_string(price) + " for facility " +
                   std::to_string(no) + " level " + std::to_string(level) + "; nothing is unlocked");
        return false;
    }
    Log::write(stage.stageName() + ": facility " + std::to_string(no) + " unlocked at level " + std::to_string(level) +
               " for " + std::to_string(price));
    services.debug.addLogForUnlock(no, level);
    field->unlockFacility(no, level);
    stage.moveScreenToFacility(no, level);
    return true;
}

void UnlockChain::unlockedPopClosed() {
    Pro& p = services.pro;
    // Read before the release below lets go of the popup.
    const uint32_t no = unlockedPop->facilityNo;
    FarmStage::release(unlockedPop);
    p.showInterstitialNow("UnlockedNewFactoryOrArea");
    if (!p.progress().isFinished(Tutorial::Gacha) && no == Master::FIRST_AREA) {
        p.progress().queueScenario(Common::TutorialPop::GACHA);
    }
    // Replaces a capsule request of this close.
    if (!p.progress().isFinished(Tutorial::RainbowStoneAuto) && p.currentAreaLevel(Master::TRAIN_AREA) >= 1) {
        p.progress().queueScenario(Common::TutorialPop::RAINBOW_STONE_AUTO);
    }
}

void UnlockChain::unlockConfirmPopClosed() {
    if (!unlockConfirmPop->isTapUnlockButton) {
        // Declined: the lock is lifted so that another facility can be chosen. After a confirmed
        // tap the selection stays for carryOutUnlock.
        selectedUnlockFacility.reset();
        return;
    }
    if (!unlockWorkingPop) unlockWorkingPop = std::make_shared<UnlockWorkingPop::UnlockWorkingPop>(services);
    unlockWorkingPop->initialize(unlockConfirmPop->facilityNo, static_cast<uint32_t>(unlockConfirmPop->newLevel));
    unlockWorkingPop->setX(UNLOCK_WORKING_X);
    unlockWorkingPop->setY(UNLOCK_WORKING_Y);
    // The result has to be stored in closing, because closed decides from it whether to announce
    // anything.
    stage.showPopup(unlockWorkingPop, PopUpType::FADE_IN_OUT,
              {.closing = [this](UnlockWorkingPop::UnlockWorkingPop&) { unlockPaid = carryOutUnlock(); },
               .closed = [this](UnlockWorkingPop::UnlockWorkingPop&) { unlockWorkingPopClosed(); }});
}

void UnlockChain::unlockWorkingPopClosed() {
    if (unlockPaid) {
        if (!unlockedPop) unlockedPop = std::make_shared<UnlockedPop::UnlockedPop>(services);
        // The numbers come from the construction popup, as carryOutUnlock has already cleared the
        // selection.
        unlockedPop->initialize(unlockWorkingPop->facilityNo, static_cast<int32_t>(unlockWorkingPop->newLevel));
        stage.showPopup(unlockedPop, PopUpType::FADE_AND_UP_DOWN,
                  {.closed = [this](UnlockedPop::UnlockedPop&) { unlockedPopClosed(); }});
    }
    unlockPaid = false;
    // The upgrade button comes up once, with the first workshop.
    if (factoryButton && services.pro.currentFactoryAreaLevel() >= 1 &&
        factoryButton->currentLabel() == "hidden") {
        // This runs after a failed unlock too, but the level and label tests let it act only while
        // a workshop exists and the button still stands on its hidden label.
        factoryButton->setVisible(true);
        factoryButton->gotoAndPlay("show");
    }
}

}  // namespace tovinka::scenes::MainGame
