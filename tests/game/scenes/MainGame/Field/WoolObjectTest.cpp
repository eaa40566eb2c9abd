/*
 * Checks how a wool token's sprite picks its layered animation from product, pose, direction and
 * finished stage, and how it then plays it. A test makes a sprite with token, which sets the
 * product, then calls update to choose the animation and playLoop to step it. Setting up an
 * animation already shows its first frame, so the counters stand at 1 before the first step, and
 * the expected numbers below include that extra one. Other tests cover the sales label, reading a
 * sprite late, and input that has no matching pictures.
 */
#include <functional>
#include <string>
#include <vector>

#include "FieldSpritesFixture.h"
#include "scenes/MainGame/Field/WoolObject.h"

namespace tovinka::testing {
namespace {

using data::AnimationDataMaster;
using data::AnimationLayerSetPtr;
using scenes::MainGame::Field::WoolObject;

class WoolObjectTest : public FieldSpritesFixture {
protected:
    // No pose is set here, so a test has to call update before it can expect a chosen animation.
    std::shared_ptr<WoolObject> token(const std::string& product, bool finished = false) {
        auto sprite = std::make_shared<WoolObject>(*masters);
        sprite->changeProduct(product, finished);
        return sprite;
    }
    // The same animation: the per-variety and per-colour getters make a new outer list over shared layers.
    static bool sameAnimation(const AnimationLayerSetPtr& a, const AnimationLayerSetPtr& b) {
        // The lists compare by the layer pointers they hold, so separate outer lists match only if
        // they share the same layers. A null on either side counts as different, even when both
        // are null.
        return a && b && *a == *b;
    }
};

// One row of the selection table: the input given to the sprite and the animation it should lead
// to. The function receives the sprite's own variety and base colour, so a row need not know which
// ones a new sprite starts with.
struct TableCase {
    const char* product;
    const char* pose;
    const char* direction;
    bool finished;
    // The expected animation; null: the pose keeps what was shown.
    std::function<AnimationLayerSetPtr(const AnimationDataMaster&, const std::string&, const std::string&)> expect;
    // True for animations that play once, which the test recognises by an end-of-frame callback
    // being set. It is not checked in rows that keep the old look.
    bool once;
};

// Stands for a pose the product has no entry for; its null result sends the test into the branch
// that expects no change.
AnimationLayerSetPtr keep(const AnimationDataMaster&, const std::string&, const std::string&) { return nullptr; }

TEST_F(WoolObjectTest, ProductPoseDirectionAndStagePickTheAnimation) {
    using A = const AnimationDataMaster&;
    using S = const std::string&;
    // Left uses the same pictures as right, while up and down have their own for the ball and the
    // later products. The finished stage matters only sideways: a finished hat walking right takes
    // woolHatWalk2, but a finished hat facing down takes woolHatWalkV like an unfinished one.
    const std::vector<TableCase> cases = {
        {"wool", "stay", "right", false, [](A a, S v, S) { return a.woolStay(v); }, false},
        {"wool", "walk", "up", false, [](A a, S v, S) { return a.woolWalk(v); }, false},
        {"wool", "walkAction", "left", false, [](A a, S v, S) { return a.woolWalk(v); }, false},
        {"wool", "hide", "down", false, [](A a, S v, S) { return a.woolHide(v); }, true},
        {"wool", "show", "right", false, keep, false},
        {"ball", "stay", "up", false, [](A a, S, S c) { return a.woolBallStay(c); }, false},
        {"ball", "walk", "right", false, [](A a, S, S c) { return a.woolBallWalk(c); }, false},
        {"ball", "walk", "left", false, [](A a, S, S c) { return a.woolBallWalk(c); }, false},
        {"ball", "walk", "up", false, [](A a, S, S c) { return a.woolBallWalkVerticalUp(c); }, false},
        {"ball", "walk", "down", false, [](A a, S, S c) { return a.woolBallWalkVerticalDown(c); }, false},
        {"ball", "show", "right", false, [](A a, S, S c) { return a.woolBallShow(c); }, true},
        {"ball", "hide", "right", false, [](A a, S, S c) { return a.woolBallHide(c); }, true},
        {"ball", "walkAction", "right", false, keep, false},
        {"socks", "stay", "right", false, [](A a, S, S) { return a.woolSocksWalk(); }, false},
        {"socks", "hide", "right", false, [](A a, S, S) { return a.woolSocksWalk(); }, false},
        {"socks", "show", "right", false, keep, false},
        {"gloves", "walk", "up", false, [](A a, S, S) { return a.woolGlovesWalk(); }, false},
        {"gloves", "hide", "right", false, keep, false},
        {"muffler", "walk", "left", false, [](A a, S, S) { return a.woolMufflerWalk(); }, false},
        {"muffler", "hide", "right", false, keep, false},
        {"sweater", "stay", "down", false, [](A a, S, S) { return a.woolSweaterWalk(); }, false},
        {"sweater", "hide", "right", false, keep, false},
        {"sweater", "walkAction", "right", false, keep, false},
        {"hat", "walk", "right", false, [](A a, S, S) { return a.woolHatWalk(); }, false},
        {"hat", "walk", "right", true, [](A a, S, S) { return a.woolHatWalk2(); }, false},
        {"hat", "walk", "up", false, [](A a, S, S) { return a.woolHatWalkV(); }, false},
        {"hat", "stay", "down", true, [](A a, S, S) { return a.woolHatWalkV(); }, false},
        {"hat", "hide", "right", true, [](A a, S, S) { return a.woolHatHide(); }, true},
        {"cardigan", "stay", "left", false, [](A a, S, S) { return a.woolCardiganWalk(); }, false},
        {"cardigan", "walk", "left", true, [](A a, S, S) { return a.woolCardiganWalk2(); }, false},
        {"cardigan", "hide", "up", true, [](A a, S, S) { return a.woolCardiganHide(); }, true},
        {"tie", "walk", "down", false, [](A a, S, S) { return a.woolTieWalkV(); }, false},
        {"tie", "walk", "right", true, [](A a, S, S) { return a.woolTieWalk2(); }, false},
        {"tie", "hide", "right", true, [](A a, S, S) { return a.woolTieHide(); }, true},
        {"bag", "walk", "right", false, [](A a, S, S) { return a.woolBagWalk(); }, false},
        {"bag", "stay", "up", true, [](A a, S, S) { return a.woolBagWalkV(); }, false},
        {"bag", "hide", "left", true, [](A a, S, S) { return a.woolBagHide(); }, true},
        {"coat", "walk", "left", true, [](A a, S, S) { return a.woolCoatWalk2(); }, false},
        {"coat", "walk", "up", true, [](A a, S, S) { return a.woolCoatWalkV(); }, false},
        {"coat", "hide", "right", true, [](A a, S, S) { return a.woolCoatHide(); }, true},
        {"coat", "show", "right", true, keep, false},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.pose + " " + c.direction + (c.finished ? " finished" : ""));
        auto s = token(c.product, c.finished);
        // Taken after the product is set but before the pose, because a row without an entry must
        // leave exactly this pointer in place, null or not.
        const AnimationLayerSetPtr before = s->animationShown();
        s->update(c.direction, c.pose);
        const AnimationLayerSetPtr expected = c.expect(*animations, s->variety, s->baseColor);
        if (!expected) {
            EXPECT_EQ(s->animationShown(), before) << "the pose has no entry: animation and play state stay";
            EXPECT_EQ(s->isPlaying(), before != nullptr);
        } else {
            EXPECT_TRUE(sameAnimation(s->animationShown(), expected));
            EXPECT_TRUE(s->isPlaying());
            EXPECT_EQ(s->frame(), 1u) << "setup shows the first frame at once";
            EXPECT_EQ(static_cast<bool>(s->endOfFrameCallback), c.once);
        }
        // Mirroring goes by direction alone, so up and down stay unmirrored like right.
        EXPECT_EQ(s->scaleX(), std::string(c.direction) == "left" ? -1 : 1);
    }
}

// Going from six layers to three shows that the holders of layers 3 to 5 are emptied, as otherwise
// pieces of the hide animation would stay on screen over the new pose.
TEST_F(WoolObjectTest, SetupCentresEveryLayerAndEmptiesTheUnusedOnes) {
    auto s = token("wool");
    s->update("right", "hide");
    ASSERT_EQ(s->animationShown()->size(), 6u);
    s->update("right", "stay");
    ASSERT_EQ(s->animationShown()->size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s->layerHolder(i).numChildren(), 1);
        const auto& layer = *(*s->animationShown())[i];
        // Centring goes by the first frame that has a picture, since a layer may begin with empty
        // frames. The bitmap shown at once is still that of frame 0, even if it is empty.
        const auto& first = *std::find_if(layer.begin(), layer.end(), [](auto& e) { return e.bitmapData; });
        EXPECT_EQ(s->layerBitmap(i).x(), -first.bitmapData->width() / 2.0);
        EXPECT_EQ(s->layerBitmap(i).bitmapData(), pixels(layer[0].bitmapData)) << "drawn at once";
        // Showing the first frame moves the index on to 1, and a layer of a single frame wraps
        // straight back to 0.
        EXPECT_EQ(s->layerIndex(i), layer.size() > 1 ? 1u : 0u);
    }
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(s->layerHolder(i).numChildren(), 0) << i;
}

