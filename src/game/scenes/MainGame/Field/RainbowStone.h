#pragma once

#include <cstdint>
#include <memory>

#include "common/SpriteCommon.h"
#include "data/AnimationData.h"
#include "data/IFRainbowStoneView.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace tovinka::data {
class AnimationDataMaster;
}

namespace tovinka::scenes::MainGame::Field {

// One of the places where a rainbow stone can lie: hidden while empty, a still stone (or a small
// blinking icon when the camera is far out) while one lies here, and a rise-and-vanish when it is
// picked up. A transparent 100 x 100 square takes its taps; its children take none.
class RainbowStone : public common::SpriteCommon, public data::IFRainbowStoneView {
public:
    static constexpr double TAP_SIZE = 100;

    // The tap square and the hidden holder; not appearing, normal icon.
    RainbowStone(const data::AnimationDataMaster& animations, uint32_t areaNo = 0, uint32_t index = 0);

    // A stone lies here now; a vanish still running ends first.
    void appear() override;
    // The stone is gone; plays the vanish from entry 1.
    void disappear() override;
    // Back to the still stone (always with init).
    void changeNormalIcon(bool init = false);
    // The small blinking icon at that scale; only rescales when it is on already.
    void changeMinimumIcon(double scale = 1);
    void playLoop() override;
    void setPosition(double x, double y) override {
        setX(x);
        setY(y);
    }
    void dispose() override;

    uint32_t areaNo;
    uint32_t id;
    bool isAppearing = false;
    bool isMinimum = false;

    bool isVanishing() const { return showDisappearAnimation; }
    uint32_t entryIndex() const { return index; }
    const platform::Sprite& holder() const { return *sprite; }
    const platform::Bitmap& shownBitmap() const { return *bitmap; }

private:
    void drawEntry();
    void useList(const data::AnimationFrameListPtr& list);

    std::shared_ptr<platform::Sprite> tapArea;
    std::shared_ptr<platform::Sprite> sprite;
    std::shared_ptr<platform::Bitmap> bitmap;
    bool showDisappearAnimation = false;
    uint32_t index = 0;
    data::AnimationFrameListPtr bitmapDataSet;
    data::AnimationFrameListPtr normalList;
    data::AnimationFrameListPtr minimumList;
    lib::PicturePtr shownPicture;
    bool disposed = false;
};

}  // namespace tovinka::scenes::MainGame::Field
