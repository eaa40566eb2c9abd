#pragma once

#include <functional>
#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace tovinka::system {

// The loading curtain: an 18-frame clip that closes over frames 2 to 10, holds at 11 and opens over
// frames 11 to 18, with an inner clip of two looks (1 loading, 2 before an interstitial).
class BaseLoading : public platform::MovieClip {
public:
    static constexpr int FRAME_CLOSED = 10;
    static constexpr int FRAME_HELD = 11;
    static constexpr int FRAME_OPENED = 18;

    BaseLoading();
    ~BaseLoading() override;

    // The inner clip with the two looks.
    void setup(std::shared_ptr<platform::MovieClip> innerMc);
    // Starts closing (from frame 2).
    void startFadeOut();
    // Holds the curtain closed (frame 11).
    void keepFadeOut();
    // Starts opening from frame 11; the callback runs once when frame 18 is reached.
    void startFadeIn(std::function<void()> callback);
    void changeToLoading();
    void changeToPreInter();
    void changeToShowInterNow();

    // The curtain has a parent (from the start of a change until frame 18).
    bool isShown() const { return parent() != nullptr; }
    bool isFadingOut() const { return currentFrame() < FRAME_CLOSED; }
    bool isFinishedFadeOut() const { return currentFrame() == FRAME_CLOSED; }
    bool isFadingIn() const { return currentFrame() > FRAME_HELD && currentFrame() < FRAME_OPENED; }
    bool isFinishedFadeIn() const { return currentFrame() == FRAME_OPENED; }
    // The inner look shown (1 or 2).
    int innerFrame() const { return inner ? inner->currentFrame() : 0; }

private:
    void watchFadeIn();
    void unwatch();

    std::shared_ptr<platform::MovieClip> inner;
    std::function<void()> fadeInCallback;
    platform::ListenerId frameListener = 0;
};

}  // namespace tovinka::system
