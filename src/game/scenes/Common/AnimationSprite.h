#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "common/SpriteCommon.h"
#include "lib/Picture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace tovinka::scenes::Common {

// Shows one picture of a picture list at a time, changing it every few playLoop calls, looping or
// stopping at the end. The pictures are centred on the origin by the size of the list's first picture.
class AnimationSprite : public common::SpriteCommon {
public:
    explicit AnimationSprite(bool animation = true, uint32_t interval = 4, bool loop = true);

    // Drops the callback, then the container and the bitmap; the picture list is left alone.
    void dispose() override;
    // One display frame; with updateBitmap false the play-head moves but the shown picture stays. The
    // picture a frame shows is put in the bitmap when the sprite's children are next read (drawn,
    // measured or inspected), so a run that draws nothing changes no bitmap.
    void playLoop(bool updateBitmap = true);
    // Shows a new list from its first picture, with the given scale of the whole sprite.
    void setBitmapDataSet(std::shared_ptr<const lib::PictureList> list, double scaleX = 1, double scaleY = 1);
    // Frames per picture from now on; the counters are kept.
    void setBitmapDataChangeInterval(uint32_t interval) { changeInterval = interval; }
    // Plays on; with toHead the play-head goes back to the start first. Nothing is redrawn.
    void play(bool toHead = false);
    // Stops; the current picture stays.
    void stop();
    // Puts the play-head back to the first picture without redrawing.
    void resetPlayHeader();

    // Called each time the list has run through, before the play-head wraps.
    std::function<void(AnimationSprite&)> endOfFrameCallback;

protected:
    // Shows the current picture unless the bitmap already shows that picture object.
    void updateBitmapData();

    std::shared_ptr<platform::Sprite> sprite;

private:
    void settleChildren() override;
    void show(uint32_t index);

    std::shared_ptr<platform::Bitmap> bitmap;
    std::shared_ptr<const lib::PictureList> bitmapDataSet;
    lib::PicturePtr shownPicture;

public:
    // What every frame of hundreds of sprites reads comes last, on the cache line where a subclass's own
    // frame fields begin.
    bool animation;
    bool loop;

private:
    // The picture the last drawing frame showed, until the bitmap takes it.
    bool unshown = false;
    uint32_t bitmapDataSetLength = 0;
    uint32_t bitmapDataIndex = 0;
    uint32_t changeInterval;
    uint32_t currentFrame = 0;
    uint32_t unshownIndex = 0;
};

}  // namespace tovinka::scenes::Common
