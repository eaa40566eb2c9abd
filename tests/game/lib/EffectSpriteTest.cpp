/*
 * Steps effects frame by frame and reads back what their layers show. A test builds an effect over
 * the shared animation data, calls start, then calls playLoop once per frame and looks at the
 * Bitmap children and the count of end callbacks. The later tests use a small hand-made record
 * list, so each field of a record can be followed, and compare whole effects through a snapshot of
 * their layers.
 */
#include "SpritesFixture.h"
#include "data/AnimationDataMaster.h"
#include "lib/BitmapDataMaster.h"
#include "scenes/Common/BleatEffect1.h"
#include "scenes/Common/BleatEffect2.h"
#include "scenes/Common/BleatEffect3.h"
#include "scenes/Common/GrowEffect.h"
#include "scenes/Common/LandOnEffect.h"

namespace tovinka::testing {
namespace {

using namespace scenes::Common;

class EffectSpriteTest : public SpritesFixture {
protected:
    void SetUp() override {
        SpritesFixture::SetUp();
        // The order matters: the base set-up comes first, and the animation data is built from the
        // bitmap master. The members are declared in the same order, so the animations are
        // destroyed before the bitmaps they were built from.
        bitmaps = std::make_unique<lib::BitmapDataMaster>(*sheep);
        animations = std::make_unique<data::AnimationDataMaster>(*bitmaps, *sheep);
    }
    // Counts the end callbacks of an effect.
    void countEnds(EffectSprite& effect) {
        ends = 0;
        // The callback captures the fixture, so the effect must not play on after the fixture is
        // gone. Calling this again sets the count back to zero.
        effect.endOfFrameCallback = [this](EffectSprite&) { ++ends; };
    }
    static platform::Bitmap& layer(EffectSprite& effect, int index) {
        // The cast is unchecked: the index must be that of an existing child, and that child must
        // be a Bitmap.
        return static_cast<platform::Bitmap&>(*effect.getChildAt(index));
    }

