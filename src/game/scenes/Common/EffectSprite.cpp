#include "scenes/Common/EffectSprite.h"

#include <utility>

namespace tovinka::scenes::Common {

void EffectSprite::setup(data::AnimationLayerSetPtr set, uint32_t frames, size_t layerCount) {
    bitmapDataSet = std::move(set);
    totalFrames = frames;
    for (size_t i = 0; i < layerCount; ++i) {
        auto bitmap = std::make_shared<platform::Bitmap>(nullptr, true);
        bitmaps.push_back(bitmap);
        addChild(bitmap);
    }
}

void EffectSprite::dispose() {
    animation = false;
    removeChildren();
    bitmaps.clear();
    bitmapDataSet.reset();
    endOfFrameCallback = nullptr;
}

void EffectSprite::playLoop() {
    if (!animation) return;
    playedFrames = ++currentFrame;
    leaveChildrenUnsettled();
    if (currentFrame >= totalFrames) {
        stop();
        // The callback may dispose the effect; keep it alive until the call returns.
        auto callback = endOfFrameCallback;
        if (callback) callback(*this);
    }
}

void EffectSprite::settleChildren() {
    // Each frame in turn, as a frame drawn at once would have left the layers.
    for (; placedFrames < playedFrames; ++placedFrames) placeLayers(placedFrames);
}

void EffectSprite::placeLayers(uint32_t frame) {
    for (size_t layer = 0; layer < bitmaps.size(); ++layer) {
        platform::Bitmap& bitmap = *bitmaps[layer];
        const data::AnimationFrameList* list =
            bitmapDataSet && layer < bitmapDataSet->size() ? (*bitmapDataSet)[layer].get() : nullptr;
        // A layer shorter than the effect, or missing, is blank from its end on.
        const data::AnimationData* record = list && frame < list->size() ? &(*list)[frame] : nullptr;
        if (!record || !record->bitmapData) {
            bitmap.setBitmapData(nullptr);
            continue;
        }
        bitmap.setBitmapData(record->bitmapData->bitmapData());
        bitmap.setX(record->x);
        bitmap.setY(record->y);
        bitmap.setRotation(record->rotation);
        bitmap.setAlpha(record->alpha);
    }
}

void EffectSprite::start() {
    // The run so far shows first: a restart goes on from where its layers stand.
    children();
    currentFrame = 0;
    playedFrames = placedFrames = 0;
    animation = true;
}

void EffectSprite::stop() {
    animation = false;
}

void EffectSprite::renew() {
    animation = false;
    currentFrame = playedFrames = placedFrames = 0;
    for (const auto& bitmap : bitmaps) {
        bitmap->setBitmapData(nullptr);
        bitmap->setX(0);
        bitmap->setY(0);
        bitmap->setRotation(0);
        bitmap->setAlpha(1);
    }
}

}  // namespace tovinka::scenes::Common
