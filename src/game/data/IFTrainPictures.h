#pragma once

#include <cstdint>
#include <string>

#include "lib/Picture.h"

namespace tovinka::platform {
class Sprite;
}

namespace tovinka::data {

// Where the vehicles that are display objects (train cars, boats, the electric wool train) take their
// pictures from while views are attached: pictures by name, the seat icon of a seated sheep kind for a
// heading, and the drawing of a picture on one of the vehicle's own nodes. Only the views draw; the
// vehicles run the same without a source.
class IFTrainPictures {
public:
    virtual ~IFTrainPictures() = default;
    // The cached picture of the name; null when the art lacks it.
    virtual lib::PicturePtr picture(const std::string& linkage) = 0;
    // The icon of the kind's variety facing that way; null when the art lacks it.
    virtual lib::PicturePtr sheepIcon(uint32_t sheepNo, const std::string& direction) = 0;
    // Where a picture stands on its node.
    enum class Anchor {
        TOP_LEFT,  // its top-left corner on the node's origin
        CENTRE,    // its middle on the node's origin
        // A seat icon: the seat points of the vehicles' tables start a seat's box of SEAT_BOX pixels,
        // and the icon stands in the middle of that box whatever its own size.
        SEAT,
    };
    // The seat box the vehicles' seat points are laid out for (width, height).
    static constexpr double SEAT_BOX[2] = {94, 82};
    // Shows the picture on the node (null: nothing there) at the anchor. The node's own children are the
    // drawing's; the vehicle empties them when its source goes.
    virtual void show(platform::Sprite& node, const lib::PicturePtr& picture, Anchor anchor = Anchor::TOP_LEFT) = 0;
};

}  // namespace tovinka::data
