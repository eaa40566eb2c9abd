/*
 * Runs the alpaca's two cries behind one flag, isPlayingAnimation. tap and capturedAnimation raise
 * it and start an effect, and playLoop must be called regularly to see the effect reach "finished"
 * and lower it, or later taps and nets stay ignored.
 */
#include "scenes/CaptureGame/Veradi.h"

#include <string>

#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "platform/core/Log.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::CaptureGame {

Veradi::Veradi() {
    setName("Veradi");
    platform::ArtLibrary::instance().buildInto(*this, "VERADI");
    disableTap();
    captureLevelIcon = Common::ArtPart::clip(this, "captureLevelIcon", name());
    happyEffect = Common::ArtPart::clip(this, "happyEffect", name());
    angryEffect = Common::ArtPart::clip(this, "angryEffect", name());
    cryEffect1 = Common::ArtPart::clip(this, "cryEffect1", name());
    cryEffect2 = Common::ArtPart::clip(this, "cryEffect2", name());
    // Adding the minimum after the draw keeps the first two taps from being the happy one: a draw
    // of 2 gives tap 5.
    happyTiming_ = static_cast<uint32_t>(utilities::RandomUtils::range(0, HAPPY_TIMING_SPREAD)) + HAPPY_TIMING_MIN;
    platform::Log::write(name() + ": the happy tap is tap " + std::to_string(happyTiming_));
}


void Veradi::tap() {
    if (isPlayingAnimation) return;
    isPlayingAnimation = true;
    // Taps refused during a cry are not counted, so the happy tap is the nth accepted one.
    ++tapCount_;
    cryEffect1->gotoAndPlay("start");
    if (tapCount_ == happyTiming_) {
        happyEffect->gotoAndPlay("start");
        if (happyCallback) happyCallback();
    }
}

void Veradi::capturedAnimation() {
    if (isPlayingAnimation) return;
    isPlayingAnimation = true;
    cryEffect2->gotoAndPlay("start");
    angryEffect->gotoAndPlay("start");
}

void Veradi::playLoop() {
    if (!isPlayingAnimation) return;
    if (endedCry(cryEffect1)) return;
    endedCry(cryEffect2);
}

bool Veradi::endedCry(const std::shared_ptr<platform::MovieClip>& cry) {
    if (cry->currentLabel() != "finished") return false;
    isPlayingAnimation = false;
    // Without this rewind, a "finished" left on one effect would end the other effect's cry on the
    // next playLoop.
    cry->gotoAndStop("init");
    return true;
}

void Veradi::dispose() {
    happyCallback = nullptr;
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
