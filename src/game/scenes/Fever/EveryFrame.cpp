/*
 * Visits a clip's frames from 1 to the last, then restores its position and motion.
 */
#include "scenes/Fever/EveryFrame.h"

#include "platform/display/MovieClip.h"

namespace tovinka::scenes::Fever {

void EveryFrame::make(platform::MovieClip* clip) {
    if (!clip) return;
    // Both are read first, because gotoAndStop in the loop overwrites them.
    const int standing = clip->currentFrame();
    const bool playing = clip->isPlaying();
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) clip->gotoAndStop(frame);
    if (playing) {
        clip->gotoAndPlay(standing);
    } else {
        clip->gotoAndStop(standing);
    }
}

}  // namespace tovinka::scenes::Fever
