/*
 * Pays out the waiting idle amount, single or doubled. initialize resets the state and fills the
 * boards, didAppear plays them in, and then the buttons decide: OK adds the amount and closes,
 * while the video button starts an ad whose end arrives in videoResult and leads to payDouble when
 * it finished. Both paths read the amount from the player state, set it to zero there and save.
 * isRewarded links them: after a doubled payment the popup stays open and OK only closes it.
 */
#include "scenes/HouchiBonus/HouchiBonusPop.h"

#include <cassert>
#include <cmath>

#include "Pro.h"
#include "data/DebugManager.h"
#include "data/Master/Master.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardRoad.h"
#include "scenes/Common/RewardText.h"
#include "scenes/HouchiBonus/NextUnlockTarget.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::HouchiBonus {

using Common::RewardRoad;
using Common::RewardText;
using platform::Log;

namespace {

// These two serve the waiting amount, its double and the target price alike; the next two serve
// the sales figure.
constexpr double AMOUNT_LETTER_SPACING = 1.5;
constexpr int AMOUNT_DECIMAL_SIZE = -5;
constexpr double SALES_LETTER_SPACING = 1;
constexpr int SALES_DECIMAL_SIZE = -3;

}  // namespace

HouchiBonusPop::HouchiBonusPop(const common::Services& services)
    : BasePopUp(services), popUpLayer(std::make_shared<platform::MovieClip>()), popUpProvider(popUpLayer.get()) {
    // initialize dereferences the price master, so it has to be set before this popup is built.
    assert(services.master.price);
    platform::ArtLibrary::instance().buildInto(*this, "HouchiBonusPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    // Cancels the popup's own offset, so it has to follow setX and setY, whose values it reads.
    popUpLayer->setX(-x());
    popUpLayer->setY(-y());
    addChild(popUpLayer);
    okButton = getChildAs<platform::MovieClip>("okButton");
    rewardButton = getChildAs<platform::MovieClip>("rewardButton");
    rewardRecommendIcon = getChildAs<platform::MovieClip>("rewardRecommendIcon");
    contents = getChildAs<platform::MovieClip>("contents");
    salesPerDayBoard = getChildAs<platform::MovieClip>("salesPerDayBoard");
    nextUnlockBoard = getChildAs<platform::MovieClip>("nextUnlockBoard");
    auto boardMc = nextUnlockBoard ? nextUnlockBoard->getChildAs<platform::MovieClip>("mc") : nullptr;
    targetIcon = boardMc ? boardMc->getChildAs<platform::MovieClip>("targetIcon") : nullptr;
    registerButtons({okButton, rewardButton});
    services.clickManager.addEventListener(okButton, [this](platform::MouseEvent&) { tapOkButton(); });
    services.clickManager.addEventListener(rewardButton, [this](platform::MouseEvent&) { tapRewardButton(); });
}

HouchiBonusPop::~HouchiBonusPop() = default;

platform::TextField* HouchiBonusPop::textIn(const std::shared_ptr<platform::MovieClip>& holder,
                                            const std::string& name) {
    return RewardText::field(holder.get(), name, logName());
}

double HouchiBonusPop::amount() const {
    const double held = services->pro.idleBonus().unReceivedHouchiBonusPrice();
    // Infinities are refused along with NaN and negative values, because the result is added to
    // the money held.
    if (std::isfinite(held) && held >= 0) return held;
    Log::write(logName() + ": the waiting amount " + std::to_string(held) + " is not a valid amount; 0 is used");
    return 0;
}

void HouchiBonusPop::initialize() {
    isRewarded = false;
    update();
    const Pro& pro = services->pro;
    auto salesMc = salesPerDayBoard ? salesPerDayBoard->getChildAs<platform::MovieClip>("mc") : nullptr;
    RewardText::setMoney(textIn(salesMc, "salesText"), pro.sales().salesPerDay(), SALES_LETTER_SPACING, SALES_DECIMAL_SIZE);
    // This line and the two after it undo what an earlier showing may have left: the "rewarded"
    // frame, a visible recommendation icon and a hidden video button.
    if (contents) contents->gotoAndStop("init");
    if (rewardRecommendIcon) rewardRecommendIcon->setVisible(false);
    if (rewardButton) rewardButton->setVisible(true);
    // Cleared before the early return below, so that a showing without a target cannot carry over
    // an old recommendation.
    showRewardRecommend = false;
    const std::optional<NextUnlockTarget> target = NextUnlockTarget::find(pro, *services->master.price);
    showNextUnlockTarget = target.has_value();
    if (!target) {
        if (nextUnlockBoard) nextUnlockBoard->setVisible(false);
        return;
    }
    if (nextUnlockBoard) nextUnlockBoard->setVisible(true);
    const double single = amount();
    // The video is recommended only when doubling makes the difference. With 100 in hand and 50
    // waiting, a price of 180 qualifies (150 is short, 200 is enough); 150 needs no doubling, and
    // 210 stays out of reach even with it.
    showRewardRecommend = pro.money() + single < target->price && target->price <= pro.money() + 2 * single;
    if (targetIcon) targetIcon->gotoAndStop(target->iconFrame());
    auto boardMc = nextUnlockBoard ? nextUnlockBoard->getChildAs<platform::MovieClip>("mc") : nullptr;
    RewardText::setMoney(textIn(boardMc, "priceText"), target->price, AMOUNT_LETTER_SPACING, AMOUNT_DECIMAL_SIZE);
    Log::write(logName() + ": next target " + std::to_string(target->facilityNo) + " level " +
               std::to_string(target->level) + (showRewardRecommend ? ", video recommended" : ""));
}

void HouchiBonusPop::update() {
    const double single = amount();
    RewardText::setMoney(textIn(contents, "priceText"), single, AMOUNT_LETTER_SPACING, AMOUNT_DECIMAL_SIZE);
    RewardText::setMoney(textIn(contents, "upPriceText"), 2 * single, AMOUNT_LETTER_SPACING, AMOUNT_DECIMAL_SIZE);
    services->debug.addLogForHouchi();
}

void HouchiBonusPop::didAppear() {
    BasePopUp::didAppear();
    if (salesPerDayBoard) salesPerDayBoard->gotoAndPlay("show");
    // A recommendation needs a target, so without one neither the board nor the icon is started.
    if (!showNextUnlockTarget) return;
    if (nextUnlockBoard) nextUnlockBoard->gotoAndPlay("show");
    if (!showRewardRecommend) return;
    delays.newDelay(RECOMMEND_DELAY_FRAMES, [this] {
        if (rewardRecommendIcon) rewardRecommendIcon->setVisible(true);
    });
}

void HouchiBonusPop::tapOkButton() {
    // Refusing OK during a video keeps the single amount from being paid while the doubled one is
    // still undecided.
    if (video.isPlaying() || shouldClose()) {
        Log::write(logName() + ": OK tapped while a video plays or the popup closes; ignored");
        return;
    }
    playSE("BUTTON");
    if (!isRewarded) {
        Pro& pro = services->pro;
        // The amount has to be read before the next line zeroes it. Saving after both changes
        // stores the payment and the emptied bonus together.
        pro.addMoney(amount());
        pro.idleBonus().setUnReceivedHouchiBonusPrice(0);
        pro.saveData();
    }
    close();
}

void HouchiBonusPop::tapRewardButton() {
    if (video.isPlaying() || isRewarded || shouldClose()) {
        Log::write(logName() + ": video tapped while a video plays, after the reward or while closing; ignored");
        return;
    }
    playSE("BUTTON");
    // Here the double is paid at once, with no ad and without disabling the buttons.
    if (RewardRoad::skipsVideo()) {
        Log::write(logName() + ": doubled without a video");
        payDouble();
        return;
    }
    system::AdManager& ads = services->ads;
    // With no ad ready the buttons stay enabled and the amount stays waiting, so the player can
    // try again or take the single amount.
    if (!ads.isReadyRewardedAd()) {
        showError(true);
        return;
    }
    // videoResult enables the buttons again when the video ends.
    disableButtons();
    video.play(ads, EVENT_NAME, [this](const std::string& result) { videoResult(result); });
}

void HouchiBonusPop::videoResult(const std::string& result) {
    Log::write(logName() + ": video result " + result);
    if (!shouldClose()) enableButtons();
    // Nothing has been paid or reset at this point, so both OK and another video remain possible.
    if (result == "canceled") return;
    if (result == "finished") {
        payDouble();
        return;
    }
    // Only a finished video pays: any text but the known ones counts as a failure.
    if (result != "failed") Log::write(logName() + ": unknown video result handled as failed");
    showError(false);
}

void HouchiBonusPop::payDouble() {
    // A repeated "finished" result ends here, so it neither pays nor counts a second time.
    if (isRewarded) return;
    Pro& pro = services->pro;
    // Held in a local because amount() returns 0 once the waiting bonus is reset below, while the
    // text and the payment both need the same figure.
    const double doubled = 2 * amount();
    isRewarded = true;
    pro.records().count(Total::HouchiReward);
    if (contents) contents->gotoAndStop("rewarded");
    if (rewardButton) rewardButton->setVisible(false);
    RewardText::setMoney(textIn(contents, "priceText"), doubled, AMOUNT_LETTER_SPACING, AMOUNT_DECIMAL_SIZE);
    pro.addMoney(doubled);
    pro.idleBonus().setUnReceivedHouchiBonusPrice(0);
    pro.saveData();
    services->debug.addLogForHouchiReward();
    pro.updateInterstitialCondition();
}

void HouchiBonusPop::showError(bool noAd) {
    // One popup serves both kinds of error, so its message is set anew before each showing.
    if (!rewardErrorPop) rewardErrorPop = std::make_shared<Common::RewardErrorPop>();
    if (noAd) {
        rewardErrorPop->setForNoAd();
    } else {
        rewardErrorPop->setForFailed();
    }
    popUpProvider.show(rewardErrorPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void HouchiBonusPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
    popUpProvider.playLoop();
    if (rewardErrorPop) rewardErrorPop->playLoop();
}

void HouchiBonusPop::dispose() {
    // The result callback captures this, so the video is cancelled before anything else is torn
    // down.
    video.cancel();
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    popUpProvider.dispose();
    if (rewardErrorPop) rewardErrorPop->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::HouchiBonus
