/*
 * Checks the sprite catalogue and the pictures drawn from it. The first test walks from the JSON
 * rules to the sample names, then from each name to its picture, and ends by writing a sheet of
 * the samples as a PNG. The second compares pairs of pictures through their alpha and two sheep
 * through one colour pixel. Both fetch pictures by name from the single ArtLibrary instance.
 */
#include <nlohmann/json.hpp>

#include <regex>

#include "SpritesFixture.h"
#include "platform/art/painters/ContactSheet.h"
#include "platform/display/BitmapData.h"

namespace tovinka::testing {
namespace {

using platform::painters::ContactSheet;

// Sum of the alpha of every pixel, and how far two pictures of one size differ.
double ink(const platform::BitmapData& data) {
    double sum = 0;
    for (int y = 0; y < data.height(); ++y) {
        for (int x = 0; x < data.width(); ++x) sum += data.getPixel32(x, y) >> 24;
    }
    return sum;
}

double difference(const platform::BitmapData& a, const platform::BitmapData& b) {
    // Walks the size of a, so b must be at least as large. The casts to int keep a negative step
    // from wrapping round as unsigned.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(a.getPixel32(x, y) >> 24) - int(b.getPixel32(x, y) >> 24));
    }
    return sum;
}

TEST_F(SpritesFixture, TheContactSheetSamplesEveryRuleAndEveryPictureHasInk) {
    const auto catalogue = nlohmann::json::parse(readAsset("art/sprites.json"));
    const auto samples = ContactSheet::sampleNames();
    for (const auto& pattern : catalogue["patterns"]) {
        // regex_match has to cover the whole sample name, so a pattern that fits only part of a
        // name does not count as sampled.
        const std::regex match(pattern["match"].get<std::string>());
        EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [&](const auto& n) {
            return std::regex_match(n, match);
        })) << pattern["match"];
    }
    for (const auto& [name, symbol] : catalogue["symbols"].items()) {
        EXPECT_NE(std::find(samples.begin(), samples.end(), name), samples.end()) << name;
    }
    for (const auto& name : samples) {
        auto picture = platform::ArtLibrary::instance().getBitmapData(name);
        ASSERT_NE(picture, nullptr) << name;
        // More than 2550 of summed alpha, for instance eleven fully opaque pixels.
        EXPECT_GT(ink(*picture), 255 * 10) << name;
    }
    EXPECT_EQ(logLinesContaining("[ArtLibrary]"), 0u);

    auto sheet = ContactSheet::compose(samples);
    EXPECT_TRUE(sheet->writePng(std::string(TOVINKA_BINARY_DIR) + "/sprites_contact_sheet.png"));
}

TEST_F(SpritesFixture, PosesAndKindsLookDifferent) {
    auto& art = platform::ArtLibrary::instance();
    auto picture = [&](const std::string& name) { return art.getBitmapData(name); };
    struct Pair {
        const char* a;
        const char* b;
    };
    for (const Pair& p : {Pair{"IMG_SHEEP_2_RIGHT_WALK_1", "IMG_SHEEP_2_RIGHT_SLEEP"},
                          Pair{"IMG_SHEEP_2_RIGHT_WALK_1", "IMG_SHEEP_2_RIGHT_WALK_2"},
                          Pair{"IMG_SHEEP_2_UP_STAY", "IMG_SHEEP_2_DOWN_STAY"},
                          Pair{"IMG_SHEEP_2_RIGHT_STAY", "IMG_SHEEP_2_SHEARED_RIGHT_STAY"},
                          Pair{"IMG_SHEEP_2_SHEARED_RIGHT_STAY", "IMG_SHEEP_2_SHEARED_RIGHT_EAT"},
                          Pair{"IMG_WOOL_SOCKS_WALK_1", "IMG_WOOL_GLOVES_WALK_1"},
                          Pair{"IMG_WOOL_HAT_WALK_1_1", "IMG_WOOL_HAT_WALK_2_1"}}) {
        // Only alpha is compared, so a pair must differ in outline: 10200 equals forty pixels
        // changing between clear and opaque, and a mere change of colour adds nothing.
        EXPECT_GT(difference(*picture(p.a), *picture(p.b)), 255 * 40) << p.a << " / " << p.b;
    }
    // The kind's base colour shows in its wool: the black sheep is darker than the standard one.
    auto centre = [&](const std::string& name) { return picture(name)->getPixel32(24, 26) & 0xffffff; };
    auto brightness = [](uint32_t rgb) { return ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff); };
    // Brightness runs from 0 to 765, and the margin of 200 keeps a slight shade difference from
    // passing.
    EXPECT_LT(brightness(centre("IMG_SHEEP_3_RIGHT_STAY")) + 200,
              brightness(centre("IMG_SHEEP_2_RIGHT_STAY")));
}

}  // namespace
}  // namespace tovinka::testing
