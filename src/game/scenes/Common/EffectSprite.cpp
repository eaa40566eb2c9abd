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
    for (size_t layer = 0; layer < bitmaps.size(); ++layer) {
        platform::Bitmap& bitmap = *bitmaps[layer];
        const data::AnimationFrameList* list =
            bitmapDataSet && layer < bitmapDataSet->size() ? (*bitmapDataSet)[layer].get() : nullptr;
        // A layer shorter than the effect, or missing, is blank from its end on.
        const data::AnimationData* record =
            list && currentFrame < list->size() ? &(*list)[currentFrame] : nullptr;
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
    ++currentFrame;
    if (currentFrame >= totalFrames) {
        stop();
        // The callback may dispose the effect; keep it alive until the call returns.
        auto callback = endOfFrameCallback;
        if (callback) callback(*this);
    }
}

void EffectSprite::start() {
    currentFrame = 0;
    animation = true;
}

void EffectSprite::stop() {
    animation = false;
}

}  // namespace tovinka::scenes::Common
