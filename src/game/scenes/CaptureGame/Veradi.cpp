#include "scenes/CaptureGame/Veradi.h"

#include <string>

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::CaptureGame {

Veradi::Veradi() {
    setName("Veradi");
    platform::ArtLibrary::instance().buildInto(*this, "VERADI");
    disableTap();
    captureLevelIcon = part("captureLevelIcon");
    happyEffect = part("happyEffect");
    angryEffect = part("angryEffect");
    cryEffect1 = part("cryEffect1");
    cryEffect2 = part("cryEffect2");
    happyTiming_ = static_cast<uint32_t>(utilities::RandomUtils::range(0, HAPPY_TIMING_SPREAD)) + HAPPY_TIMING_MIN;
    platform::Log::write(name() + ": the happy tap is tap " + std::to_string(happyTiming_));
}

std::shared_ptr<platform::MovieClip> Veradi::part(const char* child) const {
    auto clip = getChildAs<platform::MovieClip>(child);
    if (!clip) {
        platform::Log::write(name() + ": no child \"" + child + "\"; an empty clip stands in");
        clip = std::make_shared<platform::MovieClip>();
    }
    return clip;
}

void Veradi::tap() {
    if (isPlayingAnimation) return;
    isPlayingAnimation = true;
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
    cry->gotoAndStop("init");
    return true;
}

void Veradi::dispose() {
    happyCallback = nullptr;
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
