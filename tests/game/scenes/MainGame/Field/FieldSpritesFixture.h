#pragma once

#include <memory>

#include "data/AnimationDataMaster.h"
#include "game/lib/SpritesFixture.h"
#include "lib/BitmapDataMaster.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"

namespace tovinka::testing {

// The shipped art and sheep master with the bitmap cache and the animation tables built on them, as the
// field's sprites use them.
class FieldSpritesFixture : public SpritesFixture {
protected:
    void SetUp() override {
        SpritesFixture::SetUp();
        bitmaps = std::make_unique<lib::BitmapDataMaster>(*sheep);
        animations = std::make_unique<data::AnimationDataMaster>(*bitmaps, *sheep);
        masters = std::make_unique<scenes::MainGame::Field::FieldSpriteMasters>(
            scenes::MainGame::Field::FieldSpriteMasters{*bitmaps, *animations, *sheep});
        platform::Log::clearHistory();
    }

    // The pixels a picture shows, for comparing with what a bitmap holds.
    static const std::shared_ptr<platform::BitmapData>& pixels(const lib::PicturePtr& picture) {
        static const std::shared_ptr<platform::BitmapData> none;
        return picture ? picture->bitmapData() : none;
    }
    // The first child of a holder as a bitmap.
    static const platform::Bitmap& bitmapIn(const platform::DisplayObjectContainer& holder) {
        return static_cast<const platform::Bitmap&>(*holder.getChildAt(0));
    }

    std::unique_ptr<lib::BitmapDataMaster> bitmaps;
    std::unique_ptr<data::AnimationDataMaster> animations;
    std::unique_ptr<scenes::MainGame::Field::FieldSpriteMasters> masters;
};

}  // namespace tovinka::testing
