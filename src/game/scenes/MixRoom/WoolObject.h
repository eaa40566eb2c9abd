#pragma once

#include <functional>
#include <memory>

#include "common/ClipCommon.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::MixRoom {

// A wool tuft knocked out of the ball at the machine's edge: it rolls 14 frames, can then merge back,
// and once merged pops and fades out.
class WoolObject : public common::ClipCommon {
public:
    static constexpr double ROLL = 20;
    static constexpr double ROLL_DECAY = 0.8;
    static constexpr double FADE_STEP = 0.1;
    static constexpr uint32_t POP_FRAMES = 10;

    WoolObject();

    // Shows one of the two looks.
    void setLook(int look);
    void playLoop();
    void rolling(bool moveToRight);
    bool canJoin() const { return moveRemaining == 0; }
    void popping();
    void dispose() override;
    // The pop effect while it shows.
    const std::shared_ptr<platform::MovieClip>& popEffect() const { return popEffect_; }

    bool isJoined = false;
    double moveRemaining = 0;
    bool needFadeOut = false;
    std::function<void(WoolObject&)> popFinishedCallback;

private:
    lib::delay::DelayProvider delays;
    std::shared_ptr<platform::MovieClip> popEffect_;
    bool reported = false;
};

}  // namespace tovinka::scenes::MixRoom
