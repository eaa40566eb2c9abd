/*
 * Runs the shared part of the upgrade popups: it takes payment for a rank-up or grade-up, stores
 * the new value, notifies the owner and redraws the list on view. Row taps arrive through the
 * handlers made here, while derived popups supply the lists. The isWaiting flag blocks further
 * upgrades until a short delay ends or the grade-up result closes. Both the delays and the child
 * popups advance only through playLoop, so the popup must be stepped for that lock to be released.
 */
#include "scenes/MainGame/FactoryPop/FactoryPopBase.h"

#include "Pro.h"
#include "data/DebugManager.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/ExchangePop/ExchangePop.h"
#include "scenes/MainGame/FactoryGradeUpPop/FactoryGradeUpPop.h"
#include "scenes/MainGame/FactoryPop/FactoryListScrollContainer.h"
#include "scenes/MainGame/FactoryPop/StageCentre.h"
#include "scenes/MainGame/FactoryPop/UpgradeText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::FactoryPop {

using lib::PopUp::PopUpType;
using platform::Log;
using platform::MovieClip;
using platform::TextField;

FactoryPopBase::FactoryPopBase(const common::Services& services, const char* symbol)
    : BasePopUp(services), popUpLayer(std::make_shared<MovieClip>()), popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, symbol);
    StageCentre::place(*this, popUpLayer);
    background = getChildAs<MovieClip>("background");
    moneyBoard = getChildAs<MovieClip>("moneyBoard");
    exchangeButton = getChildAs<MovieClip>("exchangeButton");
    closeButton = getChildAs<MovieClip>("closeButton");
    if (auto mc = moneyBoard ? moneyBoard->getChildAs<MovieClip>("mc") : nullptr) {
        // These are borrowed pointers; the display tree owns the text fields.
        moneyText = mc->getChildAs<TextField>("moneyText").get();
        rainbowStoneText = mc->getChildAs<TextField>("rainbowStoneText").get();
    }
    // The close tap is refused while an upgrade is settling or a child popup is open, so the popup
    // cannot leave underneath its own result.
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) {
        if (isRefused()) return;
        playSE("CANCEL");
        close();
    });
    services.clickManager.addEventListener(exchangeButton,
                                           [this](platform::MouseEvent&) { tapExchangeButton(); });
}

FactoryPopBase::~FactoryPopBase() = default;

void FactoryPopBase::setDecorationUpdateCallback(UpdateCallback callback) {
    decorationUpdateCallback = std::move(callback);
}

bool FactoryPopBase::isRefused() const {
    return isWaiting || !isShowing() || shouldClose() || popUpProvider.isShowingPopup();
}

// The handler captures this, so it must not be called once the popup is gone; dispose empties the
// lists that hold such handlers. The decoration flag is fixed here because a row passes only its
// cost and facility number.
FactoryListContent::TapCallback FactoryPopBase::rankUpHandler(bool decoration) {
    return [this, decoration](double cost, uint32_t facilityNo) { return rankUp(decoration, cost, facilityNo); };
}

FactoryListContent::TapCallback FactoryPopBase::gradeUpHandler(bool decoration) {
    return [this, decoration](double cost, uint32_t facilityNo) { return gradeUp(decoration, cost, facilityNo); };
}

data::UpgradeRule::Facility FactoryPopBase::facilityOf(bool decoration) {
    return decoration ? data::UpgradeRule::Facility::Decoration : data::UpgradeRule::Facility::Factory;
}

