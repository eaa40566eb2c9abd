/*
 * Shows shared image data as a display leaf; changing the data or the smoothing calls touch().
 */
#include "platform/display/Bitmap.h"

namespace tovinka::platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : DisplayObject(Kind::Bitmap), data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    data_ = std::move(data);
    touch();
}

void Bitmap::setSmoothing(bool on) {
    smoothing_ = on;
    touch();
}

// The shape flag is ignored, so transparent pixels are hit too; without data nothing is hit.
bool Bitmap::hitTestOwnContent(Point local, bool) const {
    return data_ && data_->rect().contains(local.x, local.y);
}

Rect Bitmap::ownContentBounds() const {
    return data_ ? data_->rect() : Rect{};
}

}  // namespace tovinka::platform
