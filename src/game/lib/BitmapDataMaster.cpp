/*
 * Loads the game's pictures by resource name, groups them into sheep and wool ball sets, and
 * builds text labels from glyph pictures. The constructor fills the sets, mostly through
 * getBitmapData, whose cache lets several sets share one picture. Labels depend on the metrics
 * that createGlyphs measures: convertStrToBitmapData places each character with them at once and
 * leaves the painting to a callback.
 */
#include "lib/BitmapDataMaster.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "data/Master/SheepMaster.h"
#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"

namespace tovinka::lib {

namespace {

// Each text is both the key in a colour's map and the end of the resource name: for a colour
// "red", "SHOW_1" names IMG_WOOL_BALL_RED_SHOW_1.
constexpr const char* kWoolBallKeys[] = {"SHOW_1",   "SHOW_2",   "SHOW_3",   "SHOW_4",   "HIDE_1",
                                         "HIDE_2",   "HIDE_3",   "HIDE_4",   "WALK_V_1", "WALK_V_2",
                                         "WALK_V_3", "WALK_V_4", "WALK_V_5", "WALK_V_6"};

// A glyph narrower than its overlap, or a letter shorter than a digit, gives no negative metric.
uint32_t atLeastZero(int value, const char* metric) {
    // The sign is tested before the cast because a negative int would wrap: -2 would turn into
    // 4294967294.
    if (value >= 0) return static_cast<uint32_t>(value);
    platform::Log::write(std::string("BitmapDataMaster: glyph metric ") + metric + " would be " +
                         std::to_string(value) + "; 0 is used");
    return 0;
}

std::string upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative char values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

BitmapDataMaster::BitmapDataMaster(const data::Master::SheepMaster& sheep) {
    createGlyphs();
    coinImage = std::make_shared<Picture>("IMG_COIN");
    rainbowStoneImage = std::make_shared<Picture>("IMG_RAINBOW_STONE");
    for (uint32_t imgNo = 0; imgNo <= data::Master::SheepMaster::MAX_SHEEP_NO; ++imgNo) {
        auto set = createSheepBitmapData(imgNo);
        // A number without a variety has its set dropped here, though its pictures stay in the
        // cache.
        if (auto variety = sheep.imgNoToVariety(imgNo)) sheepImages[*variety] = std::move(set);
    }
    for (const auto& color : data::Master::SheepMaster::baseColors) createWoolBallImages(color);
}

void BitmapDataMaster::createGlyphs() {
    // Glyphs are created directly and do not enter the cache, so getBitmapData with a glyph's name
    // would make a second picture.
    for (size_t i = 0; i < numImages.size(); ++i) {
        numImages[i] = std::make_shared<Picture>("IMG_NUM_" + std::to_string(i));
    }
    dotImage = std::make_shared<Picture>("IMG_NUM_DOT");
    for (size_t i = 0; i < alpImages.size(); ++i) {
        alpImages[i] = std::make_shared<Picture>(std::string("IMG_ALP_") + static_cast<char>('A' + i));
    }
    // The digit 0 and the letter A give the size for their whole group, so the other glyphs are
    // expected to match them.
    baseNumImgSize = {numImages[0]->width(), numImages[0]->height()};
    baseAlpImgSize = {alpImages[0]->width(), alpImages[0]->height()};
    // Digits overlap by 6 pixels and a dot takes 10 less than a digit's width: for digits 20 wide
    // the pen moves 14 after a digit and 10 after a dot. Letters keep their full width.
    numCharWidth = atLeastZero(baseNumImgSize.width - 6, "numCharWidth");
    dotCharWidth = atLeastZero(baseNumImgSize.width - 10, "dotCharWidth");
    alpCharWidth = static_cast<uint32_t>(baseAlpImgSize.width);
    numCharHeight = static_cast<uint32_t>(baseNumImgSize.height);
    // Half the height by which letters exceed digits: 30 against 24 gives 3.
    alphabetAdjustY = atLeastZero((baseAlpImgSize.height - baseNumImgSize.height) / 2, "alphabetAdjustY");
}

// The first request for a name creates the picture and later ones return the same object, so its
// users share it.
PicturePtr BitmapDataMaster::getBitmapData(const std::string& linkage) {
    auto found = loadedBitmapData.find(linkage);
    if (found != loadedBitmapData.end()) return found->second;
    auto picture = std::make_shared<Picture>(linkage);
    loadedBitmapData.emplace(linkage, picture);
    return picture;
}

std::shared_ptr<const SheepBitmapData> BitmapDataMaster::sheepImagesOf(const std::string& variety) const {
    auto found = sheepImages.find(variety);
    return found == sheepImages.end() ? nullptr : found->second;
}

const std::unordered_map<std::string, PicturePtr>& BitmapDataMaster::woolBallImagesOf(
    const std::string& color) const {
    // Unlike sheepImagesOf, which answers null, at() throws std::out_of_range for an unknown
    // colour.
    return woolBallImages.at(color);
}

// Builds the frame lists of one sheep number. Number 0 gets just the right-facing stay, walk and
// sleep lists; its other members stay as SheepBitmapData creates them.
std::shared_ptr<SheepBitmapData> BitmapDataMaster::createSheepBitmapData(uint32_t imgNo) {
    auto set = std::make_shared<SheepBitmapData>();
    const std::string prefix = "IMG_SHEEP_" + std::to_string(imgNo);
    // Fills a list from index 0 in the order given, so the list needs at least as many places as
    // there are suffixes. The order matters to readers that pick a frame by index.
    auto fill = [&](PictureList& list, std::initializer_list<const char*> suffixes) {
        size_t i = 0;
        for (const char* suffix : suffixes) list[i++] = getBitmapData(prefix + suffix);
    };
    // The first standing frame is also the first walking frame; both lists hold the same cached
    // picture.
    fill(*set->stayRight, {"_RIGHT_WALK_1", "_RIGHT_STAY"});
    fill(*set->walkRight, {"_RIGHT_WALK_1", "_RIGHT_WALK_2"});
    fill(*set->sleep, {"_RIGHT_SLEEP"});
    // The bonus sheep only ever walks, stands and sleeps facing sideways.
    if (imgNo == 0) return set;
    fill(*set->stayUp, {"_UP_WALK_1", "_UP_STAY"});
    fill(*set->stayDown, {"_DOWN_WALK_1", "_DOWN_STAY"});
    fill(*set->walkUp, {"_UP_WALK_1", "_UP_WALK_2"});
    fill(*set->walkDown, {"_DOWN_WALK_1", "_DOWN_WALK_2"});
    fill(*set->stayUpSheared, {"_SHEARED_UP_STAY_1", "_SHEARED_UP_STAY_2"});
    fill(*set->stayDownSheared, {"_SHEARED_DOWN_STAY_1", "_SHEARED_DOWN_STAY_2"});
    fill(*set->stayRightSheared, {"_SHEARED_RIGHT_STAY", "_SHEARED_RIGHT_WALK_1"});
    fill(*set->walkUpSheared, {"_SHEARED_UP_WALK_1", "_SHEARED_UP_WALK_2"});
    fill(*set->walkDownSheared, {"_SHEARED_DOWN_WALK_1", "_SHEARED_DOWN_WALK_2"});
    fill(*set->walkRightSheared, {"_SHEARED_RIGHT_WALK_1", "_SHEARED_RIGHT_WALK_2"});
    fill(*set->eatUp, {"_SHEARED_UP_STAY_1", "_SHEARED_UP_EAT"});
    fill(*set->eatDown, {"_SHEARED_DOWN_STAY_1", "_SHEARED_DOWN_EAT"});
    fill(*set->eatRight, {"_SHEARED_RIGHT_STAY", "_SHEARED_RIGHT_EAT"});
    set->sheepWool = getBitmapData(prefix + "_WOOL");
    return set;
}

void BitmapDataMaster::createWoolBallImages(const std::string& color) {
    // The map key keeps the colour's own spelling; only the resource name is in upper case, so
    // lookups must use the spelling in baseColors.
    auto& images = woolBallImages[color];
    const std::string prefix = "IMG_WOOL_BALL_" + upper(color) + "_";
    for (const char* key : kWoolBallKeys) images[key] = getBitmapData(prefix + key);
    // BASE is a second key for the SHOW_4 picture, so it can be set only after the loop has filled
    // that entry.
    images["BASE"] = images["SHOW_4"];
}

PicturePtr BitmapDataMaster::getSheepIcon(const std::string& variety, const std::string& direction) const {
    auto found = sheepImages.find(variety);
    if (found == sheepImages.end()) {
        platform::Log::write("BitmapDataMaster.getSheepIcon: no frame set for variety \"" + variety + "\"");
        return nullptr;
    }
    const SheepBitmapData& set = *found->second;
    // Index 1 of a stay list is the standing picture, index 0 a walking step. Left and right share
    // one picture, and any other direction gives null without a log line.
    if (direction == "up") return (*set.stayUp)[1];
    if (direction == "down") return (*set.stayDown)[1];
    if (direction == "right" || direction == "left") return (*set.stayRight)[1];
    return nullptr;
}

// Lower-case letters, spaces and signs such as '-' have no glyph and give 0, which callers treat
// as unknown.
uint32_t BitmapDataMaster::charType(char c) {
    if (c >= '0' && c <= '9') return CHAR_TYPE_NUM;
    if (c >= 'A' && c <= 'Z') return CHAR_TYPE_ALP;
    if (c == '.') return CHAR_TYPE_DOT;
    return 0;
}

PicturePtr BitmapDataMaster::charToBitmap(char c) const {
    switch (charType(c)) {
        case CHAR_TYPE_NUM:
            return numImages[static_cast<size_t>(c - '0')];
        case CHAR_TYPE_ALP:
            // The subtraction gives the index, 'C' being 2; charType has already limited c to 'A'
            // through 'Z', so the array must hold 26 pictures.
            return alpImages[static_cast<size_t>(c - 'A')];
        case CHAR_TYPE_DOT:
            return dotImage;
        default:
            return nullptr;
    }
}

// The distance from a glyph of this type to the next character; an unknown type takes no room.
uint32_t BitmapDataMaster::advance(uint32_t type) const {
    switch (type) {
        case CHAR_TYPE_NUM:
            return numCharWidth;
        case CHAR_TYPE_ALP:
            return alpCharWidth;
        case CHAR_TYPE_DOT:
            return dotCharWidth;
        default:
            return 0;
    }
}

std::shared_ptr<platform::BitmapData> BitmapDataMaster::convertStrToBitmapData(const std::string& str) const {
    // The canvas counts a digit cell for every character but the last, which it takes for a letter.
    const long n = static_cast<long>(str.size());
    // With steps of 14 for a digit and 22 for a letter, "1.5K" gives 14 * 3 + 22 + 2 = 66. The
    // signed n matters for an empty text, where n - 1 has to be -1 and not wrap.
    const long width = static_cast<long>(numCharWidth) * (n - 1) + alpCharWidth + 2;
    const long height = static_cast<long>(numCharHeight) + alphabetAdjustY;
    // The glyphs are placed now and painted when the label is first drawn: a sale in a run that draws
    // nothing costs no pixels.
    struct Placed {
        PicturePtr glyph;
        long x;
    };
    std::vector<Placed> glyphs;
    glyphs.reserve(str.size());
    long penX = 0;
    uint32_t previous = 0;
    bool unknown = false;
    for (char c : str) {
        // The pen moves by the width of the character before, so the first stays at 0. With steps
        // of 14, 10 and 22 for digit, dot and letter, "1.5K" puts '1' at 0, '.' at 14, '5' at 24
        // and 'K' at 41, the last with the gap below. An unknown character adds nothing: in "1-2"
        // the '2' stands at 14.
        if (previous != 0) penX += advance(previous);
        const uint32_t type = charType(c);
        // The gap of 3 is for a letter directly after a digit; after a dot or another letter there
        // is none.
        if (type == CHAR_TYPE_ALP && previous == CHAR_TYPE_NUM) penX += 3;
        if (PicturePtr glyph = charToBitmap(c)) {
            glyphs.push_back({std::move(glyph), penX});
        } else {
            unknown = true;
        }
        previous = type;
    }
    // One line is logged however many characters are unknown, and the known ones are still drawn.
    if (unknown) platform::Log::write("なんかおかしい。");
    // The callback owns the moved glyph list, whose shared pointers keep the pictures alive until
    // the painting, even if this object is gone by then.
    return platform::BitmapData::painted(
        static_cast<int>(std::max(width, 1L)), static_cast<int>(std::max(height, 1L)),
        [glyphs = std::move(glyphs)](platform::BitmapData& canvas) {
            cairo_t* cr = cairo_create(canvas.surface());
            for (const Placed& placed : glyphs) {
                // Painting in text order lets a later digit cover the overlapping edge of the one
                // before it.
                cairo_set_source_surface(cr, placed.glyph->bitmapData()->surface(), static_cast<double>(placed.x), 0);
                cairo_paint(cr);
            }
            cairo_destroy(cr);
        });
}

}  // namespace tovinka::lib
