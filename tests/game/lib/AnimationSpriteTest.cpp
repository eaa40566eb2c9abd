/*
 * Drives an AnimationSprite one playLoop call at a time and checks which picture shows, where it
 * sits and when the end callback comes. The fixture gives the sprite two pictures of different
 * sizes, an interval of five calls and a callback that counts laps. A drawn change waits until the
 * sprite's children are read, so the probe offers one access that triggers this and one that does
 * not.
 */
#include <gtest/gtest.h>

#include "lib/Picture.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "scenes/Common/AnimationSprite.h"

namespace tovinka::testing {
namespace {

using lib::Picture;
using lib::PictureList;
using scenes::Common::AnimationSprite;

// Exposes the shown bitmap as whoever draws the sprite reaches it: through the sprite's children.
class ProbeSprite : public AnimationSprite {
public:
    using AnimationSprite::AnimationSprite;
    // Reading child 0 has an effect: it puts a waiting picture into the bitmap. The casts are
    // unchecked and rely on the sprite holding a container whose first child is the bitmap.
    platform::Bitmap& shown() const {
        auto& holder = static_cast<platform::Sprite&>(*getChildAt(0));
        return static_cast<platform::Bitmap&>(*holder.getChildAt(0));
    }
    // The bitmap as it stands, without reading the sprite's children first.
    const platform::Bitmap& bitmapUnread() const {
        // Starts from the inherited sprite member, the inner container, and so bypasses the outer
        // getChildAt that would apply a waiting picture.
        return static_cast<const platform::Bitmap&>(*sprite->getChildAt(0));
    }
};

class AnimationSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& art = platform::ArtLibrary::instance();
        // The library is shared by the whole process, so symbols left by other tests are cleared
        // before these are added.
        art.reset();
        std::string error;
        ASSERT_TRUE(art.catalogue().addJson(R"({"symbols": {
            "P0": {"kind": "bitmap", "look": {"width": 20, "height": 10, "fill": "#ff0000"}},
            "P1": {"kind": "bitmap", "look": {"width": 40, "height": 30, "fill": "#00ff00"}}}})",
                                            "pictures.json", error))
            << error;
        // The sizes 20 by 10 and 40 by 30 differ so that a centred position tells which picture it
        // was worked out from.
        p0 = std::make_shared<Picture>("P0");
        p1 = std::make_shared<Picture>("P1");
        twoPictures = std::make_shared<PictureList>(PictureList{p0, p1});
        sprite = std::make_shared<ProbeSprite>(true, 5);
        sprite->setBitmapDataSet(twoPictures);
        // The callback captures the fixture, which owns the sprite, so the counter is there for as
        // long as the sprite is being stepped.
        sprite->endOfFrameCallback = [this](AnimationSprite&) { ++laps; };
    }
    void TearDown() override { platform::ArtLibrary::instance().reset(); }

    // One call stands for one frame. With draw false the play-head still advances, but the picture
    // is left alone.
    void step(int calls, bool draw = true) {
        for (int i = 0; i < calls; ++i) sprite->playLoop(draw);
    }
    const std::shared_ptr<platform::BitmapData>& shown() const { return sprite->shown().bitmapData(); }

    std::shared_ptr<const Picture> p0, p1;
    std::shared_ptr<PictureList> twoPictures;
    std::shared_ptr<ProbeSprite> sprite;
    int laps = 0;
};

// Calls 1 to 4 keep p0 and call 5 brings p1. Call 9 still shows p1, and call 10 wraps to p0 and
// counts the lap. The position is minus half of the first picture's size: 20 by 10 gives -10 and
// -5.
TEST_F(AnimationSpriteTest, EachPictureStaysForTheIntervalAndTheCallbackComesWithTheWrap) {
    EXPECT_EQ(shown(), p0->bitmapData());
    EXPECT_EQ(sprite->shown().x(), -10);
    EXPECT_EQ(sprite->shown().y(), -5);
    step(4);
    EXPECT_EQ(shown(), p0->bitmapData());
    step(1);
    EXPECT_EQ(shown(), p1->bitmapData());
    EXPECT_EQ(sprite->shown().x(), -10) << "later pictures keep the first picture's spot";
    step(4);
    EXPECT_EQ(laps, 0);
    step(1);
    EXPECT_EQ(shown(), p0->bitmapData());
    EXPECT_EQ(laps, 1);
}

// Call 10 completes the lap, fires the callback once and clears animation. The 20 further calls
// would make two more laps if the sprite were still running.
TEST_F(AnimationSpriteTest, WithoutLoopTheSpriteStopsOnItsFirstPicture) {
    sprite->loop = false;
    step(10);
    EXPECT_EQ(laps, 1);
    EXPECT_FALSE(sprite->animation);
    EXPECT_EQ(shown(), p0->bitmapData());
    step(20);
    EXPECT_EQ(laps, 1);
}

