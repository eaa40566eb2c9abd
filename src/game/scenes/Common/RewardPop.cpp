/*
 * Carries one offer from its setup to a result code. An initialiser picks the frame, tag and
 * amount, and two of the kinds may put a countdown in place of the play button until their charge
 * completes. A tap on play either grants at once or starts the video, and both ways end in
 * finishedCallback, which sets the result and decides whether the popup closes. An initialiser has
 * to run before the popup is shown, because mode and tag are empty until then.
 */
#include "scenes/Common/RewardPop.h"

#include "Main.h"
#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardRoad.h"
#include "scenes/Common/RewardText.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::Common {

using platform::Log;

RewardPop::RewardPop() {
    platform::ArtLibrary::instance().buildInto(*this, "RewardPop");
    gotoAndStop(1);
    setX(320);
    setY(560);
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    rewardButton = getChildAs<platform::MovieClip>("rewardButton");
    recastTime = getChildAs<platform::MovieClip>("recastTime");
    timeText = RewardText::field(recastTime.get(), "timeText", logName());
    takeBackgrounds();
    registerButtons({closeButton, rewardButton});
}

// Comes first in each initialiser: it clears the result of an earlier offer, moves to the frame
// whose content the amount is written into, and brings back a play button that a former countdown
// may have hidden.
void RewardPop::begin(const std::string& kind, const std::string& tag) {
    result = UNDEFINED;
    eventName = tag;
    mode = kind;
    gotoAndStop(kind);
    showPlayButton(true);
    Log::write(logName() + ": initialised for " + kind);
}

// The content clip is looked up on each call, since the frame changes with the kind. An empty
// holder means the number field sits directly in content; otherwise it sits in the named clip
// inside it.
platform::TextField* RewardPop::contentText(const std::string& holder) {
    auto content = getChildAs<platform::MovieClip>("content");
    if (holder.empty()) return RewardText::field(content.get(), "numText", logName());
    auto numberClip = content ? content->getChildAs<platform::MovieClip>(holder) : nullptr;
    return RewardText::field(numberClip.get(), "numText", logName());
}

void RewardPop::initializeForAmiCharge() {
    begin("ami", "AmiCharge");
}

void RewardPop::initializeForToami(uint32_t num) {
    begin("toami", "ToamiGet");
    tmp = num;
    RewardText::setNumber(contentText(""), num);
}

void RewardPop::initializeForGachaTicket(uint32_t num) {
    begin("gacha_ticket", "GachaTicketGet");
    tmp = num;
    RewardText::setNumber(contentText(""), num);
}

void RewardPop::initializeForRainbowStone(uint32_t num) {
    begin("rainbow_stone", "RainbowStoneGet");
    tmp = num;
    RewardText::setNumber(contentText(""), num);
    // Without a player state there is no charge to wait for, and the play button stays visible as
    // begin left it.
    if (Pro* pro = RewardRoad::pro(logName())) {
        waitForCharge([pro](std::function<void()> call) { pro->charges().setAmagoiChargedCallback(std::move(call)); },
                      pro->isChargedAmagoi(), "amagoiChargedCallback");
    }
}

void RewardPop::initializeForMoney(double num) {
    begin("money", "MoneyGet");
    tmp = num;
    RewardText::setMoney(contentText(""), num);
    if (Pro* pro = RewardRoad::pro(logName())) {
        waitForCharge(
            [pro](std::function<void()> call) { pro->charges().setGoldenSheepChargedCallback(std::move(call)); },
            pro->isChargedGoldenSheep(), "goldenSheepChargedCallback");
    }
}

void RewardPop::initializeForRainbowStoneAuto(uint32_t num) {
    begin("rainbow_stone_auto", "RainbowStoneClean");
    tmp = num;
    RewardText::setNumber(contentText("numMc"), num);
    Pro* pro = RewardRoad::pro(logName());
    // The bonus is only displayed, as 0 without a player state; tmp keeps the plain amount without
    // it.
    RewardText::setNumber(contentText("bonusNumMc"), pro ? pro->calcBonusRainbowStone(num) : 0);
}

void RewardPop::initializeForFever() {
    begin("fever", "FeverRecover");
}

void RewardPop::initializeForMix() {
    begin("mix", "MixBoost");
}

void RewardPop::showPlayButton(bool show) {
    if (rewardButton) rewardButton->setVisible(show);
    if (recastTime) recastTime->setVisible(!show);
}

