#pragma once

#include <cstdint>

namespace tovinka::data::Master {
class SheepMaster;
}
namespace tovinka::platform {
class MovieClip;
class TextField;
}  // namespace tovinka::platform

namespace tovinka::scenes::CaptureAreaSelect {

// What the area icon and the unlock popup draw alike: the land picture of an area with its featured
// sheep, and a price in the money style.
class AreaLook {
public:
    static constexpr double PRICE_LETTER_SPACING = 1.5;
    static constexpr int32_t PRICE_DECIMAL_SIZE = -5;

    // The land kind's frame, the area's background frame and each featured kind's variety frame.
    static void showLand(platform::MovieClip& landIcon, uint32_t areaNo, uint32_t baseType, uint32_t sheepNo1,
                         uint32_t sheepNo2, const data::Master::SheepMaster* sheep);
    // The price as money text; "-" for a price that is no number.
    static void showPrice(platform::TextField* field, double price);
};

}  // namespace tovinka::scenes::CaptureAreaSelect
