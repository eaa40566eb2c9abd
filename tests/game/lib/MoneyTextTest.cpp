/*
 * Checks how money strings become pictures: the metrics, the canvas size, the place of each glyph
 * and the treatment of characters that have none. The fixture replaces the art catalogue with
 * plain coloured rectangles before it builds the master, so a single pixel tells which glyph lies
 * there. The last test leaves that fixture aside and repeats one example with the shipped glyphs.
 */
#include <nlohmann/json.hpp>

#include <vector>

#include "SpritesFixture.h"
#include "lib/BitmapDataMaster.h"
#include "platform/display/BitmapData.h"

namespace tovinka::testing {
namespace {

using lib::BitmapDataMaster;

// Solid glyphs of the sizes the layout rules are easiest to read with: digits and the dot 30 x 40,
// letters 34 x 48, each in its own opaque colour.
class MoneyTextTest : public SpritesFixture {
protected:
    void SetUp() override {
        SpritesFixture::SetUp();
        auto& art = platform::ArtLibrary::instance();
        // Empties the shared library, so the glyph names added below resolve to the solid
        // rectangles. The master is created last, once the glyphs it measures are in place.
        art.reset();
        nlohmann::json symbols;
        auto glyph = [&](const std::string& name, int width, int height) {
            // Eight bytes hold the hash sign, six hex digits and the terminator. The largest value
            // colourOf can return is 0xbfdffe, so six digits suffice.
            char fill[8];
            std::snprintf(fill, sizeof fill, "#%06x", colourOf(name));
            symbols[name] = {{"kind", "bitmap"},
                             {"look", {{"width", width}, {"height", height}, {"fill", fill}}}};
        };
        for (char c = '0'; c <= '9'; ++c) glyph(std::string("IMG_NUM_") + c, 30, 40);
        glyph("IMG_NUM_DOT", 30, 40);
        for (char c = 'A'; c <= 'Z'; ++c) glyph(std::string("IMG_ALP_") + c, 34, 48);
        std::string error;
        ASSERT_TRUE(
            art.catalogue().addJson(nlohmann::json{{"symbols", symbols}}.dump(), "glyphs.json", error))
            << error;
        master = std::make_unique<BitmapDataMaster>(*sheep);
    }

    static uint32_t colourOf(const std::string& name) {
        // The hash is stable within one run but may differ between standard libraries, so tests
        // ask glyphColour for the expected value and hold no literal colours.
        return 0x204060u + static_cast<uint32_t>(std::hash<std::string>{}(name) % 0x9f9f9f);
    }
    // The fill has no alpha, while getPixel32 returns it in the top byte, hence the 0xff. A
    // character that is neither a dot nor a capital is taken for a digit.
    static uint32_t glyphColour(char c) {
        if (c == '.') return 0xff000000u | colourOf("IMG_NUM_DOT");
        if (c >= 'A' && c <= 'Z') return 0xff000000u | colourOf(std::string("IMG_ALP_") + c);
        return 0xff000000u | colourOf(std::string("IMG_NUM_") + c);
    }

