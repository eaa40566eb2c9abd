/*
 * Shows a tuft as one bitmap in an inner sprite, stepping through the shared entry list by one per
 * playLoop() call. grow(), grown() and hide() set the state, and draw() applies an entry's picture
 * and transform. The animation flag is set only when the list has entries, so playLoop() can index
 * it unchecked.
 */
#include "scenes/MainGame/Field/GrassObject.h"

#include "data/AnimationDataMaster.h"
#include "data/Grass.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::MainGame::Field {

GrassObject::GrassObject(const data::AnimationDataMaster& animations) : bitmapDataSet(animations.grass()) {
    maxFrame = bitmapDataSet ? static_cast<uint32_t>(bitmapDataSet->size()) : 0;
    if (maxFrame == 0) platform::Log::write("GrassObject: the growing animation is empty");
    bitmap = std::make_shared<platform::Bitmap>(nullptr, true);
    // With the inner sprite at (0, 0) and scale 1, the picture's corner lands at grass.x + 21 - 21
    // and grass.y + 30 - 20, so 10 below the tuft's point.
    bitmap->setX(BITMAP_X);
    bitmap->setY(BITMAP_Y);
    sprite = std::make_shared<platform::Sprite>();
    sprite->addChild(bitmap);
    addChild(sprite);
}

void GrassObject::initialize(const data::Grass& grass) {
    if (disposed) return;
    grassData = &grass;
    setX(grass.x + OFFSET_X);
    setY(grass.y + OFFSET_Y);
}

void GrassObject::grow() {
    if (disposed) return;
    // Nothing is drawn here; the first entry comes with the next playLoop().
    currentFrame = 0;
    animation = maxFrame > 0;
}

void GrassObject::grown() {
    if (disposed) return;
    animation = false;
    currentFrame = 0;
    if (maxFrame > 0) draw(&(*bitmapDataSet)[maxFrame - 1]);
}

void GrassObject::hide() {
    if (disposed) return;
    animation = false;
    currentFrame = 0;
    draw(nullptr);
}

void GrassObject::playLoop() {
    if (disposed || !animation) return;
    draw(&(*bitmapDataSet)[currentFrame]);
    // With ten entries the tenth call draws entry 9 and ends the run.
    if (++currentFrame < maxFrame) return;
    // The state is reset before the callback, so a grow() called from it holds.
    currentFrame = 0;
    animation = false;
    if (endOfFrameCallback) endOfFrameCallback();
}

void GrassObject::draw(const data::AnimationData* entry) {
    const lib::PicturePtr picture = entry ? entry->bitmapData : nullptr;
    if (picture != shownPicture) {
        shownPicture = picture;
        bitmap->setBitmapData(picture ? picture->bitmapData() : nullptr);
    }
    if (!entry) return;
    sprite->setX(entry->x);
    sprite->setY(entry->y);
    sprite->setScaleX(entry->scaleX);
    sprite->setScaleY(entry->scaleY);
    sprite->setRotation(entry->rotation);
    sprite->setAlpha(entry->alpha);
}

void GrassObject::dispose() {
    if (disposed) return;
    disposed = true;
    animation = false;
    endOfFrameCallback = nullptr;
    grassData = nullptr;
    shownPicture.reset();
    common::SpriteCommon::dispose();
    bitmapDataSet.reset();
}

}  // namespace tovinka::scenes::MainGame::Field
