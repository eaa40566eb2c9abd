/*
 * Exercises timeline playback: how a clip moves between frames, which actions and scripts run on
 * entry, and how children are built, placed, reused or dropped as frames change. Most tests take
 * the ten-frame timeline from makeTimeline, alter an entry, and then step with stage ticks or jump
 * with gotos. Ticks move a clip while it is on the stage, whereas gotos work off it too. Counters
 * in the child factory show when an object was built and not brought back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace tovinka::platform {
namespace {

// A 10-frame timeline: labels "intro"@1, "loop"@4, "end"@9; a "star" child on frames 3..6 (moving by
// keyframes, tweened from 3 to 5) and a "bg" child on every frame.
std::shared_ptr<ClipTimeline> makeTimeline(int* built = nullptr) {
    // The counter is captured as a pointer, so it has to outlive the timeline.
    auto t = std::make_shared<ClipTimeline>();
    t->totalFrames = 10;
    t->labels = {{1, "intro"}, {4, "loop"}, {9, "end"}};
    // Frames count from 1 but this list from 0: actions[2] belongs to frame 3.
    t->actions.resize(10);
    TimelineChild bg{"bg", "bg", 1, 10, {}};
    // In a keyframe the first three values are frame, x and y, and the last two are alpha and
    // whether to tween towards the next keyframe. Frame 4 lies halfway, giving x 10, y 20 and
    // alpha 0.75.
    TimelineChild star{"star", "star", 3, 6, {{3, 0, 0, 1, 1, 0, 1, true}, {5, 20, 40, 1, 1, 0, 0.5, false}}};
    t->children = {bg, star};
    t->childFactory = [built](const std::string& symbol) -> std::shared_ptr<DisplayObject> {
        if (built) ++*built;
        if (symbol == "missing") return nullptr;
        return std::make_shared<Shape>();
    };
    return t;
}

// The log is shared by the whole process, so it is emptied before a test that searches or counts
// its lines. The stage is new for each test.
class MovieClipTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clearHistory(); }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
};

TEST_F(MovieClipTest, PlainClipIsOneEmptyFrame) {
    auto clip = std::make_shared<MovieClip>();
    EXPECT_EQ(clip->totalFrames(), 1);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), "");
    stage->addChild(clip);
    int runs = 0;
    // The playhead wraps from 1 to 1, which is no change of frame, so the script has no entry to
    // run on.
    clip->addFrameScript(1, [&] { ++runs; });
    stage->tickFrame();
    stage->tickFrame();
    EXPECT_EQ(runs, 0) << "a one-frame clip never re-enters its frame";
}

TEST_F(MovieClipTest, LabelsFollowTheRuntimeSemantics) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(makeTimeline());
    struct Case {
        int frame;
        const char* current;
        const char* exact;
    };
    // The current label is the last one at or before the frame, so frame 8 still reports "loop";
    // the frame label is empty unless a label sits exactly there.
    for (Case c : {Case{1, "intro", "intro"}, Case{3, "intro", ""}, Case{4, "loop", "loop"},
                   Case{8, "loop", ""}, Case{10, "end", ""}}) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentLabel(), c.current) << c.frame;
        EXPECT_EQ(clip->currentFrameLabel(), c.exact) << c.frame;
    }
    clip->gotoAndStop("loop");
    EXPECT_EQ(clip->currentFrame(), 4);
    // An unknown label moves nothing and does not even start playback: the clip stays stopped by
    // the goto before it.
    clip->gotoAndPlay("nowhere");
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(Log::contains("unknown label \"nowhere\""));
    // Frame numbers outside the timeline are clamped to its ends, unlike unknown labels, which are
    // ignored.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10);
    clip->gotoAndStop(-3);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(MovieClipTest, PlaysOnStageWrapsAndStopsOffStage) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(makeTimeline());
    stage->tickFrame();
    EXPECT_EQ(clip->currentFrame(), 1) << "not on the display list: does not advance";
    stage->addChild(clip);
    // Nine ticks lead from frame 1 to 10, and the tenth wraps to the start.
    for (int i = 0; i < 9; ++i) stage->tickFrame();
    EXPECT_EQ(clip->currentFrame(), 10);
    stage->tickFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->stop();
    stage->tickFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    stage->setFrameRate(0);
    clip->play();
    stage->tickFrame();
    EXPECT_EQ(clip->currentFrame(), 1) << "frame rate 0 runs no frames";
}

TEST_F(MovieClipTest, FrameActionsAndScriptsRunInOrderOncePerEntry) {
    auto t = makeTimeline();
    t->actions[2] = {{FrameAction::Kind::Event, 0, "reached3", ""}};
    t->actions[4] = {{FrameAction::Kind::Stop, 0, "", ""}};
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(t);
    std::vector<std::string> order;
    clip->addEventListener("reached3", [&](Event&) { order.push_back("action3"); });
    clip->addFrameScript(3, [&] { order.push_back("script3"); });
    clip->addFrameScript(5, [&] { order.push_back("script5"); });
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        order.push_back("enterFrame@" + std::to_string(clip->currentFrame()));
    });
    stage->addChild(clip);
    // A tick first moves the playhead, then runs the new frame's actions, then its scripts, and
    // sends ENTER_FRAME last. The Stop on frame 5 does not hold back script5, and the fifth tick
    // finds the clip stopped: no action or script runs again, but the event is still sent.
    for (int i = 0; i < 5; ++i) stage->tickFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"enterFrame@2", "action3", "script3", "enterFrame@3",
                                               "enterFrame@4", "script5", "enterFrame@5", "enterFrame@5"}));
    EXPECT_FALSE(clip->isPlaying());
    order.clear();
    // A goto runs the target frame's actions and scripts at once, without a tick and without
    // ENTER_FRAME.
    clip->gotoAndStop(3);
    clip->gotoAndStop(3);
    EXPECT_EQ(order, (std::vector<std::string>{"action3", "script3"}))
        << "a goto to the current frame runs nothing";
}

TEST_F(MovieClipTest, GotoFromAScriptEndsTheLeftFramesRemainingActions) {
    auto t = makeTimeline();
    // Frame 2 jumps to "end" and would hide the clip afterwards. Once the playhead has left, both
    // the rest of the action list and the script of frame 2 are abandoned, since they belong to a
    // frame no longer shown.
    t->actions[1] = {{FrameAction::Kind::GotoAndStop, 0, "end", ""}, {FrameAction::Kind::Hide, 0, "", ""}};
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(t);
    int script2 = 0;
    clip->addFrameScript(2, [&] { ++script2; });
    clip->gotoAndPlay(2);
    EXPECT_EQ(clip->currentFrame(), 9);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->visible()) << "the hide action after the goto must not run";
    EXPECT_EQ(script2, 0);
}

TEST_F(MovieClipTest, EndlessGotoLoopIsCutWithALogLine) {
    auto t = makeTimeline();
    // Frames 2 and 3 send the playhead to each other. Returning from the goto below is part of the
    // test, as the chain has no end of its own and is stopped by a depth limit.
    t->actions[1] = {{FrameAction::Kind::GotoAndPlay, 3, "", ""}};
    t->actions[2] = {{FrameAction::Kind::GotoAndPlay, 2, "", ""}};
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(t);
    clip->gotoAndPlay(2);
    EXPECT_TRUE(Log::contains("goto chain deeper"));
}

TEST_F(MovieClipTest, TimelineChildrenComeAndGoAndKeepIdentityInTheirSpan) {
    int built = 0;
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(makeTimeline(&built));
    stage->addChild(clip);
    // Frame 1 is populated as soon as the timeline is set: bg is there before any tick, and star
    // waits for frame 3.
    EXPECT_EQ(clip->numChildren(), 1);
    EXPECT_EQ(clip->getChildByName("star"), nullptr);
    stage->tickFrame();
    stage->tickFrame();  // frame 3
    // Holding this pointer keeps the object alive after the clip drops it, so a later child cannot
    // get the same address and pass for the old one.
    auto star = clip->getChildByName("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(clip->getChildIndex(star.get()), 1) << "timeline order: bg behind star";
    EXPECT_DOUBLE_EQ(star->x(), 0);
    stage->tickFrame();  // frame 4: halfway through the tween
    EXPECT_EQ(clip->getChildByName("star"), star);
    EXPECT_DOUBLE_EQ(star->x(), 10);
    EXPECT_DOUBLE_EQ(star->y(), 20);
    EXPECT_DOUBLE_EQ(star->alpha(), 0.75);
    star->setX(100);     // moved by code; the next frame is no keyframe, so the placement holds
    stage->tickFrame();  // frame 5: keyframe
    EXPECT_DOUBLE_EQ(star->x(), 20);
    // Frame 6 lies past the last keyframe, so nothing overwrites the position set by code.
    star->setX(100);
    stage->tickFrame();  // frame 6
    EXPECT_DOUBLE_EQ(star->x(), 100);
    stage->tickFrame();  // frame 7: out of the span
    EXPECT_EQ(clip->getChildByName("star"), nullptr);
    EXPECT_EQ(star->parent(), nullptr);
    auto bg = clip->getChildByName("bg");
    // From frame 7 the six ticks pass 8, 9, 10, 1 and 2 and end on 3, where star's span begins
    // again.
    for (int i = 0; i < 6; ++i) stage->tickFrame();  // wraps to 3
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_NE(clip->getChildByName("star"), star) << "a new span entry builds a new child";
    EXPECT_EQ(clip->getChildByName("bg"), bg) << "spanning every frame survives the wrap";
    // One bg and two stars, the second made after the wrap.
    EXPECT_EQ(built, 3);
    clip->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(clip->getChildByName("star")->x(), 20) << "a goto places children for the target frame";
}

TEST_F(MovieClipTest, AReusableChildComesBackAsTheSameObjectPlacedForItsFrame) {
    int built = 0;
    auto timeline = makeTimeline(&built);
    // Entry 1 is star. With this flag a child that leaves its span is kept by the clip and brought
    // back in place of a new one.
    timeline->children[1].reusable = true;
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(timeline);
    stage->addChild(clip);
    clip->gotoAndStop(4);
    auto star = clip->getChildByName("star");
    ASSERT_NE(star, nullptr);
    clip->gotoAndStop(8);
    EXPECT_EQ(clip->getChildByName("star"), nullptr);
    // The object comes back with the placement of frame 5, not the one it had when it left on
    // frame 4.
    clip->gotoAndStop(5);
    EXPECT_EQ(clip->getChildByName("star"), star) << "the look was built anew";
    EXPECT_DOUBLE_EQ(star->x(), 20);
    EXPECT_DOUBLE_EQ(star->alpha(), 0.5);
    EXPECT_EQ(clip->getChildIndex(star.get()), 1);
    // One bg and one star: the return to the span called no factory.
    EXPECT_EQ(built, 2);
}

// What a timeline child clip shows: its placement, visibility, frame, play state and its own children.
std::string describe(const DisplayObject& object) {
    // Two clips that give the same text count as equal in the tests, so a property left out here
    // is not compared. Plain shapes end after the visibility; clips go on with frame, play state
    // and, by recursion, their children.
    std::string out = object.name() + " x" + std::to_string(object.x()) + " y" + std::to_string(object.y()) +
                      " a" + std::to_string(object.alpha()) + (object.visible() ? " shown" : " hidden");
    if (const auto* clip = dynamic_cast<const MovieClip*>(&object)) {
        out +=
            " frame" + std::to_string(clip->currentFrame()) + (clip->isPlaying() ? " playing" : " stopped");
        for (int i = 0; i < clip->numChildren(); ++i) out += " [" + describe(*clip->getChildAt(i)) + "]";
    }
    return out;
}

// The reused child is compared with one from a clip that has never been anywhere else, so any
// leftover state shows as a difference in the text.
TEST_F(MovieClipTest, AClipJumpingBackAndForthReusesItsChildrenAndShowsWhatAFreshClipWould) {
    // "star" is a reusable clip whose own "bg" is reusable too; it is dropped on 7 and added again on 8..9.
    int built = 0;
    auto inner = makeTimeline();
    inner->children[0].reusable = true;
    FrameAction stop;
    stop.kind = FrameAction::Kind::Stop;
    inner->actions[0] = {stop};
    auto outer = makeTimeline();
    outer->children[1].reusable = true;
    // The copy keeps the name, symbol and reusable flag, so the same star object is expected to
    // serve both spans, though they are separate timeline entries.
    TimelineChild again = outer->children[1];
    again.firstFrame = 8;
    again.lastFrame = 9;
    again.keyframes = {{8, 5, 6, 1, 1, 0, 1, false}};
    outer->children.push_back(again);
    outer->childFactory = [&](const std::string& symbol) -> std::shared_ptr<DisplayObject> {
        ++built;
        if (symbol != "star") return std::make_shared<Shape>();
        auto clip = std::make_shared<MovieClip>();
        clip->setTimeline(inner);
        return clip;
    };
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(outer);
    stage->addChild(clip);
    clip->gotoAndStop(4);
    auto star = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("star"));
    ASSERT_NE(star, nullptr);
    // The jumps start from frame 4 and cover leaving (7, 1), entering from outside (5, 9) and
    // passing straight between the spans (5 to 8, 9 to 3). The last one, 3 to 4, is the one that
    // stays within a span.
    for (int frame : {7, 5, 8, 1, 9, 3, 4}) {
        // Code changes the child's state; a jump that brings it back shows it as the timeline has it.
        star->gotoAndPlay(7);
        star->setVisible(false);
        star->setX(99);
        // Numbers the spans: 1 for frames 3 to 6, 2 from frame 8 on, and 0 where star is absent.
        // Going from 1 to 2 is a change of span even though star is shown on both sides.
        auto spanOf = [](int f) { return f >= 3 && f <= 6 ? 1 : f >= 8 ? 2 : 0; };
        const bool staysInSpan =
            spanOf(clip->currentFrame()) != 0 && spanOf(clip->currentFrame()) == spanOf(frame);
        // Taken right before the jump, because the comparison clip below uses the same factory and
        // raises the same counter.
        const int before = built;
        clip->gotoAndStop(frame);
        EXPECT_EQ(built, before) << "frame " << frame << ": the jump built a child";
        auto fresh = std::make_shared<MovieClip>();
        fresh->setTimeline(outer);
        fresh->gotoAndStop(frame);
        auto shown = clip->getChildByName("star");
        auto expected = fresh->getChildByName("star");
        // Both clips must agree on whether star exists; on frames 7 and 1 neither has it and the
        // round ends.
        ASSERT_EQ(shown == nullptr, expected == nullptr) << "frame " << frame;
        if (!shown) continue;
        EXPECT_EQ(shown, star) << "frame " << frame << ": the child was built anew";
        EXPECT_EQ(clip->getChildIndex(shown.get()), fresh->getChildIndex(expected.get()))
            << "frame " << frame;
        // Within a span the timeline leaves the child alone, so the changes made by code remain
        // and a comparison with a fresh clip would fail.
        if (staysInSpan) {
            EXPECT_EQ(star->currentFrame(), 7) << "a child staying in its span keeps its state";
            EXPECT_FALSE(star->visible());
        } else {
            EXPECT_EQ(describe(*shown), describe(*expected)) << "frame " << frame;
        }
    }
}

// Listeners and added children cannot be told apart from the timeline's own state when a child is
// put back, so reuse is given up for such a child and the factory is called again.
TEST_F(MovieClipTest, AChildThatCodeWiredOrDecoratedIsMadeAnewWhenItsSpanComesBack) {
    // "star" is reusable and lives on frames 3..6; code touches it on frame 4, the clip leaves and returns.
    const std::vector<std::pair<std::string, std::function<void(MovieClip&)>>> touches = {
        {"a listener",
         [](MovieClip& star) { star.addEventListener(Event::REMOVED_FROM_STAGE, [](Event&) {}); }},
        {"a child of its own", [](MovieClip& star) { star.addChild(std::make_shared<Shape>()); }},
    };
    for (const auto& [what, touch] : touches) {
        int built = 0;
        auto outer = makeTimeline();
        outer->children[1].reusable = true;
        outer->childFactory = [&](const std::string& symbol) -> std::shared_ptr<DisplayObject> {
            ++built;
            if (symbol != "star") return std::make_shared<Shape>();
            auto star = std::make_shared<MovieClip>();
            star->setTimeline(makeTimeline());
            return star;
        };
        auto clip = std::make_shared<MovieClip>();
        clip->setTimeline(outer);
        stage->addChild(clip);
        clip->gotoAndStop(4);
        auto star = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("star"));
        ASSERT_NE(star, nullptr) << what;
        // The touch comes while star is in its span; it is the departure to frame 7 and the return
        // to 4 that must then yield a new object.
        touch(*star);
        clip->gotoAndStop(7);
        const int before = built;
        clip->gotoAndStop(4);
        auto back = clip->getChildByName("star");
        ASSERT_NE(back, nullptr) << what;
        EXPECT_NE(back, star) << what << ": a touched child came back";
        // Exactly one build: bg spans the whole timeline and is never dropped, so star alone is
        // made again.
        EXPECT_EQ(built, before + 1) << what;
        EXPECT_FALSE(back->hasAnyEventListener()) << what;
        // The stage is shared by the rounds, so this clip is taken off before the next one is
        // added.
        stage->removeChild(clip.get());
    }
}

TEST_F(MovieClipTest, CodeAddedChildrenStayInFrontOfTimelineChildren) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(makeTimeline());
    auto label = std::make_shared<Shape>();
    clip->addChild(label);
    // The label was added while bg alone existed; star arrives on frame 3 and must be inserted
    // below the label, not appended, for the order bg, star, label.
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildAt(clip->numChildren() - 1), label);
}

TEST_F(MovieClipTest, MissingSymbolIsSkippedWithOneLogLine) {
    auto t = makeTimeline();
    // The ghost spans all ten frames and the factory returns null for its symbol. It is therefore
    // still absent on the later ticks, and the clip must not log it again on them.
    t->children.push_back({"missing", "ghost", 1, 10, {}});
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(t);
    stage->addChild(clip);
    stage->tickFrame();
    stage->tickFrame();
    EXPECT_EQ(clip->getChildByName("ghost"), nullptr);
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 otherwise.
    for (const auto& line : Log::history()) lines += line.find("\"missing\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(MovieClipTest, ChildrenAdvanceAfterParentsAndNewChildrenWaitAFrame) {
    auto t = makeTimeline();
    // The symbol chooses what the factory builds, while the name stays "star", which is what the
    // lookup below uses.
    t->children[1].symbol = "clip";
    std::vector<std::string> order;
    auto inner = std::make_shared<ClipTimeline>(*makeTimeline());
    t->childFactory = [&](const std::string& symbol) -> std::shared_ptr<DisplayObject> {
        if (symbol != "clip") return std::make_shared<Shape>();
        auto c = std::make_shared<MovieClip>();
        c->setTimeline(inner);
        c->addFrameScript(2, [&] { order.push_back("child2"); });
        return c;
    };
    auto clip = std::make_shared<MovieClip>();
    clip->setTimeline(t);
    clip->addFrameScript(3, [&] { order.push_back("parent3"); });
    clip->addFrameScript(4, [&] { order.push_back("parent4"); });
    stage->addChild(clip);
    stage->tickFrame();
    // The child is built during this tick but does not advance in it, or it would already stand on
    // frame 2.
    stage->tickFrame();  // parent 3 builds the child clip on its frame 1
    auto child = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("star"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->currentFrame(), 1);
    stage->tickFrame();
    // On the third tick the parent reaches 4 and runs its script before the child moves to 2, so
    // "parent4" comes ahead of "child2".
    EXPECT_EQ(order, (std::vector<std::string>{"parent3", "parent4", "child2"}));
}

}  // namespace
}  // namespace tovinka::platform
