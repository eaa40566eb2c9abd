/*
 * Runs the recharge game as a chain of animation labels that playLoop watches frame by frame.
 * gameStart resets the run and plays "show"; the panel then opens, the run steps until gameFinish,
 * the panel closes and the whole clip hides. Taps only set tapCharge; playLoop turns it into
 * speed, and speed drives the charge boost, the animal, the scenery and the effects. The charge
 * itself lives in the player state and is read again on each playing frame, so remainingSec is
 * just a copy for display and for the end test. The owner is told twice: willCloseCallback when
 * closing begins and didCloseCallback once the clip is hidden.
 */
#include "scenes/CaptureGame/AmiChargeGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Pro.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "system/MyClickManager.h"
#include "utilities/RandomUtils.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::CaptureGame {

namespace {

constexpr const char* NAME = "AmiChargeGame";

}  // namespace

AmiChargeGame::AmiChargeGame(const common::Services& services) : services(services), popUpProvider(this) {
    setName(NAME);
    platform::ArtLibrary::instance().buildInto(*this, NAME);
    body = Common::ArtPart::clip(this, "body", NAME);
    background1 = Common::ArtPart::clip(body.get(), "background1", NAME);
    background2 = Common::ArtPart::clip(body.get(), "background2", NAME);
    veradiWagon = Common::ArtPart::clip(body.get(), "veradiWagon", NAME);
    windEffect = Common::ArtPart::clip(veradiWagon.get(), "windEffect", NAME);
    veradi = Common::ArtPart::clip(veradiWagon.get(), "veradi", NAME);
    cryEffect1 = Common::ArtPart::clip(veradiWagon.get(), "cryEffect1", NAME);
    cryEffect2 = Common::ArtPart::clip(veradiWagon.get(), "cryEffect2", NAME);
    wool = Common::ArtPart::clip(veradi.get(), "wool", NAME);
    flyingWool = Common::ArtPart::clip(veradi.get(), "flyingWool", NAME);
    sweat = Common::ArtPart::clip(veradi.get(), "sweat", NAME);
    frontTire = Common::ArtPart::clip(veradi.get(), "frontTire", NAME);
    rearTire = Common::ArtPart::clip(veradi.get(), "rearTire", NAME);
    gauge = Common::ArtPart::clip(body.get(), "gauge", NAME);
    closeButton = Common::ArtPart::clip(body.get(), "closeButton", NAME);
    rewardButton = Common::ArtPart::clip(body.get(), "rewardButton", NAME);
    tapLayer = body->getChildByName("tapLayer");
    remainingTimer = dynamic_cast<platform::TextField*>(body->getChildByName("remainingTimer").get());
    if (!remainingTimer) platform::Log::write(std::string(NAME) + ": no remainingTimer text");
    maskLayer = gauge->getChildByName("maskLayer");
    // The bar keeps its size and is cut by maskLayer, whose width drawTimerAndGauge changes.
    // Without a bar gaugeWidth stays 0, and without maskLayer the gauge is left as drawn.
    if (auto bar = gauge->getChildByName("bar"); bar && maskLayer) {
        gaugeWidth = bar->width();
        bar->setMask(maskLayer);
    }
    // The landscape tiles show only through the panel's window.
    for (const auto& [tile, window] : {std::pair{background1, "landscapeWindow1"}, {background2, "landscapeWindow2"}}) {
        if (auto shape = body->getChildByName(window)) tile->setMask(shape);
    }
    hideObject(tapLayer.get());
    auto& taps = services.clickManager;
    taps.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    taps.addEventListener(rewardButton, [this](platform::MouseEvent&) { tapRewardButton(); });
    if (tapLayer) taps.addEventListener(tapLayer, [this](platform::MouseEvent&) { tapWagon(); });
    // Stays hidden until gameStart, since the object is built ahead of a run and can be started
    // again after one.
    setVisible(false);
}

void AmiChargeGame::playSE(const char* sound) const {
    services.sound.playSE(sound);
}

void AmiChargeGame::stopSE(const char* sound) const {
    services.sound.stopSE(sound);
}

// Resets all that a former run may have left, including the wagon's place off to the left and the
// wool that flew away. isGamePlaying stays false here: playLoop sets it when the panel has opened,
// so the charge is not boosted during the opening.
void AmiChargeGame::gameStart() {
    tapCharge = 0;
    speed = 0;
    cryTimer = 0;
    veradiWagon->setX(0);
    isWoolFlewAway = false;
    isCleared = false;
    isGamePlaying = false;
    needsHide = false;
    // Clamped before the cast, because a negative remainder would turn into a huge unsigned number
    // of seconds.
    remainingSec = static_cast<uint32_t>(std::max(0, services.pro.amiChargeRemainingSec()));
    setVisible(true);
    enableTap();
    wool->setVisible(true);
    flyingWool->setVisible(false);
    veradi->gotoAndPlay("walk");
    playSE("VERADI_WALK");
    drawTimerAndGauge();
    needsShow = true;
    gotoAndPlay("show");
    isSuspend = false;
}

