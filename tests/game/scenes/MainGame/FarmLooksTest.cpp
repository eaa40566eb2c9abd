/*
 * Checks the farm screen's small view rules by calling them with plain numbers; no scene is
 * started. The tables list values on both sides of a limit, so a limit moved by one step, or a
 * strict comparison turned into a loose one, fails a named row. AttentionSlots is also run as an
 * object, because its update() refills state that slots() then reads.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scenes/MainGame/AttentionSlots.h"
#include "scenes/MainGame/GameScene.h"
#include "scenes/MainGame/ViewingArea.h"
#include "scenes/MainGame/ZoomLook.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::AttentionSlots;
using scenes::MainGame::GameScene;
using scenes::MainGame::ViewingArea;
using scenes::MainGame::ZoomLook;

TEST(ZoomLookTest, TheThresholdsHoldExactlyAtTheirScales) {
    struct Case {
        double scale;
        bool minimum;
        bool animates;
        bool wholeFarm;
    };
    for (const Case& c : std::vector<Case>{{0.65, false, true, false},
                                           {0.41, false, true, false},
                                           {0.4, true, true, false},
                                           {0.3, true, true, false},
                                           {0.29, true, false, false},
                                           {0.2, true, false, false},
                                           {0.19, true, false, true}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ZoomLook::isMinimumIcon(c.scale), c.minimum);
        EXPECT_EQ(ZoomLook::animates(c.scale), c.animates);
        EXPECT_EQ(ZoomLook::showsWholeFarmName(c.scale), c.wholeFarm);
    }
    // A small icon keeps half its design size on screen.
    EXPECT_DOUBLE_EQ(ZoomLook::minimumIconScale(0.25), 2);
    // The icon's own scale is 0.5 divided by the zoom: 0.4 gives 1.25, and 1.25 times 0.4 is the
    // half again.
    EXPECT_DOUBLE_EQ(ZoomLook::minimumIconScale(0.4) * 0.4, 0.5);
}

// A point exactly on a limit still counts as on screen: at scale 0.5, x 720 gives no direction and
// 721 gives right, while at 0.4 the same step lies between 650 and 651. A positive adjY widens the
// vertical range at both ends: with 80, y 0 and y 980 are both still inside, though 79 and 901 are
// out without it.
TEST(AttentionSlotsTest, TheEdgesMoveInsideWhenTheIconsAreSmall) {
    struct Case {
        double x, y, scale, adjY;
        std::optional<std::string> direction;
    };
    const std::vector<Case> cases = {
        {721, 500, 0.5, 0, "right"}, {720, 500, 0.5, 0, std::nullopt}, {651, 500, 0.4, 0, "right"},
        {650, 500, 0.4, 0, std::nullopt}, {-161, 500, 0.5, 0, "left"}, {-11, 500, 0.4, 0, "left"},
        {-10, 500, 0.4, 0, std::nullopt}, {300, 79, 0.5, 0, "up"}, {300, -1, 0.5, 80, "up"},
        {300, 0, 0.5, 80, std::nullopt}, {300, 99, 0.4, 0, "up"}, {300, 901, 0.5, 0, "down"},
        {300, 980, 0.5, 80, std::nullopt}, {300, 921, 0.4, 0, "down"},
        // Beyond two edges at once the sides win.
        {800, -100, 0.5, 0, "right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " at " + std::to_string(c.scale));
        EXPECT_EQ(AttentionSlots::outDirection({c.x, c.y}, c.scale, c.adjY), c.direction);
    }
}

TEST(AttentionSlotsTest, OneSlotPerDirectionTheFirstButtonsFirst) {
    AttentionSlots slots;
    // Two buttons off to the right light only the first; an on-screen one lights nothing.
    slots.update({{900, 500}, {1000, 500}, {300, 500}}, 0.65, 0);
    EXPECT_EQ(slots.slots()[0], (AttentionSlots::Slot{"right", 0}));
    EXPECT_FALSE(slots.slots()[1]);
    // The number in a slot is the button's place in the list handed over, not a count of lit
    // buttons. The first button is on screen here, so the slots hold 1 and 2.
    slots.update({{300, 500}, {-500, 500}, {300, 2000}}, 0.65, 0);
    EXPECT_EQ(slots.slots()[0], (AttentionSlots::Slot{"left", 1}));
    EXPECT_EQ(slots.slots()[1], (AttentionSlots::Slot{"down", 2}));
    // Each frame starts empty.
    slots.update({}, 0.65, 0);
    EXPECT_FALSE(slots.slots()[0]);
    EXPECT_FALSE(slots.slots()[1]);
}

TEST(AttentionSlotsTest, ArrowsStandAtTheirEdges) {
    EXPECT_EQ(AttentionSlots::iconFrame("left"), "out_left");
    // Turns the point into a vector so that one comparison covers both coordinates.
    const auto at = [](const std::string& d, double adjY) {
        const auto p = AttentionSlots::iconPosition(d, adjY);
        return std::vector<double>{p.x, p.y};
    };
    EXPECT_EQ(at("left", 40), (std::vector<double>{0, 450}));
    EXPECT_EQ(at("right", 40), (std::vector<double>{640, 450}));
    EXPECT_EQ(at("up", 40), (std::vector<double>{320, 160}));
    EXPECT_EQ(at("down", 40), (std::vector<double>{320, 940}));
}

TEST(ViewingAreaTest, TheSinglePastureWellInsideTheViewIsViewed) {
    // The view starts at y -40 and is 1200 high, so its middle is y 560, where the centre mark
    // stands.
    const platform::Rect view{0, -40, 640, 1200};
    const ViewingArea::Mark centre{{320, 560}, 1000, 1000};
    // At scale 0.5 a 1000-point mark may stand up to 150 points beyond the view's edges.
    const ViewingArea::Mark nearLeft{{-150, 560}, 1000, 1000};
    const ViewingArea::Mark beyondLeft{{-151, 560}, 1000, 1000};
    EXPECT_TRUE(ViewingArea::isInView(centre, view, 0.5));
    EXPECT_TRUE(ViewingArea::isInView(nearLeft, view, 0.5));
    EXPECT_FALSE(ViewingArea::isInView(beyondLeft, view, 0.5));
    // The answer is the entry's place counted from one: the centre mark is second, hence 2. That
    // leaves 0 free to mean the whole farm.
    EXPECT_EQ(ViewingArea::viewedArea({std::nullopt, centre, beyondLeft, std::nullopt, std::nullopt}, view, 0.5), 2u);
    // Two pastures in view, or none: the whole farm.
    EXPECT_EQ(ViewingArea::viewedArea({centre, std::nullopt, nearLeft, std::nullopt, std::nullopt}, view, 0.5), 0u);
    EXPECT_EQ(ViewingArea::viewedArea({beyondLeft, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, view, 0.5),
              0u);
}

// The distance is measured in a straight line: 6 across and 8 down make exactly 10 and are no tap,
// although each axis alone is under ten. Without a pending press even a release on the same spot
// is no tap.
TEST(TapRuleTest, APendingPressAndAReleaseUnderTenPoints) {
    struct Case {
        bool pending;
        double dx, dy;
        bool tap;
    };
    for (const Case& c : std::vector<Case>{{true, 0, 0, true},
                                           {true, 9.9, 0, true},
                                           {true, 6, 8, false},
                                           {true, 10, 0, false},
                                           {true, 0, -12, false},
                                           {false, 0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(GameScene::isTap(c.pending, {100, 200}, {100 + c.dx, 200 + c.dy}), c.tap);
    }
}

}  // namespace
}  // namespace tovinka::testing
