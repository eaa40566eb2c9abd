/*
 * Tests the sheep sprite: which picture list a pose, direction and coat select, how fast it
 * advances, and how the landing bounce and the grow burst run on top of it. The tests command the
 * sprite through update and the start methods, then step it with playLoop and compare the bitmap
 * in its holder with the variety's lists. The bounce moves the holder, while dust and burst are
 * further children of the sprite, so the child count shows whether an effect was removed. Passing
 * false to playLoop holds back the picture but not the effects.
 */
#include <string>
#include <vector>

#include "FieldSpritesFixture.h"
#include "lib/SheepBitmapData.h"
#include "scenes/Common/EffectSprite.h"
#include "platform/display/Stage.h"
#include "scenes/MainGame/Field/SheepObject.h"

namespace tovinka::testing {
namespace {

using lib::PictureList;
using lib::SheepBitmapData;
using scenes::MainGame::Field::SheepObject;

class SheepObjectTest : public FieldSpritesFixture {
protected:
    // Goes through changeVariety, because a newly built sprite shows kind 1 until told otherwise.
    std::shared_ptr<SheepObject> sheepOf(uint32_t kind) {
        auto sprite = std::make_shared<SheepObject>(*masters);
        sprite->changeVariety(sheep->variety(kind));
        return sprite;
    }
    // Returns a reference to what the bitmap holds now; copy it to compare with a later picture.
    static const std::shared_ptr<platform::BitmapData>& shown(const SheepObject& s) {
        return bitmapIn(s.holder()).bitmapData();
    }
    // How many playLoop calls the first picture stays before the second shows.
    static int framesPerPicture(SheepObject& s, const PictureList& list) {
        // Expects the first picture to be showing with its count at zero. Returns 0 if ten calls
        // bring no change and -1 if something other than the second picture follows, so a skipped
        // picture cannot pass as a correct interval.
        for (int calls = 1; calls <= 10; ++calls) {
            s.playLoop();
            if (shown(s) != pixels(list[0])) return shown(s) == pixels(list[1]) ? calls : -1;
        }
        return 0;
    }
};

// The list is a pointer to member, so a case names a kind of list and the test applies it to the
// set of the variety it is looking at.
struct PoseCase {
    const char* pose;
    const char* direction;
    bool grown;
    std::shared_ptr<PictureList> SheepBitmapData::*list;
    int interval;  // 0: the picture never changes
    double scaleX;
};

// The table holds the rules: left uses the right-facing list with scaleX -1, run uses the walk
// lists at 3 calls per picture instead of 5, eat and sleep look the same with or without wool, and
// sleep stands still.
TEST_F(SheepObjectTest, PoseDirectionAndWoolPickTheListIntervalAndMirror) {
    const std::vector<PoseCase> cases = {
        {"stay", "up", true, &SheepBitmapData::stayUp, 5, 1},
        {"stay", "down", true, &SheepBitmapData::stayDown, 5, 1},
        {"stay", "right", true, &SheepBitmapData::stayRight, 5, 1},
        {"stay", "left", true, &SheepBitmapData::stayRight, 5, -1},
        {"stay", "up", false, &SheepBitmapData::stayUpSheared, 5, 1},
        {"stay", "down", false, &SheepBitmapData::stayDownSheared, 5, 1},
        {"stay", "left", false, &SheepBitmapData::stayRightSheared, 5, -1},
        {"walk", "up", true, &SheepBitmapData::walkUp, 5, 1},
        {"walk", "down", false, &SheepBitmapData::walkDownSheared, 5, 1},
        {"walk", "right", false, &SheepBitmapData::walkRightSheared, 5, 1},
        {"walk", "left", true, &SheepBitmapData::walkRight, 5, -1},
        {"run", "up", true, &SheepBitmapData::walkUp, 3, 1},
        {"run", "left", false, &SheepBitmapData::walkRightSheared, 3, -1},
        {"run", "down", false, &SheepBitmapData::walkDownSheared, 3, 1},
        {"eat", "up", false, &SheepBitmapData::eatUp, 5, 1},
        {"eat", "down", true, &SheepBitmapData::eatDown, 5, 1},
        {"eat", "right", false, &SheepBitmapData::eatRight, 5, 1},
        {"eat", "left", true, &SheepBitmapData::eatRight, 5, -1},
        {"sleep", "right", true, &SheepBitmapData::sleep, 0, 1},
        {"sleep", "left", false, &SheepBitmapData::sleep, 0, -1},
    };
    const auto& set = *bitmaps->sheepImagesOf(sheep->variety(2));
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(std::string(c.pose) + " " + c.direction + (c.grown ? " grown" : " shorn"));
        auto s = sheepOf(2);
        s->update("walk", "left", !c.grown);  // something else first: the case must replace it
        // Leaves one call on the count. If update did not reset it, a list with interval 5 would
        // seem to change after 4 calls.
        s->playLoop();
        s->update(c.pose, c.direction, c.grown);
        const PictureList& list = *(set.*c.list);
        EXPECT_EQ(shown(*s), pixels(list[0]));
        EXPECT_EQ(s->scaleX(), c.scaleX);
        EXPECT_EQ(s->scaleY(), 1);
        EXPECT_EQ(framesPerPicture(*s, list), c.interval);
    }
}

// Variety 0 is tested with sideways poses only, plus one facing up that it cannot show.
TEST_F(SheepObjectTest, TheCoinSheepShowsItsRightFacingListsAndKeepsItsLookForOthers) {
    const auto& set = *bitmaps->sheepImagesOf(sheep->variety(0));
    const std::vector<PoseCase> cases = {
        {"stay", "right", true, &SheepBitmapData::stayRight, 5, 1},
        {"stay", "left", true, &SheepBitmapData::stayRight, 5, -1},
        {"walk", "right", true, &SheepBitmapData::walkRight, 5, 1},
        {"run", "left", true, &SheepBitmapData::walkRight, 3, -1},
        {"sleep", "left", true, &SheepBitmapData::sleep, 0, -1},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(std::string(c.pose) + " " + c.direction);
        auto s = sheepOf(0);
        s->update(c.pose, c.direction, c.grown);
        EXPECT_EQ(shown(*s), pixels((*(set.*c.list))[0]));
        EXPECT_EQ(s->scaleX(), c.scaleX);
        EXPECT_EQ(framesPerPicture(*s, *(set.*c.list)), c.interval);
    }
    // Facing up it has no pictures: a log line, and the walk it showed goes on.
    auto s = sheepOf(0);
    s->update("walk", "right", true);
    // Cleared so that the count below covers just the next update.
    platform::Log::clearHistory();
    s->update("stay", "up", true);
    EXPECT_EQ(logLinesContaining("SheepObject.refresh"), 1u);
    EXPECT_EQ(shown(*s), pixels((*set.walkRight)[0]));
    EXPECT_EQ(framesPerPicture(*s, *set.walkRight), 5);
}

TEST_F(SheepObjectTest, StopFreezesSleepUpRestartsTheListAndAnUnknownPoseOnlyWarns) {
    const auto& set = *bitmaps->sheepImagesOf(sheep->variety(2));
    auto s = sheepOf(2);
    s->update("walk", "right", true);
    // Five calls are one full interval, which brings up the second picture.
    for (int i = 0; i < 5; ++i) s->playLoop();
    ASSERT_EQ(shown(*s), pixels((*set.walkRight)[1]));
    s->update("stop", "right", true);
    for (int i = 0; i < 12; ++i) s->playLoop();
    EXPECT_EQ(shown(*s), pixels((*set.walkRight)[1])) << "stop keeps the picture shown, no rewind";
    s->update("stay", "right", true);
    EXPECT_EQ(shown(*s), pixels((*set.stayRight)[0])) << "the next pose starts from its first picture";

    // Sleep facing up keeps the list but restarts it, one frame per picture.
    s->update("walk", "up", true);
    for (int i = 0; i < 5; ++i) s->playLoop();
    ASSERT_EQ(shown(*s), pixels((*set.walkUp)[1]));
    s->update("sleep", "up", true);
    s->playLoop();
    EXPECT_EQ(shown(*s), pixels((*set.walkUp)[1])) << "the restart rewinds, the first step moves on";
    // This list wraps after its second picture, so two calls at one frame per picture lead back to
    // the start.
    s->playLoop();
    EXPECT_EQ(shown(*s), pixels((*set.walkUp)[0]));

    // Facing left first makes the sprite mirrored: had the unknown pose below still applied its
    // direction, scaleX would have become 1.
    s->update("walk", "left", true);
    platform::Log::clearHistory();
    s->update("dance", "right", false);
    EXPECT_EQ(logLinesContaining("<WARNING> SheepObject.refresh"), 1u);
    EXPECT_EQ(logLinesContaining("\"dance\" facing \"right\""), 1u);
    EXPECT_EQ(s->scaleX(), -1);
    EXPECT_EQ(shown(*s), pixels((*set.walkRight)[0]));
}

TEST_F(SheepObjectTest, AnUnknownVarietyKeepsKindOnesLook) {
    auto s = std::make_shared<SheepObject>(*masters);
    const auto& kindOne = *bitmaps->sheepImagesOf(sheep->variety(1));
    EXPECT_EQ(shown(*s), pixels((*kindOne.stayRight)[0]));
    s->changeVariety("no-such-variety");
    EXPECT_EQ(logLinesContaining("no pictures for the variety"), 1u);
    // The set kept from kind 1 must still answer later poses, not just leave the old picture
    // standing.
    s->update("walk", "down", false);
    EXPECT_EQ(shown(*s), pixels((*kindOne.walkDownSheared)[0]));
}

// Holder offset per call, and the call on which the dust puff shows its first frame.
TEST_F(SheepObjectTest, TheBounceTakesItsOffsetsCallByCallAndStartsTheDustOnTheSeventh) {
    // The fall covers 37.4 per call, from -159 to -9.4 in five calls. The sixth call reaches the
    // ground, the eighth dips to 3 below it, and the eleventh is back at 0.
    const std::vector<double> expected = {-159, -121.6, -84.2, -46.8, -9.4, 0, 1.5, 3, 2, 1, 0, 0};
    // Offsets and dust must keep the same timing whether or not the sheep is drawn.
    for (bool draw : {true, false}) {
        SCOPED_TRACE(draw ? "drawing" : "not drawing");
        auto s = sheepOf(2);
        s->update("stay", "left", true);
        // A copy of the pointer, so it still names the old picture if the bitmap is given another.
        const auto picture = shown(*s);
        s->startLandOnAnimation();
        EXPECT_EQ(s->landOnFrame(), 0);
        for (size_t call = 0; call < expected.size(); ++call) {
            s->playLoop(draw);
            EXPECT_DOUBLE_EQ(s->holder().y(), expected[call]) << "call " << call;
            const auto* dust = s->runningLandOnEffect();
            // Calls are counted from 0 here, so 6 is the seventh.
            EXPECT_EQ(dust != nullptr, call >= 6) << "call " << call;
            if (call == 6) {
                ASSERT_NE(dust, nullptr);
                EXPECT_EQ(dust->parent(), s.get()) << "on the sheep, not in the bouncing holder";
                EXPECT_EQ(dust->y(), 2);
                EXPECT_FALSE(dust->mouseEnabled());
                const auto& layer = static_cast<const platform::Bitmap&>(*dust->getChildAt(0));
                EXPECT_NE(layer.bitmapData(), nullptr) << "its first frame shows in the same call";
            }
        }
        // The step number is 0 right after the start and -1 once the twelve calls are through.
        EXPECT_EQ(s->landOnFrame(), -1);
        if (!draw) {
            EXPECT_EQ(shown(*s), picture) << "only the picture waits";
        }
        // 13 dust frames from the seventh call: gone after the nineteenth, removed and disposed.
        for (int call = 12; call < 18; ++call) s->playLoop(draw);
        EXPECT_NE(s->runningLandOnEffect(), nullptr);
        s->playLoop(draw);
        EXPECT_EQ(s->runningLandOnEffect(), nullptr);
        // Only the holder is left.
        EXPECT_EQ(s->numChildren(), 1);
        EXPECT_EQ(s->scaleX(), -1) << "facing left mirrors the sprite and so the dust";
    }
}

TEST_F(SheepObjectTest, ARestartFromAnyStepBeginsAgainAtTheTop) {
    auto s = sheepOf(2);
    s->startLandOnAnimation();
    // Eight calls reach the deepest point, with the dust already started, so the restart meets a
    // bounce in full progress.
    for (int i = 0; i < 8; ++i) s->playLoop();
    s->startLandOnAnimation();
    s->playLoop();
    EXPECT_DOUBLE_EQ(s->holder().y(), -159);
    EXPECT_EQ(s->landOnFrame(), 1);
    // Together with the call above these make twelve, a whole bounce counted from the restart and
    // not from the first start.
    for (int i = 0; i < 11; ++i) s->playLoop();
    EXPECT_EQ(s->holder().y(), 0);
    EXPECT_EQ(s->landOnFrame(), -1);
}

TEST_F(SheepObjectTest, TheGrowBurstRunsTwentyTwoFramesThenRemovesItselfAndSurvivesDispose) {
    auto s = sheepOf(2);
    s->showGrowEffect();
    ASSERT_NE(s->runningGrowEffect(), nullptr);
    EXPECT_EQ(s->runningGrowEffect()->y(), 10);
    EXPECT_EQ(s->numChildren(), 2);
    // Undrawn calls count too: the burst is still there after 21 of them and gone after the
    // twenty-second.
    for (int i = 0; i < 21; ++i) s->playLoop(false);
    EXPECT_NE(s->runningGrowEffect(), nullptr);
    s->playLoop(false);
    EXPECT_EQ(s->runningGrowEffect(), nullptr);
    EXPECT_EQ(s->numChildren(), 1);

    // Disposed mid-burst: every later call does nothing.
    s->showGrowEffect();
    // Bounce and burst both run when the sheep is disposed, so dispose has to end two effects at
    // once.
    s->startLandOnAnimation();
    s->playLoop();
    s->dispose();
    EXPECT_EQ(s->numChildren(), 0);
    s->playLoop();
    s->update("walk", "left", true);
    s->showGrowEffect();
    s->changeVariety(sheep->variety(3));
    EXPECT_EQ(s->numChildren(), 0);
}

// Where the running grow burst's layers stand and what they show.
std::vector<std::string> burstLook(const SheepObject& s) {
    // One text per layer, in child order: whether it has a picture, then x, y, rotation and alpha.
    // Without a burst the result is empty. Texts make a mismatch readable in the test output.
    std::vector<std::string> out;
    const auto* burst = s.runningGrowEffect();
    if (!burst) return out;
    for (const auto& child : burst->children()) {
        const auto& layer = static_cast<const platform::Bitmap&>(*child);
        out.push_back(std::to_string(layer.bitmapData() != nullptr) + " " + std::to_string(layer.x()) + " " +
                      std::to_string(layer.y()) + " " + std::to_string(layer.rotation()) + " " +
                      std::to_string(layer.alpha()));
    }
    return out;
}

TEST_F(SheepObjectTest, EveryLaterGrowBurstLooksLikeTheFirstOfANewSheep) {
    auto used = sheepOf(2);
    used->showGrowEffect();
    // Plays the first burst to its end, so the next start follows a finished one.
    for (int i = 0; i < 22; ++i) used->playLoop(false);
    ASSERT_EQ(used->runningGrowEffect(), nullptr);
    // A second start cuts the running burst short: the third run starts over as well.
    used->showGrowEffect();
    // Five frames in, layers may have moved, turned or faded; the start that follows has to undo
    // that.
    for (int i = 0; i < 5; ++i) used->playLoop(false);
    used->showGrowEffect();
    auto fresh = sheepOf(2);
    fresh->showGrowEffect();
    // An equal count shows that the burst cut short was not left behind as an extra child.
    EXPECT_EQ(used->numChildren(), fresh->numChildren());
    for (int frame = 0; frame < 22; ++frame) {
        // Compared before both step, so the look straight after the start is covered as well as
        // the 21 looks that follow.
        ASSERT_EQ(burstLook(*used), burstLook(*fresh)) << "before frame " << frame;
        used->playLoop();
        fresh->playLoop();
    }
    EXPECT_EQ(used->runningGrowEffect(), nullptr);
    EXPECT_EQ(used->numChildren(), 1);
}

TEST_F(SheepObjectTest, ATapOnThePictureOrTheDustHasTheSheepAsItsTarget) {
    platform::Stage stage;
    auto s = sheepOf(2);
    s->setPosition(300, 400);
    stage.addChild(s);
    // The sheep itself must be reported, not the holder or bitmap inside it, since those are what
    // lies under the point.
    EXPECT_EQ(stage.hitTarget(300, 400), s);
    s->showGrowEffect();
    s->playLoop();
    // The burst now lies over the same point and must not become the target either.
    EXPECT_EQ(stage.hitTarget(300, 400), s);
    EXPECT_NE(stage.hitTarget(300, 200), s) << "nothing drawn there";
}

}  // namespace
}  // namespace tovinka::testing
