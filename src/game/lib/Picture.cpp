/*
 * Looks its bitmap up by name on first use and keeps it, so width and height also trigger that
 * lookup.
 */
#include "lib/Picture.h"

#include <utility>

#include "platform/art/ArtLibrary.h"
#include "platform/display/BitmapData.h"

namespace tovinka::lib {

Picture::Picture(std::string linkage) : linkage_(std::move(linkage)) {}

const std::shared_ptr<platform::BitmapData>& Picture::bitmapData() const {
    if (!data_) {
        data_ = platform::ArtLibrary::instance().getBitmapData(linkage_);
        if (!data_) data_ = std::make_shared<platform::BitmapData>(1, 1, true, 0);
    }
    return data_;
}

bool Picture::isDrawn() const {
    return data_ && data_->hasPixels();
}

int Picture::width() const {
    return bitmapData()->width();
}

int Picture::height() const {
    return bitmapData()->height();
}

}  // namespace tovinka::lib
