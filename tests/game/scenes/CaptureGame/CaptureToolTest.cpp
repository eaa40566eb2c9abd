/*
 * Steps the hand net and the throwing net on a bare display stage and checks when each lands,
 * breaks, fades or lets a sheep escape. Tools report through three callbacks, which the fixture
 * writes down together with its own frame number, so one string such as "landed@14" proves both
 * the event and its time. Tests set that number back to 0 just before the action they time. Sounds
 * are stamped with the same number, so they can be compared with the reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "scenes/CaptureGame/Tools/Ami.h"
#include "scenes/CaptureGame/Tools/Toami.h"
#include "scenes/Common/Sheep.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::Tools::Ami;
using scenes::CaptureGame::Tools::BaseCaptureTool;
using scenes::CaptureGame::Tools::IFCaptureTool;
using scenes::CaptureGame::Tools::Toami;

// A tool on the display stage with its three reports and the sounds recorded per frame.
class CaptureToolTest : public CaptureFixture {
protected:
    template <typename Tool>
    std::shared_ptr<Tool> made() {
        auto tool = std::make_shared<Tool>(links());
        // The lambdas read `frame` when they are called, so an entry carries the frame of the
        // report. They are set before show, so a report made while showing would be recorded too.
        tool->setDownedCallback([this](IFCaptureTool&) { events.push_back("landed@" + std::to_string(frame)); });
        tool->setSheepEscapedCallback(
            [this](IFCaptureTool&) { events.push_back("escaped@" + std::to_string(frame)); });
        tool->setHiddenCallback([this](IFCaptureTool&) { events.push_back("gone@" + std::to_string(frame)); });
        stage->addChild(tool);
        tool->show(300, 800);
        return tool;
    }
    // One frame of the capture scene: the clips advance, then the tool's step.
    void step(IFCaptureTool& tool, int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The number goes up first, so whatever happens in the first step after a reset is
            // stamped 1.
            ++frame;
            tick();
            tool.playLoop();
        }
    }
    // Steps until the tool has reported gone; the frames taken, or -1.
    int untilGone(IFCaptureTool& tool, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            step(tool);
            // Only the newest event is tested, so a landing or an escape on the way does not end
            // the wait.
            if (!events.empty() && events.back().rfind("gone@", 0) == 0) return i;
        }
        return -1;
    }
    // A sound that was never heard reads as 0 from the map, and recorded frames start at 1, so a
    // missing sound fails the comparison.
    void soundAt(const std::string& name, int at) { EXPECT_EQ(soundFrames[name], at) << name; }
    void stepRecordingSounds(IFCaptureTool& tool, int n) {
        for (int i = 0; i < n; ++i) {
            const size_t before = sounds.size();
            step(tool);
            // Names added during the step get its frame number. A sound heard twice keeps the
            // later frame.
            for (size_t k = before; k < sounds.size(); ++k) soundFrames[sounds[k]] = frame;
        }
    }

    int frame = 0;
    std::vector<std::string> events;
    std::map<std::string, int> soundFrames;
};

TEST_F(CaptureToolTest, HandNetCatchLandsOnceRestsThenBreaksWithItsSound) {
    auto ami = made<Ami>();
    EXPECT_EQ(ami->toolName(), "ami");
    EXPECT_TRUE(ami->isShowing());
    EXPECT_EQ(ami->currentLabel(), "init");
    // The tool does not stand where it was shown: from (300, 800) the hand net moves 60 right and
    // 150 up.
    EXPECT_DOUBLE_EQ(ami->x(), 360);
    EXPECT_DOUBLE_EQ(ami->y(), 650);
    step(*ami, 3);
    EXPECT_TRUE(events.empty()) << "idle on init";
    frame = 0;
    const double x = ami->x(), y = ami->y();
    ami->down();
    // Twenty frames run past the landing at 14, so a second landing report would appear in the
    // list.
    stepRecordingSounds(*ami, 20);
    EXPECT_EQ(events, std::vector<std::string>{"landed@14"}) << "frame 16 after 14 frames, reported once";
    EXPECT_EQ(ami->currentLabel(), "downed");
    soundAt("AMI_TRY", 5);
    EXPECT_DOUBLE_EQ(ami->x(), x) << "no adjust point: it falls where it was let go";
    EXPECT_DOUBLE_EQ(ami->y(), y);
    ami->broken();
    // The count stands at 20 when the net breaks, so the sound at 27 comes seven frames later.
    // With the 15 that follow, the net is gone 22 frames after broken().
    stepRecordingSounds(*ami, 7);
    soundAt("AMI_BROKEN", 27);
    EXPECT_EQ(ami->currentLabel(), "break");
    const int gone = untilGone(*ami);
    EXPECT_EQ(gone, 15) << "from frame 25 to the broken frame 40";
    EXPECT_EQ(events.back(), "gone@" + std::to_string(frame));
}

TEST_F(CaptureToolTest, HandNetOnTheAlpacaFadesAndIsGoneOnHidden) {
    auto ami = made<Ami>();
    ami->setIsCapturedVeradi(true);
    ami->down();
    step(*ami, 14);
    ASSERT_EQ(events.size(), 1u);
    ami->fadeOut();
    EXPECT_EQ(untilGone(*ami), 12) << "fadeout 41 to hidden 53";
    // Two entries, the landing and the end, show that the fade brings no escape report.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(ami->isCapturedVeradi());
}

TEST_F(CaptureToolTest, HandNetSlidesHalfTheWholeDistanceEachFallingFrame) {
    auto ami = made<Ami>();
    const platform::Point aim = ami->shadeCenterGlobalPoint();
    const platform::Point target{aim.x + 57.6, aim.y - 33.2};
    ami->setAdjustPoint(target);
    ami->down();
    double gap = aim.x - target.x;
    for (int i = 0; i < 13; ++i) {
        step(*ami);
        // Each frame removes half of the whole part of the gap: -57.6 loses 28.5 and becomes
        // -29.1, then -14.6, -7.6, -4.1, -2.1, -1.1 and -0.6. There the whole part is 0 and the
        // slide stops by itself.
        const double cut = std::trunc(gap);
        const double expected = gap - cut / 2;
        EXPECT_NEAR(ami->shadeCenterGlobalPoint().x - target.x, expected, 1e-9) << i;
        gap = expected;
    }
    // The part below one pixel is never removed, so the test asks for less than 1 and not for 0.
    EXPECT_LT(std::abs(ami->shadeCenterGlobalPoint().x - target.x), 1);
    EXPECT_LT(std::abs(ami->shadeCenterGlobalPoint().y - target.y), 1);
    const double restX = ami->x();
    // The 13 steps above end one frame before the landing at 14; these three carry the net across
    // it.
    step(*ami, 3);
    EXPECT_DOUBLE_EQ(ami->x(), restX) << "no sliding once it rests";
}

TEST_F(CaptureToolTest, HandNetBreakOutFollowsThePathAndReportsEscapeBeforeGone) {
    auto ami = made<Ami>();
    auto sheep = std::make_shared<scenes::Common::Sheep>(links());
    sheep->initialize(5);
    ami->setCapturedSheepList({sheep});
    ami->setIsDelayEscape(true);
    ami->down();
    step(*ami, 14);
    ASSERT_EQ(events.size(), 1u);
    // Landing has been checked by now, so the number starts again and the times below count from
    // escape().
    frame = 0;
    sounds.clear();
    ami->escape(sheep->no);
    // escape() jumps straight to frame 54 and puts a sheep of its own into the guide clip, whose
    // path the sheep then follows.
    EXPECT_EQ(ami->currentFrame(), 54);
    EXPECT_EQ(ami->escapingSheep()->parent(), ami->guide().get());
    EXPECT_EQ(ami->escapingSheep()->pose, "run");
    EXPECT_EQ(ami->escapingSheep()->direction, "right");
    struct Key {
        int frame;
        double x, y, rotation, alpha;
    };
    // The positions are in other coordinates than the guide's: `look` adds 59 to x and takes 42.75
    // from y. A row of (0, 0) at frame 74 therefore means the guide at (-59, 42.75).
    const std::vector<Key> keys = {{54, -2.01, 0.28, 0, 1},   {74, 0, 0, 0, 1},        {78, 0, -67.5, -11, 1},
                                   {88, 97.63, -18.6, 10, 1}, {111, 255.39, -19.6, 0, 1}, {112, 0, 0, 0, 0.879}};
    std::map<int, Key> seen;
    const auto look = [&] {
        const auto& g = *ami->guide();
        seen[ami->currentFrame()] = {ami->currentFrame(), g.x() + 59, g.y() - 42.75, g.rotation(), g.alpha()};
    };
    // Frame 54 is recorded before any step, because the first step already moves on to 55.
    look();
    for (int i = 0; i < 80 && events.size() == 1; ++i) {
        const size_t before = sounds.size();
        step(*ami);
        for (size_t k = before; k < sounds.size(); ++k) soundFrames[sounds[k]] = frame;
        // The last step adds both closing reports, so the guide is no longer read once the list
        // has grown.
        if (events.size() == 1) look();
        if (frame == 5) {
            EXPECT_EQ(ami->guide()->getChildByName("placeholder"), nullptr);
        }
        if (frame == 14) {
            EXPECT_EQ(ami->getChildAs<platform::MovieClip>("dirtEffect")->currentLabel(), "init");
        }
        if (frame == 15) {
            EXPECT_EQ(ami->getChildAs<platform::MovieClip>("dirtEffect")->currentLabel(), "show");
        }
    }
    soundAt("SURPRISED", 5);
    EXPECT_EQ(ami->getChildAs<platform::MovieClip>("surprisedEffect")->currentLabel(), "init") << "played and ended";
    for (const auto& key : keys) {
        ASSERT_TRUE(seen.count(key.frame)) << key.frame;
        const auto& got = seen[key.frame];
        // For frame 112 just the alpha is compared; the zeros in its row are fillers.
        if (key.frame != 112) {
            EXPECT_NEAR(got.x, key.x, 1e-6) << key.frame;
            EXPECT_NEAR(got.y, key.y, 1e-6) << key.frame;
            EXPECT_NEAR(got.rotation, key.rotation, 1e-6) << key.frame;
        }
        EXPECT_NEAR(got.alpha, key.alpha, 1e-3) << key.frame;
    }
    // Both reports carry frame 68, so their places in the list alone prove that the escape comes
    // first.
    EXPECT_EQ(events, (std::vector<std::string>{"landed@14", "escaped@68", "gone@68"}))
        << "frame 122 is 68 frames after 54; the escape report first";
    EXPECT_EQ(ami->escapingSheep()->parent(), nullptr);
}

TEST_F(CaptureToolTest, CancelledToolsAreGoneOnceTheirEffectEndsAndIdleEffectsNeverReadHidden) {
    for (const bool hand : {true, false}) {
        events.clear();
        frame = 0;
        std::shared_ptr<BaseCaptureTool> tool;
        if (hand) {
            tool = made<Ami>();
        } else {
            tool = made<Toami>();
        }
        // Thirty idle frames may bring no report, and the effect must not rest on "hidden" before
        // a cancel has started it.
        step(*tool, 30);
        EXPECT_TRUE(events.empty()) << hand;
        EXPECT_NE(tool->cancelEffectClip()->currentLabel(), "hidden");
        frame = 0;
        tool->cancel();
        // The tool counts as not showing from the call on, although it reports gone only eight
        // frames later.
        EXPECT_FALSE(tool->isShowing());
        EXPECT_EQ(tool->cancelEffectClip()->currentLabel(), "show");
        EXPECT_EQ(untilGone(*tool), 8) << "the effect's frames 2 to 10, hand net " << hand;
        // The gone report stands alone: a cancelled tool never reports a landing.
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(CaptureToolTest, ThrowingNetLandsWhereAimedFadesAndABrokenRestartsTheFade) {
    auto toami = made<Toami>();
    EXPECT_EQ(toami->toolName(), "toami");
    EXPECT_EQ(toami->currentFrame(), 2) << "from frame 1 on to frame 2";
    EXPECT_EQ(toami->currentLabel(), "init");
    EXPECT_DOUBLE_EQ(toami->x(), 300);
    EXPECT_DOUBLE_EQ(toami->y(), 650);
    toami->setAdjustPoint({10, 10});
    // The adjust point lies far away at x = 10, yet x stays at 300: this tool does not slide to a
    // sheep as the hand net does.
    toami->adjustToSheep();
    EXPECT_DOUBLE_EQ(toami->x(), 300);
    frame = 0;
    toami->down();
    // It lands at 15, one frame later than the hand net, and is already fading when that step
    // ends.
    step(*toami, 15);
    EXPECT_EQ(events, std::vector<std::string>{"landed@15"});
    EXPECT_EQ(toami->currentLabel(), "fadeout");
    EXPECT_DOUBLE_EQ(toami->x(), 300) << "it lands where it was aimed";
    step(*toami, 2);
    toami->broken();
    EXPECT_EQ(toami->currentFrame(), 19) << "the fade starts again";
    // The fade is two frames in when it starts again at clip frame 19, and six more end it: 15 + 2
    // + 6 = 23.
    EXPECT_EQ(untilGone(*toami), 6);
    EXPECT_EQ(events.back(), "gone@23");
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CaptureToolTest, TheThrowingNetsCaptureAreaIsTestedByItsShape) {
    auto toami = made<Toami>();
    auto ami = made<Ami>();
    const auto& area = *toami->captureArea();
    const platform::Rect bounds = area.getBounds(stage.get());
    const double cx = bounds.x + bounds.width / 2, cy = bounds.y + bounds.height / 2;
    EXPECT_DOUBLE_EQ(area.alpha(), 0) << "see-through";
    EXPECT_TRUE(area.hitTestPoint(cx, cy, true));
    // A point 4 pixels in from the corner lies within the bounds but outside an ellipse that fills
    // them. The last argument of hitTestPoint chooses between the two tests, so the same point
    // gives both answers.
    const double cornerX = bounds.x + 4, cornerY = bounds.y + 4;
    EXPECT_TRUE(area.hitTestPoint(cornerX, cornerY, false)) << "inside the bounds";
    EXPECT_FALSE(area.hitTestPoint(cornerX, cornerY, true)) << "outside the ellipse";
    const platform::Rect handBounds = ami->captureArea()->getBounds(stage.get());
    // The hand net's area passes the shape test even 2 pixels from its corner, which an ellipse
    // would fail.
    EXPECT_TRUE(ami->captureArea()->hitTestPoint(handBounds.x + 2, handBounds.y + 2, true)) << "a rectangle";
    // The throwing net's aim point must be the middle of its capture area, since the hits are
    // judged around it.
    const platform::Point aim = toami->shadeCenterGlobalPoint();
    EXPECT_NEAR(aim.x, cx, 1e-9);
    EXPECT_NEAR(aim.y, cy, 1e-9);
    EXPECT_TRUE(toami->missArea()->hitTestPoint(cornerX, cornerY, true)) << "the miss area is wider";
}

TEST_F(CaptureToolTest, StocksComeFromThePlayerState) {
    auto ami = made<Ami>();
    auto toami = made<Toami>();
    EXPECT_EQ(ami->stock(), pro().amiStock());
    EXPECT_EQ(toami->stock(), pro().toamiStock());
    // The stock is raised after the tool was made, so the tool must follow the player state and
    // not keep the number it started with.
    pro().addToamiStock(3);
    EXPECT_EQ(toami->stock(), pro().toamiStock());
}

}  // namespace
}  // namespace tovinka::testing
