/*
 * Draws one scene until its looks are cached, changes it, and compares the next frame with that of
 * a Renderer that has cached nothing. A Change supplies the steps on either side of the warm-up
 * frames, image() makes frames comparable, and the parameterised test runs the same sequence for
 * each entry of the table. A second test covers the opposite risk, needless work, by watching the
 * renderer's raster counters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace tovinka::platform {
namespace {

// A look the renderer keeps as one raster (a sprite of a plain shape and a caption), two plain
// containers deep, and a plain shape beside it that the renderer draws from a raster of its own.
struct CachedScene {
    // The pointers declared below are already filled when this body runs. In stage units the group
    // starts at 40 + 10 across and 60 + 20 down, so its panel spans 50..290 by 80..240, well clear
    // of the lone circle at 410..490 by 560..640.
    CachedScene() {
        stage->setViewport(320, 560);
        outer->setX(40);
        outer->setY(60);
        inner->setX(10);
        inner->setY(20);
        group->graphics().beginFill(0x204080);
        group->graphics().drawRect(0, 0, 240, 160);
        group->graphics().endFill();
        badge->graphics().beginFill(0xE0C020);
        badge->graphics().drawRect(0, 0, 60, 60);
        badge->graphics().endFill();
        badge->setX(20);
        badge->setY(20);
        TextFormat format;
        format.size = 36;
        format.color = 0xFFFFFF;
        caption->setDefaultTextFormat(format);
        caption->setText("Wool");
        caption->setX(100);
        caption->setY(30);
        group->addChild(badge);
        group->addChild(caption);
        inner->addChild(group);
        outer->addChild(inner);
        stage->addChild(outer);
        lone->graphics().beginFill(0x30A030);
        lone->graphics().drawCircle(0, 0, 40);
        lone->graphics().endFill();
        lone->setX(450);
        lone->setY(600);
        stage->addChild(lone);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> outer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<Shape> badge = std::make_shared<Shape>();
    std::shared_ptr<TextField> caption = std::make_shared<TextField>();
    std::shared_ptr<Shape> lone = std::make_shared<Shape>();
    // Not on the stage until a change puts it there.
    std::shared_ptr<Shape> spare = std::make_shared<Shape>();
};

// The frame's pixels, row by row without the padding.
std::vector<std::uint32_t> image(const Renderer& renderer) {
    // A copy, so an image stays as it was when the renderer draws its next frame. Row y lands at y
    // * width pixels, whereas the source advances by stride() bytes.
    std::vector<std::uint32_t> out(size_t(renderer.width()) * size_t(renderer.height()));
    for (int y = 0; y < renderer.height(); ++y) {
        std::memcpy(&out[size_t(y) * size_t(renderer.width())], renderer.pixels() + y * renderer.stride(),
                    size_t(renderer.width()) * 4);
    }
    return out;
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores. An entry lists apply ahead of before, yet before runs first;
// left out, it does nothing.
struct Change {
    std::string name;
    std::function<void(CachedScene&)> apply;
    // What stands before the frames that make the cached looks, if anything.
    std::function<void(CachedScene&)> before = [](CachedScene&) {};
};

// Failures name the case, not its bytes.
void PrintTo(const Change& c, std::ostream* out) {
    *out << c.name;
}

class CachedLookFreshnessTest : public ::testing::TestWithParam<Change> {};

// Whatever changes in a look held as a raster, the next frame shows it: the same pixels as a renderer
// that never saw the look before, and not those of the frame before.
TEST_P(CachedLookFreshnessTest, AChangeDeepInACachedLookShowsOnTheNextFrame) {
    CachedScene scene;
    // Has to precede the first frame, so that the starting state is part of what the renderer
    // caches.
    GetParam().before(scene);
    Renderer renderer;
    // More than one frame, as a look may be drawn directly at first and from its raster later.
    for (int i = 0; i < 3; ++i) renderer.render(*scene.stage);
    const std::vector<std::uint32_t> before = image(renderer);
    GetParam().apply(scene);
    // Just one frame: a renderer that caught up a frame late would fail here.
    renderer.render(*scene.stage);
    const std::vector<std::uint32_t> after = image(renderer);
    Renderer fresh;
    fresh.render(*scene.stage);
    // Both checks are needed. Equality alone would pass for a change that draws nothing, and
    // inequality alone for one drawn wrongly.
    EXPECT_NE(after, before) << "the change shows";
    EXPECT_EQ(after, image(fresh)) << "as a renderer without cached looks draws it";
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfChange, CachedLookFreshnessTest,
    ::testing::Values(
        Change{"ChildMovesAcross", [](CachedScene& s) { s.badge->setX(s.badge->x() + 30); }},
        Change{"ChildMovesDown", [](CachedScene& s) { s.badge->setY(s.badge->y() + 30); }},
        Change{"ChildIsScaled", [](CachedScene& s) { s.badge->setScaleX(1.5); }},
        Change{"ChildIsTurned", [](CachedScene& s) { s.badge->setRotation(30); }},
        Change{"ChildIsFaded", [](CachedScene& s) { s.badge->setAlpha(0.4); }},
        Change{"ChildIsHidden", [](CachedScene& s) { s.badge->setVisible(false); }},
        Change{"ChildIsTinted",
               [](CachedScene& s) { s.badge->setColorTransform(ColorTransform{0, 1, 1, 1, 0, 0, 0, 0}); }},
        Change{"ChildIsRedrawn",
               [](CachedScene& s) {
                   s.badge->graphics().clear();
                   s.badge->graphics().beginFill(0xC02020);
                   s.badge->graphics().drawRect(0, 0, 60, 60);
                   s.badge->graphics().endFill();
               }},
        Change{"CaptionTextChanges", [](CachedScene& s) { s.caption->setText("Yarn"); }},
        Change{"CaptionColourChanges",
               [](CachedScene& s) {
                   // Starting from the current format keeps size 36, and the same word is set
                   // again, so colour is the only difference.
                   TextFormat format = s.caption->defaultTextFormat();
                   format.color = 0xFF4040;
                   s.caption->setDefaultTextFormat(format);
                   s.caption->setText("Wool");
               }},
        Change{"CaptionGetsABackground",
               [](CachedScene& s) {
                   s.caption->setBackground(true);
                   s.caption->setBackgroundColor(0x000000);
               }},
        Change{"ChildIsAdded",
               [](CachedScene& s) {
                   // Drawn at 180..220 by 100..140 in the group's coordinates, inside its 240 x
                   // 160 panel, so the group grows no larger.
                   auto dot = std::make_shared<Shape>();
                   dot->graphics().beginFill(0xFFFFFF);
                   dot->graphics().drawCircle(200, 120, 20);
                   dot->graphics().endFill();
                   s.group->addChild(dot);
               }},
        Change{"ChildIsRemoved", [](CachedScene& s) { s.group->removeChild(s.badge.get()); }},
        Change{"ChildrenChangeOrder", [](CachedScene& s) { s.group->setChildIndex(s.badge.get(), 1); },
               [](CachedScene& s) {
                   // Over the caption, so the order shows.
                   s.badge->setX(90);
                   // The badge now spans 90..270 and reaches over the caption's start at 100. It
                   // was added first, so it begins beneath the caption; index 1 lifts it above.
                   s.badge->setScaleX(3);
               }},
        Change{"GroupIsRedrawn",
               [](CachedScene& s) {
                   s.group->graphics().clear();
                   s.group->graphics().beginFill(0x802040);
                   s.group->graphics().drawRect(0, 0, 240, 160);
                   s.group->graphics().endFill();
               }},
        Change{"GroupIsFaded", [](CachedScene& s) { s.group->setAlpha(0.5); }},
        Change{"OuterContainerIsTinted",
               [](CachedScene& s) { s.outer->setColorTransform(ColorTransform{1, 0, 0, 1, 0, 0, 0, 0}); }},
        Change{"OuterContainerIsFaded", [](CachedScene& s) { s.outer->setAlpha(0.3); }},
        Change{"ChildGetsAScrollRect", [](CachedScene& s) { s.badge->setScrollRect(Rect{0, 0, 30, 30}); }},
        Change{"ChildGetsAMask",
               [](CachedScene& s) {
                   // As a child of the group the mask covers 0..20 across, and the badge only
                   // begins at 20, so the masked badge vanishes altogether.
                   auto mask = std::make_shared<Shape>();
                   mask->graphics().beginFill(0);
                   mask->graphics().drawRect(0, 0, 20, 60);
                   mask->graphics().endFill();
                   s.group->addChild(mask);
                   s.badge->setMask(mask);
               }},
        Change{"ChildBecomesAMask",
               [](CachedScene& s) {
                   // The spare has no drawing of its own. What shows is the badge leaving the
                   // picture, since a mask is not drawn, although the call is made on an object
                   // outside the group.
                   s.stage->addChild(s.spare);
                   s.spare->setMask(s.badge);
               }},
        Change{"ChildStopsBeingAMask", [](CachedScene& s) { s.spare->setMask(nullptr); },
               [](CachedScene& s) {
                   // Starts with the badge hidden as a mask, so releasing it must bring it back
                   // into a look cached without it.
                   s.stage->addChild(s.spare);
                   s.spare->setMask(s.badge);
               }},
        Change{"MaskedObjectGoesAway", [](CachedScene& s) { s.stage->removeChild(s.spare.get()); s.spare.reset(); },
               [](CachedScene& s) {
                   // The change gives up the stage's and the scene's pointer to the spare without
                   // calling setMask(nullptr); the badge has to reappear all the same.
                   s.stage->addChild(s.spare);
                   s.spare->setMask(s.badge);
               }},
        Change{"LoneShapeIsTinted",
               [](CachedScene& s) { s.lone->setColorTransform(ColorTransform{1, 1, 1, 1, 0, 0, 200, 0}); }},
        Change{"LoneShapeTintIsUndone", [](CachedScene& s) { s.lone->setColorTransform(ColorTransform{}); },
               [](CachedScene& s) { s.lone->setColorTransform(ColorTransform{1, 1, 1, 1, 0, 0, 200, 0}); }},
        Change{"LoneShapeFadeIsUndone", [](CachedScene& s) { s.lone->setAlpha(1); },
               [](CachedScene& s) { s.lone->setAlpha(0.5); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// Frames in which nothing changes rasterise nothing, and neither does a look moved by whole pixels.
TEST(CachedLookReuseTest, UnchangedLooksAreNeverRasterisedAgain) {
    CachedScene scene;
    Renderer renderer;
    for (int i = 0; i < 3; ++i) renderer.render(*scene.stage);
    const std::uint64_t made = renderer.rasterisations();
    const size_t held = renderer.cachedRasters();
    // Without this, a renderer that never made a raster would pass with zero equal to zero.
    ASSERT_GT(made, 0u);
    for (int i = 0; i < 10; ++i) renderer.render(*scene.stage);
    EXPECT_EQ(renderer.rasterisations(), made);
    EXPECT_EQ(renderer.cachedRasters(), held);
    // Two design units are one pixel of this window.
    scene.outer->setX(scene.outer->x() + 10);
    // Up by 2 pixels, while the outer container goes 5 to the right. An odd number of units would
    // end on half a pixel, which this test does not cover.
    scene.lone->setY(scene.lone->y() - 4);
    for (int i = 0; i < 3; ++i) renderer.render(*scene.stage);
    EXPECT_EQ(renderer.rasterisations(), made) << "moved by whole pixels";
}

}  // namespace
}  // namespace tovinka::platform