// A token that nothing reads for a while shows, when read, exactly what one read after every frame shows:
// the same pictures and placement on every layer, whatever mix of drawn and undrawn frames came between.
TEST_F(WoolObjectTest, ATokenReadLateShowsWhatOneReadEveryFrameShows) {
    struct Case {
        const char* product;
        const char* pose;
        int frames;
    };
    for (Case c : {Case{"ball", "walk", 1}, Case{"ball", "walk", 37}, Case{"hat", "walk", 53},
                   Case{"coat", "stay", 100}, Case{"wool", "walk", 7}, Case{"socks", "walk", 250}}) {
        auto everyFrame = token(c.product);
        auto late = token(c.product);
        for (auto& t : {everyFrame, late}) t->update("right", c.pose);
        for (int frame = 0; frame < c.frames; ++frame) {
            // Frames 3, 8, 13 and so on are not drawn. In the run of 37 frames that makes 7
            // undrawn and 30 drawn.
            const bool draw = frame % 5 != 3;
            everyFrame->playLoop(draw);
            // Asking for the children is the read that sets the two sprites apart: this one is
            // read after every step, the late one not until the comparison below.
            everyFrame->children();
            late->playLoop(draw);
        }
        for (size_t i = 0; i < WoolObject::layerNum; ++i) {
            SCOPED_TRACE(std::string(c.product) + " " + c.pose + " frames " + std::to_string(c.frames) +
                         " layer " + std::to_string(i));
            const auto& a = everyFrame->layerHolder(i);
            const auto& b = late->layerHolder(i);
            EXPECT_EQ(late->layerIndex(i), everyFrame->layerIndex(i));
            EXPECT_EQ(late->layerBitmap(i).bitmapData(), everyFrame->layerBitmap(i).bitmapData());
            // The values are compared exactly, with no tolerance, so catching up late has to give
            // the same numbers as stepping and not merely close ones.
            for (auto get : {&platform::DisplayObject::x, &platform::DisplayObject::y, &platform::DisplayObject::scaleX,
                             &platform::DisplayObject::scaleY, &platform::DisplayObject::rotation,
                             &platform::DisplayObject::alpha}) {
                EXPECT_EQ((b.*get)(), (a.*get)());
            }
        }
    }
}

