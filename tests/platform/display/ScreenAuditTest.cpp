/*
 * Builds small screens on a Stage and compares the faults ScreenAudit reports with the ones each
 * screen was built to have. The helpers add objects in call order, which is also their depth, so
 * what a later call adds lies in front. Each audit run becomes a set of strings made of the check
 * and the object's path. The table runs at the stage's default height and at 1422, and separate
 * tests cover a dim that depends on the height and the rule for what counts as drawn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/display/MouseEvent.h"
#include "platform/display/ScreenAudit.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace tovinka::platform {
namespace {

// The fill is opaque and there is no listener, so a box can cover things without counting as a
// control itself.
std::shared_ptr<Sprite> box(DisplayObjectContainer& parent, const std::string& name, double x, double y, double w,
                            double h) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    s->setName(name);
    parent.addChild(s);
    return s;
}

std::shared_ptr<Sprite> button(DisplayObjectContainer& parent, const std::string& name, double x, double y) {
    auto b = box(parent, name, x, y, 100, 60);
    // The listener does nothing; having one for mouse presses is what sets a button apart from a
    // plain box here.
    b->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) {});
    return b;
}

std::shared_ptr<TextField> label(DisplayObjectContainer& parent, const std::string& name, const std::string& text,
                                 double x, double y, double w, double h) {
    auto t = std::make_shared<TextField>();
    t->setName(name);
    t->setX(x);
    t->setY(y);
    t->setWidth(w);
    t->setHeight(h);
    t->setText(text);
    parent.addChild(t);
    return t;
}

// A popup: a dim of the given size centred on the design area, marked as the modal cover, and a close
// button over it.
std::shared_ptr<Sprite> popup(Stage& stage, double dimWidth, double dimHeight, bool dimTakesTaps = true) {
    auto clip = std::make_shared<Sprite>();
    clip->setName("popup");
    stage.addChild(clip);
    // The point (320,560) is the middle of a 640 x 1120 area. A dim of 6000 x 6000 reaches from
    // -2680 to 3320 across and from -2440 to 3560 down, enough for the tall window too.
    auto dim = box(*clip, "dim", 320 - dimWidth / 2, 560 - dimHeight / 2, dimWidth, dimHeight);
    dim->setAlpha(0.5);
    dim->setModalCover(true);
    dim->setMouseEnabled(dimTakesTaps);
    // The container must refuse taps along with the dim, since an enabled parent takes the hit of
    // a child that is disabled.
    clip->setMouseEnabled(dimTakesTaps);
    // At 100 x 60 the button is centred on the same point as the dim: 270 + 50 is 320 and 530 + 30
    // is 560.
    button(*clip, "closeButton", 270, 530);
    return clip;
}

std::set<std::string> findings(Stage& stage) {
    std::set<std::string> out;
    // A set makes the comparison independent of the order of the findings, and equality also fails
    // on a finding too many.
    for (const auto& f : ScreenAudit(stage).run()) out.insert(f.check + " " + f.path);
    return out;
}

// Each screen breaks one rule (or none); the audit names exactly what is wrong, on the design area and
// on a tall phone's extent.
TEST(ScreenAuditTest, EachRuleFindsItsFaultAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> build;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"a plain screen", [](Stage& s) { button(s, "ok", 100, 100); label(s, "title", "Hi", 100, 300, 200, 40); }, {}},
        {"a button under another object",
         [](Stage& s) {
             button(s, "ok", 100, 100);
             // Spans 90..290 by 90..190 and so hides the whole button, which lies at 100..200 by
             // 100..160.
             box(s, "sticker", 90, 90, 200, 100);
         },
         {"tap-missed ok"}},
        {"a modal popup covering the window",
         [](Stage& s) {
             button(s, "behind", 100, 100);
             // The button behind is covered here as well, but by a modal cover, so this is not
             // reported as a missed tap.
             popup(s, 6000, 6000);
         },
         {}},
        {"a dim short of the window",
         [](Stage& s) {
             button(s, "behind", 100, 100);
             // This dim spans 260 to 860 down the screen and leaves the button at 100..160 free,
             // so two findings follow: one for the dim, one for the button that still takes taps.
             popup(s, 640, 600);
         },
         {"dim-short popup/dim", "tap-through-modal behind"}},
        {"a dim that lets taps through",
         [](Stage& s) {
             button(s, "behind", 100, 100);
             // The size is sufficient, so the dim is not reported as short; only the button that
             // can be tapped through it is.
             popup(s, 6000, 6000, false);
         },
         {"tap-through-modal behind"}},
        {"a control in front of the popup but not part of it",
         [](Stage& s) {
             popup(s, 6000, 6000);
             // Added after the popup and so in front of its dim, where it still takes taps.
             button(s, "header", 100, 100);
         },
         {"tap-through-modal header"}},
        {"a transparent button that takes taps",
         [](Stage& s) { button(s, "ghost", 100, 100)->setAlpha(0); },
         {"tap-invisible ghost"}},
        {"a hidden button takes none",
         [](Stage& s) { button(s, "gone", 100, 100)->setVisible(false); },
         {}},
        {"a button hanging out of the window",
         [](Stage& s) { button(s, "edge", 600, 100); },
         {"off-window edge"}},
        {"a text wider than its box",
         [](Stage& s) { label(s, "price", "A price far too long for its little box", 100, 300, 60, 30); },
         {"text-overflow price"}},
        {"a text drawn over by a disc",
         [](Stage& s) {
             label(s, "levelUp", "LEVEL UP!", 100, 300, 300, 40);
             // The disc covers 290..350 down and the full width of the label, which lies at
             // 300..340.
             box(s, "disc", 100, 290, 300, 60);
         },
         {"text-covered levelUp"}},
        {"a text printed over part of another",
         [](Stage& s) {
             label(s, "caption", "Rank up", 100, 300, 200, 40);
             // Starts at 306 while the caption runs to 340. Only the caption is reported, as it is
             // the one drawn first.
             label(s, "price", "7.71B", 100, 306, 200, 40);
         },
         {"text-covered caption"}},
        {"texts one above the other",
         [](Stage& s) {
             label(s, "caption", "Rank up", 100, 300, 200, 30);
             // The caption ends at 330, just where this one begins; boxes that merely touch do not
             // count as covering.
             label(s, "price", "7.71B", 100, 330, 200, 30);
         },
         {}},
        {"an effect at rest, painted fully transparent, over a text",
         [](Stage& s) {
             label(s, "stock", "5", 100, 300, 200, 40);
             auto effect = std::make_shared<Sprite>();
             // Here the fill has alpha 0 while the sprite's own alpha stays at 1, so the audit has
             // to look at what is painted, not only at the object's alpha.
             effect->graphics().beginFill(0x80d0ff, 0);
             effect->graphics().drawRect(90, 290, 220, 60);
             effect->graphics().endFill();
             s.addChild(effect);
         },
         {}},
        {"a text under a modal dim is meant to be covered",
         [](Stage& s) {
             label(s, "money", "500", 100, 300, 200, 40);
             popup(s, 6000, 6000);
         },
         {}},
    };
    // Both heights share one expected set, so a screen whose result depends on the height does not
    // belong in this table.
    for (const bool tall : {false, true}) {
        for (const auto& c : cases) {
            auto stage = std::make_shared<Stage>();
            if (tall) stage->setStageHeight(1422);
            c.build(*stage);
            EXPECT_EQ(findings(*stage), c.expected) << c.what << (tall ? " (tall)" : "");
        }
    }
}

// A dim sized for the design area covers it but not a tall phone's window.
TEST(ScreenAuditTest, ADimOfTheDesignSizeFallsShortOnATallWindow) {
    auto stage = std::make_shared<Stage>();
    // Fits the design area exactly, from 0 to 640 and from 0 to 1120, with nothing to spare. At a
    // height of 1422 it is 302 too short.
    popup(*stage, 640, 1120);
    EXPECT_EQ(findings(*stage), std::set<std::string>{});
    stage->setStageHeight(1422);
    EXPECT_EQ(findings(*stage), std::set<std::string>{"dim-short popup/dim"});
}

// Drawn means visible and not fully transparent, all the way up; a mask is never drawn on its own.
TEST(ScreenAuditTest, DrawnFollowsVisibilityAndAlphaOfEveryAncestor) {
    auto stage = std::make_shared<Stage>();
    auto outer = box(*stage, "outer", 0, 0, 10, 10);
    auto inner = box(*outer, "inner", 0, 0, 10, 10);
    EXPECT_TRUE(ScreenAudit::drawn(*inner));
    outer->setAlpha(0);
    EXPECT_FALSE(ScreenAudit::drawn(*inner));
    // Each cause is undone before the next is tried, so a false result can come from that one
    // cause only.
    outer->setAlpha(1);
    outer->setVisible(false);
    EXPECT_FALSE(ScreenAudit::drawn(*inner));
    outer->setVisible(true);
    auto mask = box(*stage, "mask", 0, 0, 5, 5);
    // The mask is visible and opaque with visible ancestors; being a mask is the only reason left
    // for it not to count as drawn. The object it masks still does.
    outer->setMask(mask);
    EXPECT_FALSE(ScreenAudit::drawn(*mask));
    EXPECT_TRUE(ScreenAudit::drawn(*inner));
}

}  // namespace
}  // namespace tovinka::platform
