/*
 * Moves the curtain by its playhead and listens to frames just while an opening is awaited.
 * Closing has no callback, so its progress is read from the current frame.
 */
#include "system/BaseLoading.h"

namespace tovinka::system {

BaseLoading::BaseLoading() = default;

BaseLoading::~BaseLoading() {
    unwatch();
}

void BaseLoading::setup(std::shared_ptr<platform::MovieClip> innerMc) {
    inner = std::move(innerMc);
}

void BaseLoading::startFadeOut() {
    // Closing again during an opening drops the waiting callback without running it.
    fadeInCallback = nullptr;
    unwatch();
    gotoAndPlay(2);
}

void BaseLoading::keepFadeOut() {
    gotoAndStop(FRAME_HELD);
}

void BaseLoading::startFadeIn(std::function<void()> callback) {
    fadeInCallback = std::move(callback);
    watchFadeIn();
    gotoAndPlay(FRAME_HELD);
}

void BaseLoading::changeToLoading() {
    if (inner) inner->gotoAndStop(1);
}

void BaseLoading::changeToPreInter() {
    if (inner) inner->gotoAndStop(2);
}

void BaseLoading::changeToShowInterNow() {
    if (inner) inner->gotoAndStop(2);
}

void BaseLoading::watchFadeIn() {
    // A second startFadeIn replaces the callback but keeps the one listener.
    if (frameListener != 0) return;
    frameListener = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
        if (!isFinishedFadeIn()) return;
        unwatch();
        // The callback is moved out first, so it may call startFadeIn itself without its new
        // callback being cleared.
        auto callback = std::move(fadeInCallback);
        fadeInCallback = nullptr;
        if (callback) callback();
    });
}

void BaseLoading::unwatch() {
    if (frameListener == 0) return;
    removeEventListener(frameListener);
    frameListener = 0;
}

}  // namespace tovinka::system