// Setup counts as one frame, so 30 steps give 31, and 31 % 24 = 7 on the long layer while the
// single-frame layer stays at 0. The sprite's own counter follows the longest layer.
TEST_F(WoolObjectTest, LayersLoopOnTheirOwnLengths) {
    auto s = token("ball");
    s->update("right", "stay");  // 24 frames and 1 frame
    for (int i = 0; i < 30; ++i) s->playLoop();
    EXPECT_EQ(s->layerIndex(0), 31u % 24u);
    EXPECT_EQ(s->layerIndex(1), 0u);
    EXPECT_EQ(s->frame(), 31u % 24u);
    // A new pose starts the counters afresh: 1 + 19 = 20, which is 4 on the layer of 16 frames and
    // still 20 on the one of 21.
    s->update("right", "walk");  // 16 and 21
    for (int i = 0; i < 19; ++i) s->playLoop();
    EXPECT_EQ(s->layerIndex(0), 20u % 16u);
    EXPECT_EQ(s->layerIndex(1), 20u);
    EXPECT_TRUE(s->isPlaying());
}

// A one-shot of N frames stops on the (N-1)-th step after it was set, drawing or not.
TEST_F(WoolObjectTest, EachOneShotStopsOnItsLastFrameAlsoWithoutDrawing) {
    struct OneShot {
        const char* product;
        const char* pose;
        uint32_t frames;
    };
    for (const OneShot& o : {OneShot{"wool", "hide", 13}, OneShot{"ball", "show", 21}, OneShot{"ball", "hide", 20},
                             OneShot{"hat", "hide", 26}, OneShot{"cardigan", "hide", 13}, OneShot{"tie", "hide", 11},
                             OneShot{"bag", "hide", 13}, OneShot{"coat", "hide", 13}}) {
        for (bool draw : {true, false}) {
            SCOPED_TRACE(std::string(o.product) + " " + o.pose + (draw ? " drawing" : " not drawing"));
            // Finished is set because the hide poses of the later products are tabled for that
            // stage; wool and ball take theirs without it.
            auto s = token(o.product, true);
            s->update("right", o.pose);
            EXPECT_EQ(s->frames(), o.frames);
            // With 13 frames, setup shows the first and this loop makes 11 steps, which leaves the
            // sprite playing. The 12th step, made below, is the one that stops it.
            for (uint32_t step = 1; step < o.frames - 1; ++step) s->playLoop(draw);
            EXPECT_TRUE(s->isPlaying());
            s->playLoop(draw);
            EXPECT_FALSE(s->isPlaying());
            // Drawn, the layer went from 1 through 12 steps to 13 and wrapped to 0. Undrawn, it is
            // still where setup left it, although the sprite's frame counter ran on and stopped
            // the animation at the same step.
            EXPECT_EQ(s->layerIndex(0), draw ? 0u : 1u) << "without drawing the layers stand still";
            if (draw && std::string(o.pose) == "hide") {
                EXPECT_EQ(s->layerBitmap(0).bitmapData(), nullptr) << "a hide ends on an empty frame";
            }
            s->play();
            EXPECT_TRUE(s->isPlaying()) << "play resumes without a rewind";
            // The counter had already wrapped to 0 when the animation stopped, and play leaves it
            // there.
            EXPECT_EQ(s->frame(), 0u);
        }
    }
}

