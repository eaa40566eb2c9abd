#pragma once

#include <cstdint>
#include <string>

#include "data/IFTrainPictures.h"

namespace tovinka::lib {
class BitmapDataMaster;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::MainGame::Field {

// The field view's drawing of the vehicles that are display objects: their pictures from the bitmap
// cache, seat icons by the seated kind's variety, and one smoothed bitmap per vehicle node that shows
// the node's picture. Pictures are the cache's shared objects, so a variety's icon for a heading is made
// once however often seats are redrawn.
class VehiclePictures : public data::IFTrainPictures {
public:
    VehiclePictures(lib::BitmapDataMaster& bitmaps, const data::Master::SheepMaster& sheep);

    lib::PicturePtr picture(const std::string& linkage) override;
    lib::PicturePtr sheepIcon(uint32_t sheepNo, const std::string& direction) override;
    // The node's first child is its bitmap, made on the first picture and kept while the node shows
    // pictures; a null picture empties it.
    void show(platform::Sprite& node, const lib::PicturePtr& picture, Anchor anchor = Anchor::TOP_LEFT) override;

private:
    lib::BitmapDataMaster& bitmaps;
    const data::Master::SheepMaster& sheep;
};

}  // namespace tovinka::scenes::MainGame::Field
