#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "common/SpriteCommon.h"
#include "data/AnimationData.h"
#include "data/IFGrassView.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace tovinka::data {
class AnimationDataMaster;
}

namespace tovinka::scenes::MainGame::Field {

// One grass tuft: grows once through its ten pictures, stands grown, vanishes when eaten.
class GrassObject : public common::SpriteCommon, public data::IFGrassView {
public:
    static constexpr double OFFSET_X = 21;
    static constexpr double OFFSET_Y = 30;
    static constexpr double BITMAP_X = -21;
    static constexpr double BITMAP_Y = -20;

    // Empty and still, with the shared growing animation.
    explicit GrassObject(const data::AnimationDataMaster& animations);

    // Keeps the tuft and stands at its point plus (21, 30).
    void initialize(const data::Grass& grass) override;
    // Plays the growing animation from its first entry, once.
    void grow() override;
    // Shows the last entry and stops.
    void grown() override;
    // Shows nothing and stops.
    void hide() override;
    void playLoop() override;
    void dispose() override;

    bool isPlaying() const { return animation; }
    uint32_t frame() const { return currentFrame; }
    const platform::Bitmap& shownBitmap() const { return *bitmap; }
    const platform::Sprite& holder() const { return *sprite; }

    // Called when the animation has run through; nothing sets it on the field.
    std::function<void()> endOfFrameCallback;

private:
    void draw(const data::AnimationData* entry);

    std::shared_ptr<platform::Bitmap> bitmap;
    std::shared_ptr<platform::Sprite> sprite;
    data::AnimationFrameListPtr bitmapDataSet;
    lib::PicturePtr shownPicture;
    bool animation = false;
    uint32_t currentFrame = 0;
    uint32_t maxFrame = 0;
    const data::Grass* grassData = nullptr;
    bool disposed = false;
};

}  // namespace tovinka::scenes::MainGame::Field