// Socks are used because their walk loops, so a change of frame or play state here comes from
// update and not from an animation that ran out.
TEST_F(WoolObjectTest, AnIdenticalUpdateRestartsStopKeepsTheFrameAndTheLabelStacksAndMirrors) {
    auto s = token("socks");
    s->update("right", "walk");
    for (int i = 0; i < 4; ++i) s->playLoop();
    const auto shownBefore = s->layerBitmap(0).bitmapData();
    s->update("right", "walk");
    EXPECT_EQ(s->frame(), 1u) << "the same values still restart the entry";
    EXPECT_EQ(s->layerIndex(0), 1u);
    // The pose stop has to halt playing without setting up an animation, so five more steps must
    // leave the same picture.
    s->update("right", "stop");
    const auto frozen = s->layerBitmap(0).bitmapData();
    for (int i = 0; i < 5; ++i) s->playLoop();
    EXPECT_EQ(s->layerBitmap(0).bitmapData(), frozen);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NE(shownBefore, nullptr);

    // Called twice on purpose: showSales adds a coin and an amount without clearing the earlier
    // pair, so the children are coin, amount, coin, amount.
    s->showSales(1500);
    s->showSales(1500);
    const auto& label = s->salesLabel();
    EXPECT_EQ(label.y(), -100);
    ASSERT_EQ(label.numChildren(), 4) << "two coins and two amounts, stacked";
    // The second coin lies at the same height as the first, so repeated labels cover each other
    // and do not form a column.
    EXPECT_EQ(label.getChildAt(0)->y(), label.getChildAt(2)->y());
    EXPECT_EQ(label.getChildAt(1)->y(), bitmaps->coinImage->height() - 3);
    // An amount of 1500 reads "1.50B". Only the widths are compared, because each conversion may
    // give its own bitmap.
    EXPECT_EQ(static_cast<const platform::Bitmap&>(*label.getChildAt(1)).bitmapData()->width(),
              bitmaps->convertStrToBitmapData("1.50B")->width());
    EXPECT_EQ(label.parent(), s.get());
    s->update("left", "walk");
    EXPECT_EQ(s->scaleX(), -1) << "the label is mirrored with the token";
    // One call removes both pairs, however often showSales ran before it.
    s->hideSales();
    EXPECT_EQ(label.numChildren(), 0);
}

