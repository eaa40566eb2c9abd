/*
 * Runs ArtLibrary from JSON files on disk to live clips, bitmaps and sound paths. Each test writes
 * its catalogue into a temporary art folder, loads it, and then asks the library for objects by
 * symbol name; clips that must play are put on a Stage and advanced with tickFrame(). The library
 * and the log are shared by the whole process, so the fixture resets the library around each test
 * and clears the log history before it. Class bindings and painters are registered on that same
 * shared library.
 */
#include "platform/art/ArtLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

class ArtLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        // Removing the folder first clears what an interrupted run with the same id may have left.
        folder = fs::temp_directory_path() / ("tovinka-art-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "art");
        ArtLibrary::instance().reset();
        Log::setEchoToStderr(false);
        // Tests search the log history for messages, so lines from an earlier test must not be
        // there to match.
        Log::clearHistory();
    }
    void TearDown() override {
        ArtLibrary::instance().reset();
        Log::setEchoToStderr(true);
        fs::remove_all(folder);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a following load() reads the complete file.
        std::ofstream(folder / "art" / name) << text;
    }
    bool load() { return ArtLibrary::instance().load((folder / "art").string()); }

    fs::path folder;
};

// CURTAIN holds at frame 2 and shows its knob on frames 2 and 3 only, while its label has no frame
// range. PAINTED names a painter that just one test registers; the other tests load this text
// without it, so a missing painter must not fail the load.
const char* kCatalogue = R"({
  "symbols": {
    "CURTAIN": {
      "frames": 4,
      "labels": { "closed": 2, "open": 4 },
      "actions": { "2": ["stop"], "4": ["event:opened", "stop"] },
      "look": { "shape": "rect", "width": 100, "height": 50, "fill": "#ff0000", "anchor": "topLeft" },
      "children": [
        { "symbol": "KNOB", "name": "knob", "frames": [2, 3], "x": 10, "y": 20 },
        { "text": { "width": 80, "value": "hello" }, "name": "label", "x": 5 }
      ]
    },
    "KNOB": { "look": { "shape": "circle", "width": 10, "height": 10, "fill": "#0000ff" } },
    "COIN": { "kind": "bitmap", "look": { "shape": "rect", "width": 4, "height": 2, "fill": "#00ff00" } },
    "PAINTED": { "kind": "bitmap", "look": { "width": 3, "height": 3, "painter": "dot", "painterArgs": "x" } },
    "BEEP": { "kind": "sound" }
  }
})";

TEST_F(ArtLibraryTest, ClipsPlayTheirTimelineWithChildrenByName) {
    write("a.json", kCatalogue);
    ASSERT_TRUE(load()) << ArtLibrary::instance().error();
    auto stage = std::make_shared<Stage>();
    auto clip = ArtLibrary::instance().createClip("CURTAIN");
    stage->addChild(clip);
    EXPECT_EQ(clip->totalFrames(), 4);
    auto label = std::dynamic_pointer_cast<TextField>(clip->getChildByName("label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "hello");
    // Frame 1 lies before the knob's range, so the child does not exist yet, while the label is
    // already there.
    EXPECT_EQ(clip->getChildByName("knob"), nullptr);
    // One tick moves the clip from frame 1 to 2, where the knob is placed and the "stop" action
    // ends playing.
    stage->tickFrame();
    EXPECT_EQ(clip->currentLabel(), "closed");
    EXPECT_FALSE(clip->isPlaying());
    auto knob = clip->getChildByName("knob");
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->x(), 10);
    EXPECT_EQ(knob->y(), 20);
    int opened = 0;
    clip->addEventListener("opened", [&](Event&) { ++opened; });
    // Playing resumes at frame 3, past the stop on frame 2. The next tick enters frame 4, which
    // sends "opened" once and then stops. The listener has to be added before that tick to hear
    // it.
    clip->gotoAndPlay(3);
    stage->tickFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(clip->getChildByName("knob"), nullptr);
    // Instances share one timeline.
    EXPECT_EQ(ArtLibrary::instance().createClip("CURTAIN")->timeline(), clip->timeline());
}

TEST_F(ArtLibraryTest, FrameActionsShowHideAndSendNamedChildrenToLabels) {
    write("a.json", R"({
      "symbols": {
        "SPINNER": {
          "frames": 4,
          "actions": { "1": ["hideChild:yarn"], "2": ["showChild:yarn", "childGotoAndPlayUnless:fleece:walk2"],
                       "3": ["childGotoAndPlay:fleece:stay", "childGotoAndPlay:ghost:stay"], "4": ["stop"] },
          "children": [ { "symbol": "PART", "name": "yarn" }, { "symbol": "FLEECE", "name": "fleece" } ]
        },
        "PART": {},
        "FLEECE": { "frames": 9, "labels": { "walk": 1, "walk2": 4, "stay": 7 } }
      }
    })");
    ASSERT_TRUE(load()) << ArtLibrary::instance().error();
    auto stage = std::make_shared<Stage>();
    auto clip = ArtLibrary::instance().createClip("SPINNER");
    stage->addChild(clip);
    auto yarn = clip->getChildByName("yarn");
    auto fleece = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("fleece"));
    ASSERT_TRUE(yarn && fleece);
    // Frame 1's action has run without any tick. A hidden child is still found by name, unlike one
    // outside its frame range.
    EXPECT_FALSE(yarn->visible());
    // Already in "walk2" (frame 5): the go-to is skipped, so the fleece plays on to frame 6 instead of
    // going back to 4.
    fleece->gotoAndPlay(5);
    stage->tickFrame();
    EXPECT_TRUE(yarn->visible());
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(fleece->currentFrame(), 6);
    // Not in "walk2": it jumps there.
    clip->gotoAndStop(1);
    // Frame 1 is in the "walk" range, frames 1 to 3, so the "unless walk2" condition no longer
    // holds the jump back.
    fleece->gotoAndStop("walk");
    // Entering frame 2 by a go-to runs its actions at once, so the fleece is on frame 4 with no
    // tick in between.
    clip->gotoAndPlay(2);
    EXPECT_EQ(fleece->currentLabel(), "walk2");
    EXPECT_EQ(fleece->currentFrame(), 4);
    // A go-to without "unless" always runs; a missing child is logged and skipped.
    stage->tickFrame();
    EXPECT_EQ(fleece->currentLabel(), "stay");
    // The "ghost" action comes after the one for the fleece, so its message is the newest line in
    // the history.
    EXPECT_NE(Log::history().back().find("missing child \"ghost\""), std::string::npos);
}

