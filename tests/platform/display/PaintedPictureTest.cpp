/*
 * Checks that a bitmap made from a painting callback gets its pixels only when they are needed and
 * gives them up under a byte budget. The tests count how often the callback runs while they read
 * pixels, write pixels or move the budget. The budget and the totals belong to BitmapData as a
 * whole, so the fixture puts the old budget back after a test, and byte totals are compared with a
 * value taken at its start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"

namespace tovinka::platform {
namespace {

// Pictures of 10 x 10 pixels (400 bytes each) that count their paintings and fill with a colour.
class PaintedPictureTest : public ::testing::Test {
protected:
    void SetUp() override { budget = BitmapData::paintedPixels().budget; }
    void TearDown() override { BitmapData::setPaintedBudget(budget); }
    // The callback keeps a reference to the caller's counter, so the counter must live as long as
    // the picture can still be painted.
    std::shared_ptr<BitmapData> picture(int& paintings, std::uint32_t colour) {
        return BitmapData::painted(10, 10, [&paintings, colour](BitmapData& data) {
            ++paintings;
            data.fillRect(data.rect(), colour);
        });
    }
    std::uint64_t budget = 0;
};

TEST_F(PaintedPictureTest, PixelsAreMadeOnFirstUseOnly) {
    int paintings = 0;
    auto image = picture(paintings, 0xff112233);
    EXPECT_EQ(image->width(), 10);
    EXPECT_FALSE(image->hasPixels());
    EXPECT_EQ(paintings, 0);
    // Taken before the first read, so a painting that raised the version would show in the
    // comparison below.
    const auto version = image->version();
    EXPECT_EQ(image->getPixel32(3, 3), 0xff112233u);
    EXPECT_EQ(image->getPixel32(4, 4), 0xff112233u);
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(image->version(), version) << "the first painting is no change a cache must see";
}

TEST_F(PaintedPictureTest, TheLeastRecentlyUsedLetGoOverTheBudgetAndPaintAgainTheSame) {
    BitmapData::setPaintedBudget(1u << 30);
    const auto before = BitmapData::paintedPixels();
    int first = 0, second = 0, third = 0;
    auto a = picture(first, 0xffff0000);
    auto b = picture(second, 0xff00ff00);
    auto c = picture(third, 0xff0000ff);
    // Asking for the surface is enough to paint, and the order of these calls sets the order of
    // last use.
    for (const auto& image : {a, b, c}) image->surface();
    a->surface();  // a is now the most recently used, b the least
    EXPECT_EQ(BitmapData::paintedPixels().bytes - before.bytes, 3u * 400u);
    // Room for two of the three pictures: 1200 bytes must shrink to 800, so exactly one is let go.
    // The order of last use is b, c, a, which makes it b.
    BitmapData::setPaintedBudget(before.bytes + 2u * 400u);
    EXPECT_FALSE(b->hasPixels());
    EXPECT_TRUE(a->hasPixels());
    EXPECT_TRUE(c->hasPixels());
    EXPECT_EQ(BitmapData::paintedPixels().released - before.released, 1u);
    EXPECT_LE(BitmapData::paintedPixels().bytes, before.bytes + 2u * 400u);
    EXPECT_EQ(b->getPixel32(1, 1), 0xff00ff00u);
    EXPECT_EQ(second, 2);
}

TEST_F(PaintedPictureTest, APictureWrittenByCodeKeepsItsPixels) {
    BitmapData::setPaintedBudget(1u << 30);
    int paintings = 0;
    auto image = picture(paintings, 0xff000000);
    // The write paints the picture first, then adds a pixel the callback could not make again.
    // That is why even a budget of 0 must leave these pixels in place.
    image->setPixel32(2, 2, 0xffffffff);
    BitmapData::setPaintedBudget(0);
    EXPECT_TRUE(image->hasPixels());
    EXPECT_EQ(image->getPixel32(2, 2), 0xffffffffu);
    EXPECT_EQ(image->getPixel32(1, 1), 0xff000000u);
    EXPECT_EQ(paintings, 1);
}

TEST_F(PaintedPictureTest, ADestroyedPictureGivesBackItsBytes) {
    BitmapData::setPaintedBudget(1u << 30);
    const auto before = BitmapData::paintedPixels().bytes;
    int paintings = 0;
    {
        auto image = picture(paintings, 0xff445566);
        image->surface();
        EXPECT_EQ(BitmapData::paintedPixels().bytes, before + 400u);
    }
    EXPECT_EQ(BitmapData::paintedPixels().bytes, before);
}

}  // namespace
}  // namespace tovinka::platform
