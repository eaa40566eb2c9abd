/*
 * Advances a play-head through a picture list and keeps the bitmap in step with it lazily.
 * playLoop counts frames and only notes the index to show; settleChildren later passes that index
 * to show, so several frames between two draws cost one bitmap change. setBitmapDataSet skips the
 * delay and shows its picture at once.
 */
#include "scenes/Common/AnimationSprite.h"

#include <utility>

#include "platform/core/Log.h"

namespace tovinka::scenes::Common {

AnimationSprite::AnimationSprite(bool animation, uint32_t interval, bool loop)
    : animation(animation), loop(loop), changeInterval(interval) {
    bitmap = std::make_shared<platform::Bitmap>(nullptr, true);
    sprite = std::make_shared<platform::Sprite>();
    sprite->addChild(bitmap);
    addChild(sprite);
}

void AnimationSprite::dispose() {
    endOfFrameCallback = nullptr;
    common::SpriteCommon::dispose();
    sprite.reset();
    bitmap.reset();
    shownPicture.reset();
}

void AnimationSprite::playLoop(bool updateBitmap) {
    if (!animation) return;
    // With an interval of 4, the first three calls return here and the fourth changes the picture.
    if (++currentFrame < changeInterval) return;
    currentFrame = 0;
    if (++bitmapDataIndex >= bitmapDataSetLength) {
        // Cleared before the callback, so a callback that calls play() keeps the sprite running.
        if (!loop) animation = false;
        if (endOfFrameCallback) endOfFrameCallback(*this);
        bitmapDataIndex = 0;
    }
    if (updateBitmap) {
        unshown = true;
        unshownIndex = bitmapDataIndex;
        leaveChildrenUnsettled();
    }
}

void AnimationSprite::setBitmapDataSet(std::shared_ptr<const lib::PictureList> list, double scaleX,
                                       double scaleY) {
    bitmapDataSet = std::move(list);
    bitmapDataSetLength = bitmapDataSet ? static_cast<uint32_t>(bitmapDataSet->size()) : 0;
    bitmapDataIndex = 0;
    currentFrame = 0;
    const lib::Picture* first = bitmapDataSetLength > 0 ? (*bitmapDataSet)[0].get() : nullptr;
    if (!first) {
        platform::Log::write("AnimationSprite.setBitmapDataSet: the list has no first picture to centre by");
    }
    if (bitmap) {
        // A first picture of 100 by 60 puts the bitmap at -50, -30; later pictures keep that
        // offset whatever their size.
        bitmap->setX(first ? -first->width() / 2.0 : 0);
        bitmap->setY(first ? -first->height() / 2.0 : 0);
    }
    if (this->scaleX() != scaleX) setScaleX(scaleX);
    if (this->scaleY() != scaleY) setScaleY(scaleY);
    updateBitmapData();
}

void AnimationSprite::updateBitmapData() {
    // Drops the index a past frame left waiting, which would otherwise replace this picture at the
    // next settling.
    unshown = false;
    show(bitmapDataIndex);
}

void AnimationSprite::settleChildren() {
    if (!unshown) return;
    unshown = false;
    // Uses the index saved by the frame, not the play-head, which resetPlayHeader may have moved
    // since without asking for a redraw.
    show(unshownIndex);
}

void AnimationSprite::show(uint32_t index) {
    if (!bitmapDataSet || !bitmap || index >= bitmapDataSetLength) return;
    const lib::PicturePtr& picture = (*bitmapDataSet)[index];
    if (picture == shownPicture) return;
    shownPicture = picture;
    bitmap->setBitmapData(picture ? picture->bitmapData() : nullptr);
}

void AnimationSprite::play(bool toHead) {
    if (toHead) resetPlayHeader();
    animation = true;
}

void AnimationSprite::stop() {
    animation = false;
}

void AnimationSprite::resetPlayHeader() {
    currentFrame = 0;
    bitmapDataIndex = 0;
}

}  // namespace tovinka::scenes::Common
