#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "lib/Picture.h"
#include "lib/SheepBitmapData.h"

namespace tovinka::lib {

// Where the field's animations take their pictures from: named pictures, the sheep frame sets by
// variety and the yarn-ball pictures by base colour (the bitmap cache is the one in play).
class IFPictureSource {
public:
    virtual ~IFPictureSource() = default;
    // The cached picture of the linkage name; the same object on every call.
    virtual PicturePtr getBitmapData(const std::string& linkage) = 0;
    // The frame set of the variety's sheep pictures; null when the variety has none.
    virtual std::shared_ptr<const SheepBitmapData> sheepImagesOf(const std::string& variety) const = 0;
    // The yarn-ball pictures of a base colour by frame key; throws std::out_of_range for another colour.
    virtual const std::unordered_map<std::string, PicturePtr>& woolBallImagesOf(
        const std::string& color) const = 0;
};

}  // namespace tovinka::lib
