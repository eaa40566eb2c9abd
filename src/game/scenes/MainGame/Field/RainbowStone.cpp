/*
 * Shows one stone place with a bitmap for the picture and an invisible square for taps, both
 * hidden until appear(). disappear() only starts the vanish; repeated playLoop() calls run it to
 * the end and hide the sprite. The normal and the small look have a list each, but the vanish and
 * the small look's loop share one index, so each start sets it.
 */
#include "scenes/MainGame/Field/RainbowStone.h"

#include <string>

#include "data/AnimationDataMaster.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::MainGame::Field {

// The parameter index is the place number and goes to id; the member index is the position in the
// entry list.
RainbowStone::RainbowStone(const data::AnimationDataMaster& animations, uint32_t areaNo, uint32_t index)
    : areaNo(areaNo),
      id(index),
      normalList(animations.rainbowStoneDisappear()),
      minimumList(animations.rainbowStoneMinimum()) {
    setName("rainbowStone_" + std::to_string(areaNo) + "_" + std::to_string(index));
    tapArea = std::make_shared<platform::Sprite>();
    tapArea->graphics().beginFill(0x000000, 0);
    tapArea->graphics().drawRect(-TAP_SIZE / 2, -TAP_SIZE / 2, TAP_SIZE, TAP_SIZE);
    addChild(tapArea);
    bitmap = std::make_shared<platform::Bitmap>(nullptr, true);
    sprite = std::make_shared<platform::Sprite>();
    sprite->addChild(bitmap);
    addChild(sprite);
    setMouseChildren(false);
    sprite->setVisible(false);
    // An empty place takes no taps, so it never stands in front of a sheep.
    tapArea->setVisible(false);
    // init gets past the early return for a stone not in small mode, so the first list is set.
    changeNormalIcon(true);
}

void RainbowStone::appear() {
    if (disposed) return;
    // A vanish still running would hide the new stone when it ends.
    if (showDisappearAnimation) {
        showDisappearAnimation = false;
        // drawEntry() below draws at index, so a value left from the vanish would put a mid-vanish
        // picture on the new stone.
        index = 0;
    }
    sprite->setVisible(true);
    tapArea->setVisible(true);
    isAppearing = true;
    drawEntry();
    index = 0;
    platform::Log::write("RainbowStone.appear: area " + std::to_string(areaNo) + ", place " + std::to_string(id));
}

void RainbowStone::disappear() {
    if (disposed) return;
    platform::Log::write("RainbowStone.disappear: area " + std::to_string(areaNo) + ", place " +
                         std::to_string(id));
    isAppearing = false;
    tapArea->setVisible(false);
    showDisappearAnimation = true;
    index = 1;
}

void RainbowStone::changeNormalIcon(bool init) {
    if (disposed || (!isMinimum && !init)) return;
    isMinimum = false;
    useList(normalList);
    setScaleX(1);
    setScaleY(1);
}

void RainbowStone::changeMinimumIcon(double scale) {
    if (disposed) return;
    if (!isMinimum) {
        isMinimum = true;
        useList(minimumList);
    }
    if (scaleX() != scale) setScaleX(scale);
    if (scaleY() != scale) setScaleY(scale);
}

void RainbowStone::useList(const data::AnimationFrameListPtr& list) {
    bitmapDataSet = list;
    // An index from one list may lie past the end of the other, so a change starts at entry 0; a
    // vanish under way goes on from there.
    index = 0;
    drawEntry();
}

void RainbowStone::playLoop() {
    if (disposed || !bitmapDataSet || bitmapDataSet->empty()) return;
    if (showDisappearAnimation) {
        drawEntry();
        // disappear() starts at 1, so with 5 entries the calls draw 1 to 4, and the fourth also
        // hides the sprite.
        if (++index < bitmapDataSet->size()) return;
        index = 0;
        showDisappearAnimation = false;
        isAppearing = false;
        sprite->setVisible(false);
        return;
    }
    // At normal size a stone at rest keeps its picture; only the small look loops.
    if (!isMinimum) return;
    drawEntry();
    if (++index >= bitmapDataSet->size()) index = 0;
}

void RainbowStone::drawEntry() {
    if (!bitmapDataSet || index >= bitmapDataSet->size()) return;
    const data::AnimationData& entry = (*bitmapDataSet)[index];
    if (entry.bitmapData != shownPicture) {
        shownPicture = entry.bitmapData;
        bitmap->setBitmapData(shownPicture ? shownPicture->bitmapData() : nullptr);
    }
    bitmap->setX(entry.x);
    bitmap->setY(entry.y);
}

void RainbowStone::dispose() {
    if (disposed) return;
    disposed = true;
    bitmapDataSet.reset();
    normalList.reset();
    minimumList.reset();
    shownPicture.reset();
    common::SpriteCommon::dispose();
}

}  // namespace tovinka::scenes::MainGame::Field