// Checks come first, then payment, then the stored rank, so a refusal at any point returns false
// with the rank unchanged. The row receives that result as the outcome of its tap.
bool FactoryPopBase::rankUp(bool decoration, double cost, uint32_t facilityNo) {
    if (isWaiting) return false;
    Pro& pro = services->pro;
    const uint32_t rank =
        decoration ? pro.currentDecorationLevel(facilityNo) : pro.currentFactoryLevel(facilityNo);
    const auto step = data::UpgradeRule::rankUp(facilityOf(decoration), rank, cost);
    // A cost the master data does not hold is never paid: nothing is taken and nothing raised.
    if (step.verdict == data::UpgradeRule::Verdict::NoPrice) {
        Log::write(logName() + ": facility " + std::to_string(facilityNo) + " has no rank-up price; refused");
        return false;
    }
    if (!step.allowed()) {
        Log::write(logName() + ": facility " + std::to_string(facilityNo) + " cannot rank up from " +
                   std::to_string(rank) + "; refused");
        return false;
    }
    if (!pro.subMoney(cost)) return false;
    // The lock is set only after payment succeeds; a player short of money can tap again at once.
    isWaiting = true;
    const uint32_t newRank = step.to;
    const uint32_t grade =
        decoration ? pro.currentDecorationGrade(facilityNo) : pro.currentFactoryGrade(facilityNo);
    if (decoration) {
        pro.updateDecorationLevel(facilityNo, newRank);
        services->debug.addLogForDecorationRankUp(facilityNo, newRank);
    } else {
        pro.updateFactoryLevel(facilityNo, newRank);
        services->debug.addLogForFactoryRankUp(facilityNo, newRank);
    }
    playSE("RANK_UP");
    // The owner is told after the new rank is stored, so a callback that reads the player state
    // finds the new value. The grade is passed along unchanged.
    const auto& callback = decoration ? decorationUpdateCallback : factoryUpdateCallback;
    if (callback) callback(facilityNo, newRank, grade);
    // This redraws rows in place without sorting, so a row that has just reached both caps keeps
    // its position until makeList runs again.
    if (auto* list = listOnView()) list->refreshContents();
    delays.newDelay(RANK_UP_WAIT_FRAMES, [this] { isWaiting = false; });
    return true;
}

// Follows the same order as rankUp but pays in rainbow stones, and the rule also needs the current
// grade. No delay here clears isWaiting: the lock lasts through the wait for the result popup and
// until that popup closes.
bool FactoryPopBase::gradeUp(bool decoration, double cost, uint32_t facilityNo) {
    if (isWaiting) return false;
    Pro& pro = services->pro;
    const uint32_t rank =
        decoration ? pro.currentDecorationLevel(facilityNo) : pro.currentFactoryLevel(facilityNo);
    const uint32_t savedGrade =
        decoration ? pro.currentDecorationGrade(facilityNo) : pro.currentFactoryGrade(facilityNo);
    const auto step = data::UpgradeRule::gradeUp(facilityOf(decoration), rank, savedGrade, cost);
    if (step.verdict == data::UpgradeRule::Verdict::NoPrice) {
        Log::write(logName() + ": facility " + std::to_string(facilityNo) + " has no grade-up stones; refused");
        return false;
    }
    if (!step.allowed()) {
        Log::write(logName() + ": facility " + std::to_string(facilityNo) + " cannot grade up from " +
                   std::to_string(data::UpgradeRule::effectiveGrade(savedGrade)) + "; refused");
        return false;
    }
    if (!pro.subRainbowStone(cost)) return false;
    isWaiting = true;
    const uint32_t newGrade = step.to;
    if (decoration) {
        pro.updateDecorationGrade(facilityNo, newGrade);
        services->debug.addLogForDecorationGradeUp(facilityNo, newGrade);
    } else {
        pro.updateFactoryGrade(facilityNo, newGrade);
        services->debug.addLogForFactoryGradeUp(facilityNo, newGrade);
    }
    playSE("GRADE_UP");
    // The values are captured now, so the result shows the upgrade that was paid for.
    delays.newDelay(GRADE_UP_POP_DELAY_FRAMES, [this, decoration, facilityNo, rank, newGrade] {
        showGradeUpPop(decoration, facilityNo, rank, newGrade);
    });
    const auto& callback = decoration ? decorationUpdateCallback : factoryUpdateCallback;
    if (callback) callback(facilityNo, rank, newGrade);
    if (auto* list = listOnView()) list->refreshContents();
    return true;
}

// Each result popup is built anew, unlike the exchange popup, which is created once and
// initialized again on each opening.
void FactoryPopBase::showGradeUpPop(bool decoration, uint32_t facilityNo, uint32_t rank, uint32_t grade) {
    // The former result has gone by now (taps wait until it has); a new one celebrates each grade-up.
    if (gradeUpPop_) gradeUpPop_->dispose();
    gradeUpPop_ = std::make_shared<FactoryGradeUpPop::FactoryGradeUpPop>(*services);
    gradeUpPop_->initialize(decoration ? FactoryGradeUpPop::FactoryGradeUpPop::POP_TYPE_DECORATION
                                       : FactoryGradeUpPop::FactoryGradeUpPop::POP_TYPE_FACTORY,
                            facilityNo, rank, grade);
    showChild(gradeUpPop_, [this] {
        Log::write(logName() + ": the grade-up result has gone; asks for the interstitial " + GRADE_UP_INTERSTITIAL);
        services->pro.showInterstitialNow(GRADE_UP_INTERSTITIAL);
    });
}

