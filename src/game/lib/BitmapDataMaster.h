#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "lib/IFPictureSource.h"
#include "lib/Picture.h"
#include "lib/SheepBitmapData.h"

namespace tovinka::platform {
class BitmapData;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::lib {

// The one holder of the field's pictures: a cache from linkage name to one shared picture, the frame
// sets of every sheep picture number keyed by variety, the yarn-ball pictures of every base colour, the
// coin and rainbow-stone pictures, and the bitmap font of the money text. Pictures are named here at
// construction and drawn by the art library only when first shown.
class BitmapDataMaster : public IFPictureSource {
public:
    static constexpr uint32_t CHAR_TYPE_NUM = 1;
    static constexpr uint32_t CHAR_TYPE_ALP = 2;
    static constexpr uint32_t CHAR_TYPE_DOT = 3;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // Builds the glyphs, the coin and stone pictures, the sheep sets of picture numbers 0 to 130 and the
    // yarn-ball sets of the twelve base colours, from the sheep master's picture numbers and varieties.
    explicit BitmapDataMaster(const data::Master::SheepMaster& sheep);

    // The cached picture of the linkage name; the same object on every call.
    PicturePtr getBitmapData(const std::string& linkage) override;
    std::shared_ptr<const SheepBitmapData> sheepImagesOf(const std::string& variety) const override;
    const std::unordered_map<std::string, PicturePtr>& woolBallImagesOf(
        const std::string& color) const override;
    // The standing picture of a variety for a seat icon: "up", "down", "right" and "left" (the right-facing
    // one, mirrored by the caller); none for another direction, or (with a log line) an unknown variety.
    PicturePtr getSheepIcon(const std::string& variety, const std::string& direction) const;
    // A new picture of the money text in the bitmap font, on a transparent background.
    std::shared_ptr<platform::BitmapData> convertStrToBitmapData(const std::string& str) const;
    // The glyph of a character: digits, "." and "A" to "Z"; none for any other.
    PicturePtr charToBitmap(char c) const;
    // The class of a character: CHAR_TYPE_NUM, CHAR_TYPE_ALP, CHAR_TYPE_DOT, or 0 for any other.
    static uint32_t charType(char c);
    // The frame set of one picture number, named through the cache; number 0 fills its three lists only.
    std::shared_ptr<SheepBitmapData> createSheepBitmapData(uint32_t imgNo);

    std::unordered_map<std::string, PicturePtr> loadedBitmapData;
    std::unordered_map<std::string, std::shared_ptr<const SheepBitmapData>> sheepImages;
    std::unordered_map<std::string, std::unordered_map<std::string, PicturePtr>> woolBallImages;
    PicturePtr coinImage;
    PicturePtr rainbowStoneImage;

    std::array<PicturePtr, 10> numImages;
    PicturePtr dotImage;
    std::array<PicturePtr, 26> alpImages;
    Size baseNumImgSize;
    Size baseAlpImgSize;
    uint32_t numCharWidth = 0;
    uint32_t dotCharWidth = 0;
    uint32_t alpCharWidth = 0;
    uint32_t numCharHeight = 0;
    uint32_t alphabetAdjustY = 0;

private:
    void createGlyphs();
    void createWoolBallImages(const std::string& color);
    uint32_t advance(uint32_t type) const;
};

}  // namespace tovinka::lib