    std::unique_ptr<lib::BitmapDataMaster> bitmaps;
    std::unique_ptr<data::AnimationDataMaster> animations;
    int ends = 0;
};

TEST_F(EffectSpriteTest, ABleatShowsTwelveFramesThenABlankOneAndEndsOnce) {
    auto bleat = std::make_shared<BleatEffect2>(*animations);
    ASSERT_EQ(bleat->numChildren(), 1);
    countEnds(*bleat);
    // Playing before start must change nothing: the layer has no picture and the later count of
    // ends stays exact.
    bleat->playLoop();
    EXPECT_EQ(layer(*bleat, 0).bitmapData(), nullptr) << "an idle effect draws nothing";
    bleat->start();
    EXPECT_TRUE(bleat->isPlaying());
    // Steps 1 to 12 each show a picture with no end reported. Step 13 blanks the layer, fires the
    // callback and stops the effect.
    for (int step = 1; step <= 13; ++step) {
        bleat->playLoop();
        if (step <= 12) {
            ASSERT_NE(layer(*bleat, 0).bitmapData(), nullptr) << step;
            EXPECT_EQ(ends, 0);
        }
    }
    EXPECT_EQ(layer(*bleat, 0).bitmapData(), nullptr);
    EXPECT_EQ(layer(*bleat, 0).x(), -48);
    EXPECT_EQ(layer(*bleat, 0).y(), -28) << "a blank frame keeps the last placement";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(bleat->isPlaying());
    // A call after the end must not report it a second time.
    bleat->playLoop();
    EXPECT_EQ(ends, 1);
}

TEST_F(EffectSpriteTest, StartDuringPlayRestartsWithoutReportingAnEnd) {
    BleatEffect1 bleat(*animations);
    countEnds(bleat);
    bleat.start();
    // The fifth frame stands at y -28 and the first at -14, so y tells whether the second start
    // went back to the beginning.
    for (int i = 0; i < 5; ++i) bleat.playLoop();
    EXPECT_EQ(layer(bleat, 0).y(), -28);
    bleat.start();
    bleat.playLoop();
    EXPECT_EQ(layer(bleat, 0).y(), -14);
    // One frame plus these eleven make twelve since the restart, and the thirteenth ends it. Had
    // the first run merely continued, its five frames would have brought the end at the eighth
    // frame after the second start.
    for (int i = 0; i < 11; ++i) bleat.playLoop();
    EXPECT_EQ(ends, 0);
    bleat.playLoop();
    EXPECT_EQ(ends, 1);
    bleat.stop();
    bleat.start();
    bleat.playLoop();
    EXPECT_EQ(layer(bleat, 0).y(), -14) << "start after stop begins again at frame 0";
}

TEST_F(EffectSpriteTest, AGrowEffectEndsExactlyOnceAfterTwentyTwoFrames) {
    GrowEffect grow(*animations);
    ASSERT_EQ(grow.numChildren(), 10);
    countEnds(grow);
    grow.start();
    grow.playLoop();
    int shown = 0;
    // Each comparison adds 1 for a layer with a picture and 0 for a blank one.
    for (int i = 0; i < 10; ++i) shown += layer(grow, i).bitmapData() != nullptr;
    EXPECT_EQ(shown, 4) << "frame 0 shows the three stars and the first line";
    // One frame has been played already, so these twenty make 21 and the next call is the 22nd,
    // which ends the effect and blanks all ten layers.
    for (int i = 1; i < 21; ++i) grow.playLoop();
    EXPECT_EQ(ends, 0);
    grow.playLoop();
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(layer(grow, i).bitmapData(), nullptr);
    grow.playLoop();
    EXPECT_EQ(ends, 1);
}

TEST_F(EffectSpriteTest, TheRightDustLayerStaysMirroredAndRecordsNeverScaleALayer) {
    LandOnEffect land(*animations);
    ASSERT_EQ(land.numChildren(), 2);
    land.start();
    for (int i = 0; i < 13; ++i) {
        land.playLoop();
        // Checked in each frame, because a scale copied from a record would overwrite the
        // mirroring of layer 1, which is a scaleX of -1.
        EXPECT_EQ(layer(land, 0).scaleX(), 1);
        EXPECT_EQ(layer(land, 1).scaleX(), -1);
        EXPECT_EQ(layer(land, 1).x(), 56);
    }
    EXPECT_NE(layer(land, 1).bitmapData(), nullptr)
        << "the last puffs stay until the owner removes the effect";
}

// An effect over a hand-made set, to show how a layer treats an empty record between two drawn ones.
class HandMadeEffect : public EffectSprite {
public:
    // The 3 and the 1 fit the three records and the single layer list that the tests pass in.
    explicit HandMadeEffect(data::AnimationLayerSetPtr set) { setup(std::move(set), 3, 1); }
};

TEST_F(EffectSpriteTest, AnEmptyRecordBlanksTheLayerForOneFrameOnly) {
    const auto coin = bitmaps->getBitmapData("IMG_COIN");
    auto list = std::make_shared<data::AnimationFrameList>();
    // Position 5, 6, then scale 2, 2, rotation 30 and alpha 0.5. The scale differs from 1 so that
    // applying it would show.
    list->emplace_back(coin, 5, 6, 2, 2, 30, 0.5);
    // The 99s are there to be noticed: they must not reach the layer, because a record without a
    // picture leaves the placement alone.
    list->emplace_back(nullptr, 99, 99);
    list->emplace_back(coin, 7, 8);
    HandMadeEffect effect(std::make_shared<data::AnimationLayerSet>(data::AnimationLayerSet{list}));
    effect.start();
    effect.playLoop();
    EXPECT_EQ(layer(effect, 0).bitmapData(), coin->bitmapData());
    EXPECT_EQ(layer(effect, 0).rotation(), 30);
    EXPECT_EQ(layer(effect, 0).alpha(), 0.5);
    EXPECT_EQ(layer(effect, 0).scaleX(), 1) << "a record's scale is not applied";
    effect.playLoop();
    EXPECT_EQ(layer(effect, 0).bitmapData(), nullptr);
    EXPECT_EQ(layer(effect, 0).x(), 5) << "an empty record keeps the last placement";
    EXPECT_EQ(layer(effect, 0).rotation(), 30);
    effect.playLoop();
    EXPECT_EQ(layer(effect, 0).bitmapData(), coin->bitmapData());
    EXPECT_EQ(layer(effect, 0).x(), 7);
    EXPECT_EQ(layer(effect, 0).y(), 8);
    // The third record gives no rotation or alpha, and the layer goes back to 0 and 1 instead of
    // keeping 30 and 0.5 from the first.
    EXPECT_EQ(layer(effect, 0).rotation(), 0);
    EXPECT_EQ(layer(effect, 0).alpha(), 1);
}

TEST_F(EffectSpriteTest, TheCallbackMayDisposeTheEffect) {
    auto bleat = std::make_shared<BleatEffect3>(*animations);
    // The effect is disposed from inside its own playLoop, so playLoop has to cope with its layers
    // vanishing during the callback. The test's shared pointer keeps the object itself alive for
    // the remaining calls and checks.
    bleat->endOfFrameCallback = [](EffectSprite& effect) { effect.dispose(); };
    bleat->start();
    for (int i = 0; i < 14; ++i) bleat->playLoop();
    EXPECT_EQ(bleat->numChildren(), 0);
    EXPECT_FALSE(bleat->isPlaying());
}

// What every layer shows, to compare two effects frame by frame.
struct LayerLook {
    std::shared_ptr<platform::BitmapData> picture;
    double x, y, rotation, alpha;
    // Pictures compare by pointer, so two looks are equal only if they show the same picture
    // object, not merely equal pixels. The numbers compare exactly. Scale is not part of a look.
    bool operator==(const LayerLook&) const = default;
};

std::vector<LayerLook> looks(EffectSprite& effect) {
    std::vector<LayerLook> out;
    for (const auto& child : effect.children()) {
        const auto& layer = static_cast<const platform::Bitmap&>(*child);
        out.push_back({layer.bitmapData(), layer.x(), layer.y(), layer.rotation(), layer.alpha()});
    }
    return out;
}

TEST_F(EffectSpriteTest, FramesReadLateShowWhatFramesReadAtOnceShow) {
    const auto coin = bitmaps->getBitmapData("IMG_COIN");
    auto list = std::make_shared<data::AnimationFrameList>();
    list->emplace_back(coin, 5, 6, 2, 2, 30, 0.5);
    list->emplace_back(nullptr, 99, 99);
    list->emplace_back(coin, 7, 8);
    const auto set = std::make_shared<data::AnimationLayerSet>(data::AnimationLayerSet{list});
    for (int unread = 1; unread <= 3; ++unread) {
        HandMadeEffect eager(set), late(set);
        eager.start();
        late.start();
        for (int frame = 0; frame < unread; ++frame) {
            eager.playLoop();
            // The result is dropped on purpose: the reading itself is what sets the eager effect
            // apart from the late one.
            looks(eager);
            late.playLoop();
        }
        // With two frames unread, the late effect stands on the empty record and must still report
        // x 5, y 6 and rotation 30 from a first frame that nobody looked at.
        EXPECT_EQ(looks(late), looks(eager)) << unread << " frames played before the first read";
    }
}

TEST_F(EffectSpriteTest, ARenewedEffectPlaysLikeANewOne) {
    // Ended, stopped half-way and never read: each renewed run matches a new effect in every frame.
    for (const int playedBefore : {22, 7, 0}) {
        GrowEffect used(*animations);
        used.start();
        for (int i = 0; i < playedBefore; ++i) used.playLoop();
        // No stop comes first, so renew itself has to end a run that is still playing, as after 7
        // or 0 frames.
        used.renew();
        GrowEffect made(*animations);
        EXPECT_FALSE(used.isPlaying());
        // Compared before either effect starts, so a picture or placement left over from the
        // earlier run would show here.
        EXPECT_EQ(looks(used), looks(made)) << "renewed after " << playedBefore << " frames";
        used.start();
        made.start();
        for (int frame = 0; frame < 22; ++frame) {
            used.playLoop();
            made.playLoop();
            ASSERT_EQ(looks(used), looks(made)) << "frame " << frame << " after " << playedBefore;
        }
    }
}

}  // namespace
}  // namespace tovinka::testing
