/*
 * Looks up vehicle and sheep pictures in the bitmap master and shows them in a sprite, reusing one
 * bitmap at child index 0 from call to call.
 */
#include "scenes/MainGame/Field/VehiclePictures.h"

#include <memory>

#include "data/Master/SheepMaster.h"
#include "lib/BitmapDataMaster.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace tovinka::scenes::MainGame::Field {

VehiclePictures::VehiclePictures(lib::BitmapDataMaster& bitmaps, const data::Master::SheepMaster& sheep)
    : bitmaps(bitmaps), sheep(sheep) {}

lib::PicturePtr VehiclePictures::picture(const std::string& linkage) {
    return bitmaps.getBitmapData(linkage);
}

lib::PicturePtr VehiclePictures::sheepIcon(uint32_t sheepNo, const std::string& direction) {
    return bitmaps.getSheepIcon(sheep.variety(sheepNo), direction);
}

void VehiclePictures::show(platform::Sprite& node, const lib::PicturePtr& picture, Anchor anchor) {
    // Only child 0 is considered; if it is something else, a new bitmap is inserted beneath it.
    auto* bitmap = node.numChildren() > 0 ? dynamic_cast<platform::Bitmap*>(node.getChildAt(0).get()) : nullptr;
    if (!picture) {
        // Without a picture the bitmap is emptied but kept, ready for the next one.
        if (bitmap && bitmap->bitmapData()) bitmap->setBitmapData(nullptr);
        return;
    }
    if (!bitmap) {
        auto made = std::make_shared<platform::Bitmap>(nullptr, true);
        node.addChildAt(made, 0);
        bitmap = made.get();
    }
    const std::shared_ptr<platform::BitmapData>& data = picture->bitmapData();
    // The same frame again (a standing animation) leaves the bitmap untouched, so nothing redraws.
    if (bitmap->bitmapData() != data) bitmap->setBitmapData(data);
    // CENTRE puts the picture's middle on the node's origin: 40 x 30 goes to (-20, -15). SEAT
    // centres it in a box that starts at the origin, so a picture larger than the box gets
    // negative offsets. Other anchors keep the top left corner at the origin.
    double x = 0, y = 0;
    if (anchor == Anchor::CENTRE) {
        x = -data->width() / 2.0;
        y = -data->height() / 2.0;
    } else if (anchor == Anchor::SEAT) {
        x = (SEAT_BOX[0] - data->width()) / 2.0;
        y = (SEAT_BOX[1] - data->height()) / 2.0;
    }
    if (bitmap->x() != x) bitmap->setX(x);
    if (bitmap->y() != y) bitmap->setY(y);
}

}  // namespace tovinka::scenes::MainGame::Field