TEST_F(WoolObjectTest, BadInputLogsAndKeepsTheLook) {
    auto s = token("ball");
    s->update("right", "walk");
    const auto shown = s->animationShown();
    // The warning must appear once and the animation pointer must not change, so a token with a
    // bad product goes on showing its last look.
    s->changeProduct("teapot", false);
    EXPECT_EQ(logLinesContaining("<WARNING> WoolObject.refresh: unknown product \"teapot\""), 1u);
    EXPECT_EQ(s->animationShown(), shown);
    s->update("right", "none");
    EXPECT_EQ(s->animationShown(), shown) << "a pooled token's pose keeps the look";

    // A variety without pictures: a log line, no animation, never a null layer drawn.
    auto fresh = std::make_shared<WoolObject>(*masters);
    // Kept to show at the end that a new sprite starts with a variety of its own, before the test
    // overwrites it with one that has no pictures.
    const std::string kindOne = fresh->variety;
    fresh->variety = "no-such-variety";
    fresh->update("right", "stay");
    EXPECT_EQ(logLinesContaining("no usable animation"), 1u);
    EXPECT_EQ(fresh->animationShown(), nullptr);
    EXPECT_FALSE(fresh->isPlaying());
    // Forces the playing state with no animation set. The first step logs the error and stops the
    // sprite, so the second step adds no line.
    fresh->play();
    fresh->playLoop();
    EXPECT_EQ(logLinesContaining("<ERROR> WoolObject.playLoop: playing without an animation"), 1u);
    fresh->playLoop();
    EXPECT_EQ(logLinesContaining("playing without an animation"), 1u) << "one line, then it stops";
    EXPECT_FALSE(kindOne.empty());

    // After disposal the usual calls must neither fail nor add children again, since a token may
    // still be updated by code that holds it.
    s->dispose();
    s->update("up", "walk");
    s->showSales(10);
    s->playLoop();
    EXPECT_EQ(s->numChildren(), 0);
}

}  // namespace
}  // namespace tovinka::testing
