/*
 * Tests how the shearing shed picks and plays its three bleat bubbles. The choice depends on a
 * draw function that can be passed to the constructor, so the tests feed it a seeded generator or
 * scripted numbers; without one the shed must leave the model's generator alone. The scripted
 * bubbles are also followed through their timelines on a stage.
 */
#include <memory>
#include <string>
#include <vector>

#include "MachineryFixture.h"
#include "platform/random/Random.h"
#include "scenes/MainGame/Field/ShearingShedsFront.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::Field::ShearingShedsFront;

class ShearingShedsFrontTest : public MachineryTest {};

// The bubble showing after a bleat: the one whose label is "show" or past it.
int playingBubble(ShearingShedsFront& shed) {
    // Stays -1 when no bubble plays. The art counts bubbles from 1, the result and lastBleatIndex
    // from 0.
    int found = -1;
    for (int i = 0; i < 3; ++i) {
        auto& bubble = MachineryTest::child(shed, "bleat" + std::to_string(i + 1));
        if (bubble.isPlaying()) found = i;
    }
    return found;
}

TEST_F(ShearingShedsFrontTest, SeededBleatsNeverRepeatTheLastBubble) {
    platform::Random random;
    random.seed(5);
    ShearingShedsFront shed([&random] { return random.next(); });
    std::vector<int> used(3, 0);
    // No index equals -1, so the first pass also proves that a bubble was chosen.
    int last = -1;
    for (int i = 0; i < 300; ++i) {
        shed.showBleat();
        ASSERT_NE(shed.lastBleatIndex, last) << i;
        ASSERT_GE(shed.lastBleatIndex, 0);
        ASSERT_LE(shed.lastBleatIndex, 2);
        EXPECT_EQ(playingBubble(shed), shed.lastBleatIndex) << "only the new bubble starts";
        // Stops all three, so that a bubble found playing in the next pass was started by that
        // pass.
        for (int b = 0; b < 3; ++b) child(shed, "bleat" + std::to_string(b + 1)).gotoAndStop("hidden");
        last = shed.lastBleatIndex;
        ++used[static_cast<size_t>(last)];
    }
    // An even spread would be 100 each; 50 leaves room for chance.
    for (int count : used) EXPECT_GT(count, 50);
}

TEST_F(ShearingShedsFrontTest, TwentyEqualDrawsPlayTheSameBubbleAgain) {
    struct Case {
        int equalDraws;
        int expected;
    };
    // With 19 equal draws the twentieth gives 0.9 and bubble 2; with 20 the limit is reached first
    // and bubble 0 plays again.
    for (const Case& c : {Case{19, 2}, Case{20, 0}}) {
        // Draws of bubble 0 (0.1) that many times, then bubble 2 (0.9).
        int draws = 0;
        ShearingShedsFront shed([&] { return draws++ < c.equalDraws ? 0.1 : 0.9; });
        // Makes bubble 0 the last one, so that every 0.1 counts as a repeat.
        shed.lastBleatIndex = 0;
        shed.showBleat();
        EXPECT_EQ(shed.lastBleatIndex, c.expected) << c.equalDraws;
        EXPECT_EQ(draws, 20) << "stops at the first different draw, or after 20";
    }
}

TEST_F(ShearingShedsFrontTest, BothScriptedBubblesShowTheirPartsOneAtATimeAndEndHidden) {
    struct Case {
        const char* bubble;
        int parts;
        std::vector<std::pair<int, int>> visibleAt;  // frame, the only part shown (1-based)
        int end;
    };
    const std::vector<Case> cases = {
        {"bleat1", 5, {{3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {19, 5}}, 20},
        {"bleat2", 3, {{3, 1}, {5, 1}, {6, 2}, {9, 3}, {24, 3}}, 25},
    };
    auto shedClip = std::make_shared<ShearingShedsFront>();
    ShearingShedsFront& shed = *shedClip;
    stage->addChild(shedClip);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bubble);
        auto& bubble = child(shed, c.bubble);
        EXPECT_EQ(bubble.currentLabel(), "hidden");
        // Started directly, not through showBleat, so no draw decides which bubble is tested.
        bubble.gotoAndPlay("show");
        // The counter follows the bubble's timeline, on which "show" is taken as frame 3. Checks
        // come before the tick, and the passes beyond the end frame see whether the bubble stays
        // hidden.
        for (int frame = 3; frame <= c.end + 3; ++frame) {
            for (const auto& [at, part] : c.visibleAt) {
                if (at != frame) continue;
                for (int p = 1; p <= c.parts; ++p)
                    EXPECT_EQ(child(bubble, "a" + std::to_string(p)).visible(), p == part) << frame << " a" << p;
            }
            stage->tickFrame();
        }
        EXPECT_EQ(bubble.currentLabel(), "hidden");
        EXPECT_FALSE(bubble.isPlaying());
        for (int p = 1; p <= c.parts; ++p) EXPECT_FALSE(child(bubble, "a" + std::to_string(p)).visible());
    }
}

TEST_F(ShearingShedsFrontTest, BleatsDrawFromTheViewsSourceNotTheModels) {
    platform::Random::instance().seed(42);
    // A second generator with the same seed foretells the first draw without using it up.
    const double expected = [] {
        platform::Random copy;
        copy.seed(42);
        return copy.next();
    }();
    ShearingShedsFront shed;
    for (int i = 0; i < 10; ++i) shed.showBleat();
    // Ten bleats later the model's generator must still be at its first number.
    EXPECT_EQ(platform::Random::instance().next(), expected);
}

}  // namespace
}  // namespace tovinka::testing
