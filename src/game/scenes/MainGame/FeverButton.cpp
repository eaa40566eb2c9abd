/*
 * Switches the button clip between "ready" and "not_ready" from the fever state held by Pro, which
 * is asked again on each call. initialize() jumps straight to the matching frame and, once the
 * interval has passed, puts nowButton at "shown" without animation. updateEverySec() changes the
 * frame only when the label differs, and both refresh the countdown while the charge is
 * incomplete.
 */
#include "scenes/MainGame/FeverButton.h"

#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::MainGame {

FeverButton::FeverButton(const Pro& pro) : pro(pro) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    mc = getChildAs<platform::MovieClip>("mc");
    if (mc) {
        nowButton = mc->getChildAs<platform::MovieClip>("nowButton");
        remainingTimeText = mc->getChildAs<platform::TextField>("remainingTimeText");
    }
    gotoAndStop(1);
    if (nowButton) nowButton->gotoAndStop("init");
}

void FeverButton::initialize() {
    if (pro.isChargedFever()) {
        gotoAndStop("ready");
        return;
    }
    gotoAndStop("not_ready");
    if (nowButton && pro.isPassedFeverInterval()) nowButton->gotoAndStop("shown");
    refreshTime();
}

void FeverButton::updateEverySec() {
    if (pro.isChargedFever()) {
        if (currentLabel() != "ready") gotoAndStop("ready");
        return;
    }
    if (currentLabel() != "not_ready") gotoAndStop("not_ready");
    // Starting only from "init" keeps an animation that is already running, or a mark already
    // shown, from being restarted on each one-second call.
    if (nowButton && nowButton->currentLabel() == "init" && pro.isPassedFeverInterval()) nowButton->gotoAndPlay("show");
    refreshTime();
}

void FeverButton::refreshTime() {
    if (remainingTimeText) {
        remainingTimeText->setText(utilities::Utils::sec2HMS(pro.charges().feverChargeRemainingSec(), ":", false));
    }
}

}  // namespace tovinka::scenes::MainGame