TEST_F(ArtLibraryTest, TheLookIsDrawnAndHitButInputGoesToTheClip) {
    write("a.json", kCatalogue);
    ASSERT_TRUE(load());
    auto stage = std::make_shared<Stage>();
    auto clip = ArtLibrary::instance().createClip("CURTAIN");
    clip->setX(200);
    clip->setY(300);
    stage->addChild(clip);
    // The look is 100 by 50 with its top left corner at the clip's position, so it covers x 200 to
    // 300 and y 300 to 350. The point (250, 340) is inside and reports the clip itself, not the
    // drawn shape; (150, 340) is left of it and falls through to the stage.
    EXPECT_EQ(stage->hitTarget(250, 340), clip);
    EXPECT_EQ(stage->hitTarget(150, 340), stage);
    Rect bounds = clip->getBounds(stage.get());
    // The label reaches only from 5 to 85 within the clip, so the look alone sets the width of
    // 100.
    EXPECT_DOUBLE_EQ(bounds.width, 100);
}

TEST_F(ArtLibraryTest, BitmapsAreDrawnOnceFromTheirLookOrPainterWhenFirstUsed) {
    write("a.json", kCatalogue);
    ASSERT_TRUE(load());
    int painted = 0;
    std::string args;
    // The painter is registered after load(), which works because painting waits until pixels are
    // needed. The lambda refers to this test's local variables, so it must not run once the test
    // body has ended.
    ArtLibrary::instance().registerPainter("dot",
                                           [&](cairo_t* cr, const ArtSymbol& symbol, const std::string& a) {
                                               ++painted;
                                               args = a;
                                               cairo_set_source_rgb(cr, 1, 1, 0);
                                               cairo_paint(cr);
                                           });
    auto coin = ArtLibrary::instance().getBitmapData("COIN");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->width(), 4);
    // Pixels read as alpha, red, green, blue: the fill #00ff00 comes back with full alpha in
    // front.
    EXPECT_EQ(coin->getPixel32(1, 1), 0xff00ff00u);
    EXPECT_EQ(ArtLibrary::instance().getBitmapData("COIN"), coin);
    auto dot = ArtLibrary::instance().getBitmapData("PAINTED");
    ArtLibrary::instance().getBitmapData("PAINTED");
    // The size comes from the look, so it is known before any pixel exists.
    EXPECT_GT(dot->width(), 0);
    EXPECT_EQ(painted, 0) << "placing or measuring a picture painted it";
    EXPECT_FALSE(dot->hasPixels());
    // The first pixel read runs the painter. The second read uses the finished picture, which
    // keeps the count at 1.
    EXPECT_EQ(dot->getPixel32(1, 1), 0xffffff00u);
    EXPECT_EQ(dot->getPixel32(2, 2), 0xffffff00u);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(args, "x");
    EXPECT_NE(ArtLibrary::instance().soundFile("BEEP").find("sound/BEEP.wav"), std::string::npos);
}

TEST_F(ArtLibraryTest, UnknownNamesGiveEmptyResultsAndOneLogLine) {
    write("a.json", kCatalogue);
    ASSERT_TRUE(load());
    // An unknown clip name still gives a usable, empty clip with one frame, while an unknown
    // bitmap name gives null. Callers must check bitmaps before using them.
    auto clip = ArtLibrary::instance().createClip("NO_SUCH_CLIP");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_EQ(clip->totalFrames(), 1);
    EXPECT_TRUE(Log::contains("unknown symbol \"NO_SUCH_CLIP\""));
    EXPECT_EQ(ArtLibrary::instance().getBitmapData("NO_SUCH_BITMAP"), nullptr);
    MovieClip own;
    // A bitmap symbol cannot be built into a clip, so this is refused. KNOB states no kind and
    // counts as a clip, which is also why it has no sound file.
    EXPECT_FALSE(ArtLibrary::instance().buildInto(own, "COIN"));
    EXPECT_TRUE(ArtLibrary::instance().buildInto(own, "KNOB"));
    EXPECT_EQ(ArtLibrary::instance().soundFile("KNOB"), "");
}

