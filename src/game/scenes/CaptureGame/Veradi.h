#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "common/ClipCommon.h"

namespace tovinka::scenes::CaptureGame {

// The alpaca at the bottom of the capture screen: it cries when tapped, is happy on one tap drawn at
// random, turns angry when a net lands on it, and carries the capture-level icon.
class Veradi : public common::ClipCommon {
public:
    static constexpr uint32_t HAPPY_TIMING_MIN = 3;
    static constexpr int32_t HAPPY_TIMING_SPREAD = 3;

    // Draws the happy tap.
    Veradi();

    // Ignored while a cry plays.
    void tap();
    // A net came down on the alpaca; ignored while a cry plays.
    void capturedAnimation();
    void playLoop();
    void dispose() override;

    uint32_t happyTiming() const { return happyTiming_; }
    uint32_t tapCount() const { return tapCount_; }

    bool isPlayingAnimation = false;
    std::function<void()> happyCallback;
    std::shared_ptr<platform::MovieClip> captureLevelIcon;
    std::shared_ptr<platform::MovieClip> happyEffect;
    std::shared_ptr<platform::MovieClip> angryEffect;
    std::shared_ptr<platform::MovieClip> cryEffect1;
    std::shared_ptr<platform::MovieClip> cryEffect2;

private:
    // Ends the cry when the effect shows "finished"; true when it did.
    bool endedCry(const std::shared_ptr<platform::MovieClip>& cry);

    uint32_t tapCount_ = 0;
    uint32_t happyTiming_ = HAPPY_TIMING_MIN;
};

}  // namespace tovinka::scenes::CaptureGame
