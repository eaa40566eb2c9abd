/*
 * Changes the display tree and its listeners at awkward moments, above all from inside event
 * handlers and frame scripts, and checks what still runs and in which order. The tests record
 * calls in lists or strings, then compare them after a dispatch, a click or a frame tick. Many
 * also watch ownership: containers share ownership of their children, so dropping the last
 * reference destroys an object while others may still point back to it. Listeners therefore
 * capture raw pointers or references where an owning one would keep the object alive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace tovinka::platform {
namespace {

// The fill is never ended, and the sprite must take hits all the same, as the click test below
// relies on it.
std::shared_ptr<Sprite> filled(double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

TEST(TreeMutationTest, AddingAChildWithAParentMovesItAndStageEventsFollow) {
    auto stage = std::make_shared<Stage>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    auto child = std::make_shared<Shape>();
    std::vector<std::string> seen;
    child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { seen.push_back("added"); });
    child->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event& e) {
        // Records whether the child can still reach its stage when it hears of the removal; the
        // expected text says that it can.
        seen.push_back(std::string("removed, stage ") + (e.targetObject()->stage() ? "set" : "null"));
    });
    a->addChild(child);
    EXPECT_TRUE(seen.empty());
    stage->addChild(a);
    // The container b is not on the stage, so this one call takes the child from a and off the
    // stage. Nothing needs to remove it first, and the events show one removal.
    b->addChild(child);
    EXPECT_EQ(child->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->stage(), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"added", "removed, stage set"}));
    EXPECT_EQ(a->addChild(a), nullptr) << "no cycles";
    // With a inside b, adding b to a would close a loop, so the call below is refused with null
    // like the direct case.
    b->addChild(a);
    EXPECT_EQ(a->addChild(b), nullptr) << "no cycles through descendants";
}

TEST(TreeMutationTest, ListenersChangingListenersDuringDispatchAreNeitherSkippedNorDoubled) {
    auto s = std::make_shared<Sprite>();
    std::vector<int> calls;
    // Declared before the first listener, which captures it by reference; its value is set only
    // when the second listener is added.
    ListenerId second = 0;
    s->addEventListener("ping", [&](Event&) {
        calls.push_back(1);
        s->removeEventListener(second);  // removed before its turn: not called
        s->addEventListener("ping", [&](Event&) { calls.push_back(9); });  // added: from the next dispatch
    });
    second = s->addEventListener("ping", [&](Event&) { calls.push_back(2); });
    s->addEventListener("ping", [&](Event&) { calls.push_back(3); });
    Event e("ping");
    s->dispatchEvent(e);
    // The 2 is missing since its listener was removed before its turn, and the 9 since its
    // listener came after the dispatch had begun.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(TreeMutationTest, AnEventThatDoesNotBubbleMeetsOnTheWayOnlyCaptureListenersOfItsType) {
    auto top = std::make_shared<Sprite>(), middle = std::make_shared<Sprite>(),
         target = std::make_shared<Sprite>();
    top->addChild(middle);
    middle->addChild(target);
    std::vector<std::string> seen;
    top->addEventListener("ping", [&](Event&) { seen.push_back("top capture"); }, true);
    top->addEventListener("pong", [&](Event&) { seen.push_back("top pong capture"); }, true);
    middle->addEventListener("ping", [&](Event&) { seen.push_back("middle bubble"); });
    target->addEventListener("ping", [&](Event&) { seen.push_back("target"); });
    // An event made from a type alone does not bubble, so the listener on the middle sprite stays
    // silent while the capture listener above it runs.
    Event ping("ping");
    target->dispatchEvent(ping);
    EXPECT_EQ(seen, (std::vector<std::string>{"top capture", "target"}));
    seen.clear();
    // No listener has this type, neither capture nor ordinary, so a dispatch that ignored the type
    // on the way down would show here.
    Event other("pang");
    target->dispatchEvent(other);
    EXPECT_TRUE(seen.empty());
}

TEST(TreeMutationTest, DispatchesInsideListenersKeepEachSnapshotApart) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    std::vector<std::string> seen;
    ListenerId late = 0;
    a->addEventListener("go", [&](Event&) {
        seen.push_back("a1");
        Event inner("go");
        b->dispatchEvent(inner);
    });
    late = a->addEventListener("go", [&](Event&) { seen.push_back("a2"); });
    b->addEventListener("go", [&](Event&) {
        seen.push_back("b1");
        Event innermost("go");
        // The third dispatch runs while the two outer ones are still under way. That b2 follows c1
        // shows that b's own list of listeners survived it.
        c->dispatchEvent(innermost);
        // Reaches back to the outermost dispatch, which is waiting in its first listener; a2 must
        // then be left out.
        a->removeEventListener(late);  // removed before its turn in the outer dispatch
    });
    b->addEventListener("go", [&](Event&) { seen.push_back("b2"); });
    c->addEventListener("go", [&](Event&) { seen.push_back("c1"); });
    Event outer("go");
    a->dispatchEvent(outer);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "c1", "b2"}));
}

TEST(TreeMutationTest, HandlerRemovingItsOwnObjectAndDroppingItIsSafe) {
    auto stage = std::make_shared<Stage>();
    auto layer = std::make_shared<Sprite>();
    stage->addChild(layer);
    // A weak pointer observes the button without owning it, so it can tell whether the button was
    // really destroyed.
    std::weak_ptr<Sprite> watch;
    int bubbledToStage = 0;
    {
        auto button = filled(50, 50);
        watch = button;
        layer->addChild(button);
        // With the shared pointer captured here, the button would own its own listener's reference
        // and never go away.
        button->addEventListener(MouseEvent::CLICK, [&, raw = button.get()](Event&) {
            layer->removeChild(raw);
            stage->removeChild(layer.get());  // the parent goes too
            // The last reference the test holds to the layer goes while the click is still being
            // delivered, so dispatch itself has to keep the objects on its path alive until it
            // ends.
            layer.reset();
        });
    }
    stage->addEventListener(MouseEvent::CLICK, [&](Event&) { ++bubbledToStage; });
    stage->pointerDown(0, 10, 10);
    stage->pointerUp(0, 10, 10);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(bubbledToStage, 1) << "the path is fixed when dispatch starts";
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST(TreeMutationTest, FrameScriptsRemovingClipsAndSiblingsDuringThePass) {
    auto stage = std::make_shared<Stage>();
    auto timeline = std::make_shared<ClipTimeline>();
    timeline->totalFrames = 3;
    std::vector<std::shared_ptr<MovieClip>> clips;
    std::vector<std::string> ran;
    for (int i = 0; i < 4; ++i) {
        auto c = std::make_shared<MovieClip>();
        c->setTimeline(timeline);
        c->setName(std::string("c").append(std::to_string(i)));
        stage->addChild(c);
        clips.push_back(c);
    }
    // c0 removes itself; c1 removes c2 (a later sibling) and adds a new playing clip.
    clips[0]->addFrameScript(2, [&, raw = clips[0].get()] {
        ran.push_back("c0");
        stage->removeChild(raw);
    });
    clips[1]->addFrameScript(2, [&] {
        ran.push_back("c1");
        stage->removeChild(clips[2].get());
        auto fresh = std::make_shared<MovieClip>();
        fresh->setTimeline(timeline);
        // The new clip gets its script on frame 2, so its name would appear in the first list if
        // the pass that is running also moved it on.
        fresh->addFrameScript(2, [&] { ran.push_back("fresh"); });
        stage->addChild(fresh);
    });
    clips[2]->addFrameScript(2, [&] { ran.push_back("c2"); });
    clips[3]->addFrameScript(2, [&] { ran.push_back("c3"); });
    clips.clear();  // the stage is the only owner now
    // Clips begin on frame 1, so this tick enters frame 2 and runs the scripts there, in child
    // order.
    stage->tickFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"c0", "c1", "c3"}));
    ran.clear();
    // In these two ticks the old clips go from frame 2 to 3 and back to 1, past no script. The new
    // clip goes from 1 to 2 to 3 and runs its script once.
    stage->tickFrame();
    stage->tickFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"fresh"}));
    EXPECT_EQ(stage->numChildren(), 3);
}

// A crowd of still children around a few nested playing clips: the frame pass finds each playing clip in
// child order however the crowd and the clips come, go, stop, move and start again.
TEST(TreeMutationTest, TheFramePassFollowsPlayingClipsThroughEveryChangeOfTheTree) {
    auto stage = std::make_shared<Stage>();
    auto crowd = std::make_shared<Sprite>();
    stage->addChild(crowd);
    for (int i = 0; i < 50; ++i) crowd->addChild(std::make_shared<Shape>());
    auto timeline = std::make_shared<ClipTimeline>();
    timeline->totalFrames = 2;
    std::string ran;
    auto clip = [&](char name) {
        auto c = std::make_shared<MovieClip>();
        c->setTimeline(timeline);
        // Both frames of the timeline carry a script, so a playing clip adds its letter on every
        // tick and the string shows which clips moved, in order.
        for (int frame : {1, 2}) c->addFrameScript(frame, [&ran, name] { ran += name; });
        return c;
    };
    // The test keeps its own references, so a clip taken out of the tree lives on and can be put
    // back.
    auto a = clip('a'), b = clip('b'), c = clip('c');
    auto holder = std::make_shared<Sprite>();
    holder->addChild(c);
    crowd->addChildAt(a, 10);
    crowd->addChildAt(b, 20);
    // The clip c sits one level deeper, so the pass has to go down into the holder at the right
    // place among the crowd.
    crowd->addChildAt(holder, 30);
    auto frame = [&] {
        ran.clear();
        stage->tickFrame();
        return ran;
    };
    EXPECT_EQ(frame(), "abc");
    crowd->swapChildren(a.get(), b.get());
    EXPECT_EQ(frame(), "bac");
    // Moves the holder ahead of everything else, which brings c to the front of the order without
    // touching c itself.
    crowd->setChildIndex(holder, 0);
    EXPECT_EQ(frame(), "cba");
    a->stop();
    EXPECT_EQ(frame(), "cb");
    crowd->addChildAt(std::make_shared<Shape>(), 0);
    crowd->removeChild(b.get());
    EXPECT_EQ(frame(), "c");
    a->play();
    // Nobody calls play on b: it stays a playing clip while off the tree and runs again once
    // added. It now follows c in the holder, which comes before a.
    holder->addChild(b);
    EXPECT_EQ(frame(), "cba");
    c->stop();
    b->stop();
    EXPECT_EQ(frame(), "a");
    crowd->removeChildren();
    EXPECT_EQ(frame(), "");
}

// A container whose children are placed only when read: whoever reads them (the child list, a child by
// index or name, bounds, a hit test) sees them placed, and a frame that nothing reads places nothing.
TEST(TreeMutationTest, ChildrenLeftUnsettledAreSettledByAnyReadOfThem) {
    class LatePlacer : public Sprite {
    public:
        LatePlacer() {
            child = filled(10, 10);
            child->setName("child");
            addChild(child);
        }
        void moveLater(double x) {
            wanted = x;
            // Only notes that the children are out of date; the new position is applied later by
            // settleChildren.
            leaveChildrenUnsettled();
        }
        // Public, so the test can look at the child directly. Such a look does not go through the
        // container and so does not place the child.
        std::shared_ptr<Sprite> child;
        int settled = 0;

    private:
        void settleChildren() override {
            ++settled;
            child->setX(wanted);
        }
        double wanted = 0;
    };
    auto stage = std::make_shared<Stage>();
    auto placer = std::make_shared<LatePlacer>();
    stage->addChild(placer);
    const std::vector<std::function<double()>> reads = {
        [&] { return placer->children()[0]->x(); },
        [&] { return placer->getChildAt(0)->x(); },
        [&] { return placer->getChildByName("child")->x(); },
        [&] { return placer->getBounds(placer.get()).x; },
        [&] { return stage->hitTestPoint(0, 0, true) ? 0.0 : 1.0; },
    };
    for (size_t i = 0; i < reads.size(); ++i) {
        const double x = 5.0 * static_cast<double>(i + 1);
        placer->moveLater(x);
        EXPECT_EQ(placer->child->x(), 0) << i;
        EXPECT_EQ(reads[i](), i == 4 ? 1.0 : x) << "read " << i;
        EXPECT_EQ(placer->child->x(), x) << i;
        // Puts the child back to 0 so that the next round can again tell placed from not placed.
        placer->child->setX(0);
    }
    // One placing for each of the five reads, and none for building the container or adding it to
    // the stage.
    EXPECT_EQ(placer->settled, 5);
    placer->children();
    EXPECT_EQ(placer->settled, 5) << "settled children are not placed again";
}

TEST(TreeMutationTest, EnterFrameReachesOffStageListenersAndNotDestroyedOnes) {
    auto stage = std::make_shared<Stage>();
    // The count covers all dispatchers, so it is compared with its value at the start, not with
    // zero.
    size_t before = EventDispatcher::enterFrameListenerCount();
    int offStage = 0, dropped = 0;
    auto loose = std::make_shared<Sprite>();
    loose->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offStage; });
    auto victim = std::make_shared<Sprite>();
    victim->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++dropped; });
    auto killer = std::make_shared<Sprite>();
    killer->addEventListener(Event::ENTER_FRAME, [&](Event&) { victim.reset(); });
    // Added after the killer's listener, yet it still runs before it: the order goes by object, in
    // order of first registration, not by single listener.
    victim->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++dropped; });
    stage->tickFrame();
    EXPECT_EQ(offStage, 1);
    EXPECT_EQ(dropped, 2) << "victim registered first, so it ran before the killer";
    stage->tickFrame();
    EXPECT_EQ(offStage, 2);
    EXPECT_EQ(dropped, 2);
    // Destroying the objects must also take them out of the shared count, with no call to remove
    // their listeners.
    loose.reset();
    killer.reset();
    EXPECT_EQ(EventDispatcher::enterFrameListenerCount(), before);
}

TEST(TreeMutationTest, DroppingATreeClearsParentsAndMasks) {
    auto child = std::make_shared<Shape>();
    auto mask = std::make_shared<Shape>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
        child->setMask(mask);
        EXPECT_EQ(mask->maskedObject(), child.get());
    }
    // The child outlives its parent because the test still holds it, so its link upwards must have
    // been cleared or it would point to a destroyed object.
    EXPECT_EQ(child->parent(), nullptr);
    // The same the other way round: the masked object goes first, and the mask must forget it.
    child.reset();
    EXPECT_EQ(mask->maskedObject(), nullptr);
}

}  // namespace
}  // namespace tovinka::platform