TEST_F(ArtLibraryTest, AFaultyOrMissingFolderIsReportedWithItsFile) {
    write("good.json", kCatalogue);
    // The frame count is a word instead of a number. The valid good.json beside it does not rescue
    // the load, and the error names the faulty file.
    write("zbad.json", "{ \"symbols\": { \"X\": { \"frames\": \"many\" } } }");
    EXPECT_FALSE(load());
    EXPECT_NE(ArtLibrary::instance().error().find("zbad.json"), std::string::npos);
    ArtLibrary::instance().reset();
    EXPECT_FALSE(ArtLibrary::instance().load((folder / "nothing").string()));
    EXPECT_NE(ArtLibrary::instance().error().find("missing"), std::string::npos);
}

// A game class bound to a symbol: its constructor takes the symbol's timeline and records which of its
// placed children already exist then.
class BoundPanel : public MovieClip {
public:
    explicit BoundPanel(std::string symbol) {
        // The children are in place when buildInto() returns, which is why the flags can be read
        // inside the constructor. For INNER, innerAtBuild stays false, as that symbol has no child
        // of that name.
        ArtLibrary::instance().buildInto(*this, symbol);
        knobAtBuild = getChildByName("knob") != nullptr;
        innerAtBuild = getChildByName("inner") != nullptr;
    }
    bool knobAtBuild = false;
    bool innerAtBuild = false;
};

TEST_F(ArtLibraryTest, ABoundSymbolIsMadeAsItsClassWherePlacedWithItsChildrenFirst) {
    write("bound.json", R"({
  "symbols": {
    "PANEL": { "children": [ { "symbol": "KNOB", "name": "knob" }, { "symbol": "INNER", "name": "inner" } ] },
    "INNER": { "children": [ { "symbol": "KNOB", "name": "knob" } ] },
    "KNOB": { "look": { "shape": "circle", "width": 10, "height": 10, "fill": "#0000ff" } },
    "HOLDER": { "children": [ { "symbol": "PANEL", "name": "panel", "x": 30 } ] }
  }
})");
    ASSERT_TRUE(load()) << ArtLibrary::instance().error();
    auto& library = ArtLibrary::instance();
    // Counts the factory's calls: one for the panel placed in HOLDER and one for the direct
    // createClip("PANEL") make 2. The buildInto() call in the constructor must not call the
    // factory again, or making a panel would never end.
    int made = 0;
    library.bindClass("PANEL", [&made] {
        ++made;
        return std::make_shared<BoundPanel>("PANEL");
    });
    library.bindClass("INNER", [] { return std::make_shared<BoundPanel>("INNER"); });
    EXPECT_TRUE(library.isBound("PANEL"));
    auto holder = library.createClip("HOLDER");
    auto panel = std::dynamic_pointer_cast<BoundPanel>(holder->getChildByName("panel"));
    ASSERT_TRUE(panel) << "the placed child is made as its class";
    // Name and position belong to the placement in HOLDER and are applied to the object the
    // factory returned.
    EXPECT_EQ(panel->name(), "panel");
    EXPECT_DOUBLE_EQ(panel->x(), 30);
    EXPECT_TRUE(panel->knobAtBuild);
    // While PANEL is being built, INNER is made through its own factory, so the whole inner panel
    // exists before the outer constructor reads its flags.
    EXPECT_TRUE(panel->innerAtBuild);
    auto inner = std::dynamic_pointer_cast<BoundPanel>(panel->getChildByName("inner"));
    ASSERT_TRUE(inner) << "bound classes nest";
    EXPECT_TRUE(inner->knobAtBuild);
    EXPECT_TRUE(std::dynamic_pointer_cast<BoundPanel>(library.createClip("PANEL")));
    EXPECT_EQ(made, 2);
    // A second load keeps the bindings; a factory that makes nothing falls back to a plain clip.
    ASSERT_TRUE(load());
    EXPECT_TRUE(library.isBound("PANEL"));
    // Binding a name again replaces its earlier factory.
    library.bindClass("INNER", [] { return std::shared_ptr<MovieClip>(); });
    auto plain = library.createClip("INNER");
    ASSERT_TRUE(plain);
    // The plain clip used instead still gets the symbol's own children.
    EXPECT_TRUE(plain->getChildByName("knob"));
    EXPECT_TRUE(Log::contains("the class bound to \"INNER\" made nothing"));
    // Binding a null factory removes the binding.
    library.bindClass("PANEL", nullptr);
    EXPECT_FALSE(library.isBound("PANEL"));
    // Unlike load(), reset() drops the bindings; INNER was still bound up to here.
    library.reset();
    EXPECT_FALSE(library.isBound("INNER"));
}

}  // namespace
}  // namespace tovinka::platform