void AmiChargeGame::playLoop() {
    popUpProvider.playLoop();
    if (rewardPop) rewardPop->playLoop();
    if (rewardErrorPop) rewardErrorPop->playLoop();
    // needsShow makes this happen once; otherwise the panel would start opening again on each
    // frame that the clip rests on "showed".
    if (needsShow && currentLabel() == "showed") {
        needsShow = false;
        body->gotoAndPlay("open");
    }
    // gameFinish sends the body to "close" for this reason too: left on "opened", the body would
    // start the run again on the next frame.
    if (!isGamePlaying && body->currentLabel() == "opened") isGamePlaying = true;
    // Moving the body to "init" takes it off "closed", so the hiding starts once. needsHide then
    // waits for the outer clip to finish its own animation.
    if (!isGamePlaying && body->currentLabel() == "closed") {
        needsHide = true;
        body->gotoAndPlay("init");
        gotoAndPlay("hide");
    }
    if (needsHide && currentLabel() == "hidden") {
        needsHide = false;
        setVisible(false);
        disableTap();
        if (didCloseCallback) didCloseCallback(isCleared);
    }
    if (!isGamePlaying) return;
    // A tap sets the counter to 10 and it drops before the speed test, so one tap gives nine
    // frames of gain and then the slowdown begins. From speed 0 that reaches 9 and falls back to
    // 1. Further taps refill the counter but do not add up.
    if (tapCharge > 0) --tapCharge;
    Pro& pro = services.pro;
    remainingSec = static_cast<uint32_t>(std::max(0, pro.amiChargeRemainingSec()));
    if (remainingSec == 0) isCleared = true;
    // Once cleared, the speed is frozen, so the wagon leaves at the pace it had when the charge
    // completed.
    if (!isCleared) {
        if (tapCharge > 0) {
            speed = std::min(speed + 1, MAX_SPEED);
        } else if (speed > MIN_SPEED) {
            --speed;
        }
    }
    // Counts 1 to 49 and then returns to 0, and stepVeradi plays a cry on the 0. The first cry
    // therefore comes on the 50th playing frame.
    if (++cryTimer >= VERADI_CRY_INTERVAL) cryTimer = 0;
    // Tested from the fastest band down, so just one boost applies per frame: speed 45 gives 500,
    // speed 25 gives 300, speed 2 gives 100 and speed 1 gives none.
    if (speed >= CHARGE_BOOST_SPEED_MAX) {
        pro.amiChargeBoost(500);
    } else if (speed >= CHARGE_BOOST_SPEED_HIGH) {
        pro.amiChargeBoost(300);
    } else if (speed >= CHARGE_BOOST_SPEED_LOW) {
        pro.amiChargeBoost(100);
    }
    stepVeradi();
    stepEffects();
    drawTimerAndGauge();
}

void AmiChargeGame::stepVeradi() {
    if (veradi->currentLabel() == "walk") {
        // Running starts above 10 with a recent tap and ends below 10. At exactly 10 the present
        // gait is kept, so the animation and its looped sound do not flip back and forth around
        // the limit.
        if (speed > VERADI_RUN_SPEED && tapCharge >= 5) {
            veradi->gotoAndPlay("run");
            stopSE("VERADI_WALK");
            playSE("VERADI_RUN");
        }
    } else if (speed < VERADI_RUN_SPEED) {
        veradi->gotoAndPlay("walk");
        stopSE("VERADI_RUN");
        playSE("VERADI_WALK");
    }
    if (cryTimer == 0) {
        const auto& cry = utilities::RandomUtils::range(0, 10) < 5 ? cryEffect2 : cryEffect1;
        cry->gotoAndPlay("show");
    }
    if (!isCleared) return;
    // Only a cleared run gets here. At speed 20 or more the wagon moves 20 per frame and covers
    // the 600 in 30 frames; a slower one moves 8 per frame and needs 75.
    if (speed >= CHARGE_BOOST_SPEED_HIGH) {
        veradiWagon->setX(veradiWagon->x() - LEAVE_FAST);
    } else if (remainingSec < 3) {
        veradiWagon->setX(veradiWagon->x() - LEAVE_SLOW);
    }
    if (veradiWagon->x() <= LEAVE_END_X) gameFinish();
}