// Call 5 moves the play-head to p1 undrawn. Calls 6 to 9 draw, but no change falls due, so p0
// stays. Call 10 wraps undrawn and still counts the lap; call 15 is the next drawn change and
// shows p1.
TEST_F(AnimationSpriteTest, WithoutDrawingThePlayHeadMovesAndCatchesUpAtTheNextChange) {
    step(5, false);
    EXPECT_EQ(shown(), p0->bitmapData());
    step(4, true);
    EXPECT_EQ(shown(), p0->bitmapData()) << "no redraw between changes";
    step(1, false);
    EXPECT_EQ(laps, 1);
    step(5, true);
    EXPECT_EQ(shown(), p1->bitmapData());
}

TEST_F(AnimationSpriteTest, ADrawnFramesPictureWaitsForTheFirstReadAndLaterUndrawnFramesKeepIt) {
    step(5, true);
    EXPECT_EQ(sprite->bitmapUnread().bitmapData(), p0->bitmapData()) << "nothing read the sprite yet";
    // These calls take the play-head back to p0 without drawing. The waiting picture stays p1,
    // which the read below then applies.
    step(5, false);
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(shown(), p1->bitmapData()) << "the last drawn frame's picture, not the play-head's";
    step(5, false);
    EXPECT_EQ(shown(), p1->bitmapData());
}

TEST_F(AnimationSpriteTest, PlayFromTheHeadDoesNotRedraw) {
    step(5);
    ASSERT_EQ(shown(), p1->bitmapData());
    // Restarting moves the play-head but leaves p1 on screen. The next five calls lead from p0 to
    // p1 again, so no lap is counted; without the restart they would have wrapped.
    sprite->play(true);
    EXPECT_EQ(shown(), p1->bitmapData());
    step(5);
    EXPECT_EQ(shown(), p1->bitmapData());
    EXPECT_EQ(laps, 0);
    step(5);
    EXPECT_EQ(shown(), p0->bitmapData());
    EXPECT_EQ(laps, 1);
}

// An interval of 0 behaves like 1. Two calls make a full lap, so both rounds start from p0.
TEST_F(AnimationSpriteTest, IntervalsOfZeroAndOneChangeEveryCall) {
    for (uint32_t interval : {0u, 1u}) {
        SCOPED_TRACE(interval);
        sprite->setBitmapDataSet(twoPictures);
        sprite->setBitmapDataChangeInterval(interval);
        step(1);
        EXPECT_EQ(shown(), p1->bitmapData());
        step(1);
        EXPECT_EQ(shown(), p0->bitmapData());
    }
}

TEST_F(AnimationSpriteTest, ScaleFollowsTheListAndASharedFirstPictureIsNotRedrawn) {
    sprite->setBitmapDataSet(twoPictures, -1, 1);
    EXPECT_EQ(sprite->scaleX(), -1);
    // Leaving out the scale sets it back to 1 instead of keeping the -1 given before.
    sprite->setBitmapDataSet(twoPictures);
    EXPECT_EQ(sprite->scaleX(), 1);

    // Swap the shown image behind the sprite's back: a list starting with the same picture leaves it alone.
    auto marker = std::make_shared<platform::BitmapData>(3, 3);
    // The marker belongs to no list, so finding it afterwards proves that the bitmap was not
    // written to.
    sprite->shown().setBitmapData(marker);
    sprite->setBitmapDataSet(std::make_shared<PictureList>(PictureList{p0, p0}));
    EXPECT_EQ(shown(), marker);
    sprite->setBitmapDataSet(std::make_shared<PictureList>(PictureList{p1}));
    EXPECT_EQ(shown(), p1->bitmapData());
    // A different first picture is drawn and centred afresh: half of 40 gives -20.
    EXPECT_EQ(sprite->shown().x(), -20);
}

TEST_F(AnimationSpriteTest, AnEmptyListOrFirstEntryIsLoggedAndShowsNothing) {
    platform::Log::clearHistory();
    // A null first entry still takes up its five calls, after which p1 appears as usual.
    sprite->setBitmapDataSet(std::make_shared<PictureList>(PictureList{nullptr, p1}));
    EXPECT_TRUE(platform::Log::contains("no first picture"));
    EXPECT_EQ(shown(), nullptr);
    step(5);
    EXPECT_EQ(shown(), p1->bitmapData());
    sprite->setBitmapDataSet(std::make_shared<PictureList>());
    // Stepping an empty list must simply return, as must stepping after dispose, which leaves the
    // sprite without children. The probe's shown cannot be used from then on.
    step(12);
    sprite->dispose();
    step(12);
    EXPECT_EQ(sprite->numChildren(), 0);
}

}  // namespace
}  // namespace tovinka::testing
