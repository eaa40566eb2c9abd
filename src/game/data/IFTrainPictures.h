#pragma once

#include <cstdint>
#include <string>

#include "lib/Picture.h"

namespace tovinka::data {

// Where the train cars take their pictures from while views are attached: the car bodies by name and
// the seat icon of a seated sheep kind for the car's direction.
class IFTrainPictures {
public:
    virtual ~IFTrainPictures() = default;
    // The cached picture of the name; null when the art lacks it.
    virtual lib::PicturePtr picture(const std::string& linkage) = 0;
    // The icon of the kind's variety facing that way; null when the art lacks it.
    virtual lib::PicturePtr sheepIcon(uint32_t sheepNo, const std::string& direction) = 0;
};

}  // namespace tovinka::data