    std::unique_ptr<BitmapDataMaster> master;
};

TEST_F(MoneyTextTest, MetricsAreFormulasOverTheZeroAndAGlyphs) {
    // Digits and the dot are both 30 wide but advance by 24 and 20, so the next character overlaps
    // them. The letter counts with its full 34.
    EXPECT_EQ(master->numCharWidth, 24u);
    EXPECT_EQ(master->dotCharWidth, 20u);
    EXPECT_EQ(master->alpCharWidth, 34u);
    EXPECT_EQ(master->numCharHeight, 40u);
    EXPECT_EQ(master->alphabetAdjustY, 4u);
}

TEST_F(MoneyTextTest, CanvasSizeAndGlyphPlacementFollowTheCharacters) {
    struct Case {
        std::string text;
        int width;
        std::vector<int> x;
    };
    // The width gives 24 to each character before the letter, the dot included, then adds 34 and
    // 2: "12.34B" makes 5 * 24 + 36 = 156. The dot really advances only 20, so the characters
    // before the letter end at 116, and the letter starts 3 further on, at 119.
    const std::vector<Case> cases = {
        {"12.34B", 156, {0, 24, 48, 68, 92, 119}},
        {"0.00A", 132, {0, 24, 44, 68, 95}},
        {"999.99Z", 180, {0, 24, 48, 72, 92, 116, 143}},
        {"5.00K", 132, {0, 24, 44, 68, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto canvas = master->convertStrToBitmapData(c.text);
        EXPECT_EQ(canvas->width(), c.width);
        EXPECT_EQ(canvas->height(), 44);
        for (size_t i = 0; i < c.x.size(); ++i) {
            // Each glyph covers its left edge; the one before it still shows just left of that edge.
            EXPECT_EQ(canvas->getPixel32(c.x[i], 1), glyphColour(c.text[i])) << "glyph " << i;
            if (i > 0) {
                // A later glyph is painted over the earlier one. In "12.34B" the 4 covers 92 to
                // 121, the letter takes over at 119, and pixel 118 still belongs to the 4.
                EXPECT_EQ(canvas->getPixel32(c.x[i] - 1, 1), glyphColour(c.text[i - 1])) << "glyph " << i;
            }
        }
        // The letter ends 3 pixels short of the right edge; the canvas's bottom rows hold only the letter.
        const int letterEnd = c.x.back() + 34;
        EXPECT_EQ(canvas->getPixel32(letterEnd - 1, 20), glyphColour(c.text.back()));
        EXPECT_EQ(canvas->getPixel32(letterEnd, 20), 0u);
        EXPECT_EQ(letterEnd, c.width - 3);
        // Row 43 is the last of the 44 rows. Digits stop at row 39, so row 41 under the first
        // digit is clear.
        EXPECT_EQ(canvas->getPixel32(c.x.back() + 1, 43), glyphColour(c.text.back()));
        EXPECT_EQ(canvas->getPixel32(1, 41), 0u);
    }
}

TEST_F(MoneyTextTest, EveryCallMakesANewPictureWithEqualPixels) {
    auto a = master->convertStrToBitmapData("1.23B");
    auto b = master->convertStrToBitmapData("1.23B");
    ASSERT_NE(a, b);
    // Every third pixel in each direction is compared, which still visits each glyph many times.
    for (int y = 0; y < a->height(); y += 3) {
        for (int x = 0; x < a->width(); x += 3) ASSERT_EQ(a->getPixel32(x, y), b->getPixel32(x, y));
    }
}

TEST_F(MoneyTextTest, CharactersWithoutAGlyphAreSkippedWithOneLogLine) {
    auto canvas = master->convertStrToBitmapData("1,5a?B");
    // The comma, the a and the question mark draw nothing but still take 24 each in the width,
    // just as 1 and 5 do. Three such characters give one log line, not three.
    EXPECT_EQ(canvas->width(), 24 * 5 + 34 + 2);
    EXPECT_EQ(logLinesContaining("なんかおかしい。"), 1u);
    ASSERT_FALSE(platform::Log::history().empty());
    EXPECT_NE(platform::Log::history().back().find("なんかおかしい。"), std::string::npos);
    EXPECT_EQ(platform::Log::history().back().find("BitmapDataMaster"), std::string::npos)
        << "the line is the developers' own text, nothing added";
    EXPECT_EQ(canvas->getPixel32(0, 1), glyphColour('1'));
    EXPECT_EQ(BitmapDataMaster::charType(','), 0u);
    EXPECT_EQ(master->charToBitmap('a'), nullptr);

    // Cleared so that the count below covers only the empty string, which must yield a picture at
    // least one pixel wide and no complaint.
    platform::Log::clearHistory();
    auto empty = master->convertStrToBitmapData("");
    EXPECT_GE(empty->width(), 1);
    EXPECT_EQ(logLinesContaining("なんかおかしい。"), 0u);
}

TEST_F(SpritesFixture, TheShippedGlyphsGiveTheWorkedExampleSizes) {
    // Built on SpritesFixture directly, so this master measures the shipped glyphs and not the
    // solid ones.
    BitmapDataMaster master(*sheep);
    auto canvas = master.convertStrToBitmapData("12.34B");
    EXPECT_EQ(canvas->width(), 156);
    EXPECT_EQ(canvas->height(), 44);
    EXPECT_EQ(logLinesContaining("no painter"), 0u);
}

}  // namespace
}  // namespace tovinka::testing