void AmiChargeGame::stepEffects() {
    // The label check lets an effect that is already playing run on; without it the effect would
    // restart on each fast frame. The wind effect below works the same way.
    if (speed >= VERADI_SWEAT_SPEED && sweat->currentLabel() != "show") sweat->gotoAndPlay("show");
    // Top speed is reached again and again in a run, but the wool can leave only once; the flag
    // holds until gameStart puts it back.
    if (speed >= MAX_SPEED && !isWoolFlewAway) {
        isWoolFlewAway = true;
        wool->setVisible(false);
        flyingWool->setVisible(true);
        flyingWool->gotoAndPlay("start");
    }
    // Half the speed, rounded down, with a floor of 2: speed 5 still gives 2, so the change of
    // rule causes no jump, and speed 50 gives 25.
    const double step = speed > 4 ? std::floor(speed / 2.0) : BACKGROUND_BASE_SPEED;
    background1->setX(background1->x() + step);
    background2->setX(background2->x() + step);
    // The tiles move right and take turns: one that reaches 1505 is put to the left of the other.
    // The added 1 makes them overlap by one pixel, so no gap shows at the seam.
    for (const auto& [tile, other] : {std::pair{background1, background2}, {background2, background1}}) {
        if (tile->x() >= BACKGROUND_WRAP_X) tile->setX(other->x() - other->width() + 1);
    }
    const double turn = speed > 8 ? std::floor(speed / 2.0) : TIRE_BASE_SPEED;
    frontTire->setRotation(frontTire->rotation() - turn);
    rearTire->setRotation(rearTire->rotation() - turn);
    if (speed >= WIND_EFFECT_SPEED && windEffect->currentLabel() != "show") windEffect->gotoAndPlay("show");
}

void AmiChargeGame::drawTimerAndGauge() {
    if (remainingTimer) remainingTimer->setText(utilities::Utils::sec2HMS(remainingSec, "：", false));
    // The gauge shrinks as the charge nears its end: full width with the whole interval left, half
    // with half of it, 0 when done. gaugeWidth is a double and comes first, so the division is not
    // cut to whole numbers.
    if (maskLayer) maskLayer->setWidth(gaugeWidth * remainingSec / Pro::AMI_CHARGE_INTERVAL_SEC);
}

// The common end for the close button, the video and the wagon's departure. Both gait sounds are
// stopped without asking which one plays. Taps stay enabled until playLoop has hidden the clip.
void AmiChargeGame::gameFinish() {
    isGamePlaying = false;
    stopSE("VERADI_WALK");
    stopSE("VERADI_RUN");
    body->gotoAndPlay("close");
    if (willCloseCallback) willCloseCallback(isCleared);
}

void AmiChargeGame::tapWagon() {
    tapCharge = TAP_CHARGE_FRAMES;
}

// isSuspend is shared by the two buttons, so closing and opening the video popup exclude each
// other. It does not pause the run, which playLoop goes on stepping. After this tap it stays set
// until the next gameStart.
void AmiChargeGame::tapCloseButton() {
    if (isSuspend) return;
    isSuspend = true;
    playSE("CANCEL");
    gameFinish();
}

void AmiChargeGame::tapRewardButton() {
    if (isSuspend) return;
    isSuspend = true;
    playSE("BUTTON");
    if (!rewardPop) rewardPop = std::make_shared<Common::RewardPop>(services);
    rewardPop->initializeForAmiCharge();
    centreOnStage(*rewardPop);
    popUpProvider.show(rewardPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK,
                       {.closed = [this](Common::RewardPop&) { rewardPopClosed(); }});
}

// The local copy keeps the popup alive after the member is reset, so it can still be disposed. A
// finished video refills and ends the game; a failed one or a lack of ads shows the error popup
// and the run goes on; other results simply return to the game.
void AmiChargeGame::rewardPopClosed() {
    const auto pop = rewardPop;
    switch (pop->result) {
        case Common::RewardPop::VIDEO_FINISHED:
            isCleared = true;
            services.pro.amiChargeNow();
            // The refill must survive a crash before the next scene change saves it.
            services.pro.saveData();
            gameFinish();
            break;
        case Common::RewardPop::VIDEO_FAILED:
        case Common::RewardPop::NO_AD:
            showErrorPop(pop->result);
            break;
        default:
            break;
    }
    rewardPop.reset();
    pop->dispose();
    isSuspend = false;
}

void AmiChargeGame::centreOnStage(platform::DisplayObject& popup) {
    popup.setX(platform::Stage::DESIGN_WIDTH / 2.0 - STAGE_X);
    popup.setY(platform::Stage::DESIGN_HEIGHT / 2.0 - STAGE_Y);
}

void AmiChargeGame::showErrorPop(uint32_t rewardResult) {
    rewardErrorPop = std::make_shared<Common::RewardErrorPop>(services);
    rewardErrorPop->setForResult(rewardResult);
    centreOnStage(*rewardErrorPop);
    popUpProvider.show(rewardErrorPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK,
                       {.closed = [this](Common::RewardErrorPop&) {
                           // Held locally for the same reason: the reset would otherwise drop this
                           // class's own reference before dispose is called.
                           const auto pop = rewardErrorPop;
                           rewardErrorPop.reset();
                           pop->dispose();
                       }});
}

// The owner's callbacks go first, so nothing during the teardown can report back to it. The tap
// handlers hold a raw pointer to this game and are removed before the children are released.
void AmiChargeGame::dispose() {
    willCloseCallback = nullptr;
    didCloseCallback = nullptr;
    services.clickManager.removeEventListenerAll(this);
    if (rewardPop) rewardPop->dispose();
    if (rewardErrorPop) rewardErrorPop->dispose();
    rewardPop.reset();
    rewardErrorPop.reset();
    popUpProvider.dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