// Returns at once when already charged. Otherwise it swaps the button for the countdown and fills
// the text immediately, so no stale time shows before the first playLoop. Call it after begin,
// because the kind is taken from mode.
void RewardPop::waitForCharge(const std::function<void(std::function<void()>)>& listen, bool charged,
                              const char* slotName) {
    if (charged) return;
    showPlayButton(false);
    refreshCountdown();
    // The slot lives in the player state and can outlast the popup, hence the weak pointer. A
    // shared_ptr must already own the popup here, or the lock fails and the button never comes
    // back.
    std::weak_ptr<platform::DisplayObject> self = weak_from_this();
    const std::string kind = mode;
    listen([self, kind, slotName] {
        auto alive = std::static_pointer_cast<RewardPop>(self.lock());
        // A live pointer is not enough: the popup may be disposed while an owner still holds it,
        // or reused for another kind whose button this charge must not reveal.
        if (!alive || alive->disposed || alive->mode != kind) {
            Log::write(std::string("RewardPop: ") + slotName + " after the offer ended; skipped");
            return;
        }
        Log::write("RewardPop: the charge is complete; the play button shows");
        alive->showPlayButton(true);
    });
}

bool RewardPop::isCountingDown() const {
    return recastTime && recastTime->visible();
}

// Only the two charging kinds write a time, and only while uncharged. Once charged, the last text
// stays until the slot's callback swaps the panel for the play button.
void RewardPop::refreshCountdown() {
    const Pro* pro = RewardRoad::pro(logName());
    if (!pro || !timeText) return;
    if (mode == "rainbow_stone" && !pro->isChargedAmagoi()) {
        timeText->setText(utilities::Utils::sec2HMS(pro->charges().amagoiChargeRemainingSec(), ":", false));
    } else if (mode == "money" && !pro->isChargedGoldenSheep()) {
        timeText->setText(utilities::Utils::sec2HMS(pro->charges().goldenSheepChargeRemainingSec(), ":", false));
    }
}

// Handlers are added at each appearance and removed in willDisappear, so a popup shown repeatedly
// does not collect duplicates.
void RewardPop::willAppear() {
    BasePopUp::willAppear();
    if (!main || !main->myClickManager) return;
    main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent& e) { tapCloseButton(e); });
    main->myClickManager->addEventListener(rewardButton, [this](platform::MouseEvent& e) { tapRewardButton(e); });
}

void RewardPop::willDisappear() {
    BasePopUp::willDisappear();
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
}

void RewardPop::playLoop() {
    BasePopUp::playLoop();
    refreshCountdown();
}

void RewardPop::tapCloseButton(platform::MouseEvent&) {
    if (video.isPlaying()) {
        Log::write(logName() + ": close tapped while a video plays; ignored");
        return;
    }
    RewardRoad::playSE("CANCEL");
    close();
}

void RewardPop::tapRewardButton(platform::MouseEvent&) {
    if (video.isPlaying() || shouldClose()) {
        Log::write(logName() + ": play tapped while a video plays or the popup closes; ignored");
        return;
    }
    RewardRoad::playSE("BUTTON");
    // Runs before the availability check, so the owner gets this call even when the tap ends in
    // NO_AD.
    if (videoStartCallback) videoStartCallback();
    if (RewardRoad::skipsVideo()) {
        Log::write(logName() + ": reward granted without a video");
        finishedCallback("finished");
        return;
    }
    system::AdManager* ads = RewardRoad::adManager(logName());
    if (!ads || !ads->isReadyRewardedAd()) {
        // The result is set before close, because the owner reads it after the popup has gone.
        result = NO_AD;
        close();
        return;
    }
    // The tag stays until the next initialiser, so a video finished after a stopped one is still
    // reported under it.
    video.play(*ads, eventName, [this](const std::string& videoResult) { finishedCallback(videoResult); });
}

// A finished or failed video closes the popup. On success the result is stored before the owner's
// callback runs, so the callback can already read VIDEO_FINISHED.
void RewardPop::finishedCallback(const std::string& videoResult) {
    Log::write(logName() + ": video result " + videoResult);
    if (videoResult == "finished") {
        result = VIDEO_FINISHED;
        if (videoFinishedCallback) videoFinishedCallback();
        if (Pro* pro = RewardRoad::pro(logName())) pro->updateInterstitialCondition();
        close();
    } else if (videoResult == "canceled") {
        // A stopped video leaves the popup open: the player can play again, which may overwrite
        // this code, or close and leave VIDEO_STOPPED for the owner.
        result = VIDEO_STOPPED;
    } else if (videoResult == "failed") {
        result = VIDEO_FAILED;
        close();
    } else {
        Log::write(logName() + ": unknown video result; the popup stays as it is");
    }
}

void RewardPop::dispose() {
    // Set first, so that a charge callback arriving from here on is skipped even while someone
    // still holds the popup.
    disposed = true;
    video.cancel();
    videoStartCallback = nullptr;
    videoFinishedCallback = nullptr;
    if (main && main->pro) {
        main->pro->charges().setAmagoiChargedCallback(nullptr);
        main->pro->charges().setGoldenSheepChargedCallback(nullptr);
    }
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