// On closing, the lock is released before the optional follow-up runs, so that follow-up already
// finds the popup unlocked. For a grade-up this is the only place where isWaiting is cleared.
void FactoryPopBase::showChild(const std::shared_ptr<lib::PopUp::IFPopUp>& child, std::function<void()> closed) {
    popUpProvider.show(child, PopUpType::FADE_AND_UP_DOWN_QUICK, {.closed = [this, closed](lib::PopUp::IFPopUp&) {
                           isWaiting = false;
                           if (closed) closed();
                       }});
}

void FactoryPopBase::tapExchangeButton() {
    if (isRefused()) return;
    playSE("BUTTON");
    if (!exchangePop_) exchangePop_ = std::make_shared<ExchangePop::ExchangePop>(*services);
    exchangePop_->initialize();
    showChild(exchangePop_);
}

void FactoryPopBase::drawMoneyBoard() {
    const Pro& pro = services->pro;
    UpgradeText::setMoney(moneyText, pro.money(), 0, -5, platform::TextFieldAutoSize::Center);
    if (rainbowStoneText) rainbowStoneText->setText(std::to_string(pro.rainbowStone()));
    // What the player can afford depends on these balances, so the rows on view are redrawn
    // together with the board.
    if (auto* list = listOnView()) list->refreshContents();
}

void FactoryPopBase::moneyAndStoneChangedCallback() {
    drawMoneyBoard();
}

void FactoryPopBase::playIn(const std::shared_ptr<MovieClip>& part) {
    if (!part) return;
    part->setVisible(true);
    part->gotoAndPlay("show");
}

void FactoryPopBase::playOut(const std::shared_ptr<MovieClip>& part) {
    // A part that was never shown stays hidden instead of playing its exit animation.
    if (part && part->visible()) part->gotoAndPlay("hide");
}

void FactoryPopBase::willAppear() {
    BasePopUp::willAppear();
    // The flag keeps registration single and paired with one removal, even if willAppear runs
    // twice or dispose follows willDisappear.
    if (!observing) {
        services->pro.addMoneyAndRainbowStoneChangedCallbacks(this);
        observing = true;
    }
    drawMoneyBoard();
    forEachList([](FactoryListScrollContainer& list) { list.resetScrollPosition(); });
    // The exchange button stays hidden during the entrance; didAppear reveals it if the derived
    // popup allows it.
    if (exchangeButton) exchangeButton->setVisible(false);
}

void FactoryPopBase::didAppear() {
    BasePopUp::didAppear();
    if (moneyBoard) moneyBoard->gotoAndPlay("show");
    if (showsExchangeButton()) playIn(exchangeButton);
}

void FactoryPopBase::willDisappear() {
    BasePopUp::willDisappear();
    if (observing) services->pro.removeMoneyAndRainbowStoneChangedCallbacks(this);
    observing = false;
    if (moneyBoard) moneyBoard->gotoAndPlay("hide");
    playOut(exchangeButton);
}

void FactoryPopBase::playLoop() {
    BasePopUp::playLoop();
    // Delays step before the child popups, so a result opened by a delay in this pass also gets
    // its first step in the same pass.
    delays.playLoop();
    popUpProvider.playLoop();
    forEachList([](FactoryListScrollContainer& list) { list.playLoop(); });
    if (gradeUpPop_) gradeUpPop_->playLoop();
    if (auto* extra = extraChild()) extra->playLoop();
    if (exchangePop_) exchangePop_->playLoop();
}

// Observation is ended here too, because the popup may be disposed while still showing and Pro
// would otherwise keep a pointer to it. Listeners, lists, delays and children are shut down before
// the base, and the owner's callbacks are dropped so that whatever they captured is released.
void FactoryPopBase::dispose() {
    if (observing) services->pro.removeMoneyAndRainbowStoneChangedCallbacks(this);
    observing = false;
    services->clickManager.removeEventListenerAll(this);
    forEachList([](FactoryListScrollContainer& list) { list.dispose(); });
    delays.dispose();
    popUpProvider.dispose();
    if (gradeUpPop_) gradeUpPop_->dispose();
    if (auto* extra = extraChild()) extra->dispose();
    if (exchangePop_) exchangePop_->dispose();
    factoryUpdateCallback = nullptr;
    decorationUpdateCallback = nullptr;
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
