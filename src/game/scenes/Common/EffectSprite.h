#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/AnimationData.h"
#include "interfaces/IFDisposable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace tovinka::scenes::Common {

// Plays one layered set of frames once, one frame per playLoop call, and reports its end. Each layer is
// a bitmap placed by its picture's top-left corner; the records' scales are not applied. The layers show
// the frames only when they are read (drawn, measured or inspected): a frame nobody reads costs a count.
class EffectSprite : public platform::Sprite, public interfaces::IFDisposable {
public:
    EffectSprite() = default;

    // Removes the layers and drops the set, the bitmaps and the callback; the shared set stays intact.
    void dispose() override;
    // One display frame: shows the current frame of every layer, then moves on; stops after the last.
    void playLoop();
    // Whether the effect is playing.
    bool isPlaying() const { return animation; }
    // Plays from frame 0 (a running effect restarts); nothing is drawn until the next playLoop.
    void start();
    // Stops where it is; the layers keep what they show.
    void stop();
    // As it was made: stopped at frame 0, every layer blank at the origin (for another run).
    void renew();

    // Called with the effect in the playLoop that showed its last frame.
    std::function<void(EffectSprite&)> endOfFrameCallback;

protected:
    // Takes the set and its length in frames, and adds `layerCount` smoothed layer bitmaps, back to front.
    void setup(data::AnimationLayerSetPtr set, uint32_t frames, size_t layerCount);

    std::vector<std::shared_ptr<platform::Bitmap>> bitmaps;
    data::AnimationLayerSetPtr bitmapDataSet;
    uint32_t totalFrames = 0;
    uint32_t currentFrame = 0;
    bool animation = false;

private:
    void settleChildren() override;
    // Puts every layer where one frame of play leaves it.
    void placeLayers(uint32_t frame);

    // The frames of this run the layers show, and how many of them they already show.
    uint32_t playedFrames = 0;
    uint32_t placedFrames = 0;
};

}  // namespace tovinka::scenes::Common
