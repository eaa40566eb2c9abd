#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace tovinka::platform {

// A leaf that shows a BitmapData at its origin; its whole rectangle takes input.
class Bitmap : public DisplayObject {
public:
    // A bitmap of the data (may be null: draws nothing).
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    // The shown image.
    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    // Replaces the shown image.
    void setBitmapData(std::shared_ptr<BitmapData> data);
    // Whether scaled drawing filters smoothly.
    bool smoothing() const { return smoothing_; }
    // Sets smooth filtering.
    void setSmoothing(bool on);
    bool hitTestOwnContent(Point local, bool shapeFlag) const override;
    Rect ownContentBounds() const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

}  // namespace tovinka::platform
