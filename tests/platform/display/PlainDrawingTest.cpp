#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace tovinka::platform {
namespace {

// Two objects and a mask, the renderer's shortcut flags read after each step of a story.
struct Objects {
    std::shared_ptr<Sprite> a = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> b = std::make_shared<Sprite>();
    std::shared_ptr<Shape> mask = std::make_shared<Shape>();
};

struct Step {
    std::string name;
    std::function<void(Objects&)> apply;
    // Expected drawnPlainly() of a, b and the mask afterwards.
    bool aPlain, bPlain, maskPlain;
};

// Failures name the case, not its bytes.
void PrintTo(const Step& c, std::ostream* out) {
    *out << c.name;
}

class PlainDrawingTest : public ::testing::TestWithParam<Step> {};

// Masks, masked objects and scroll rectangles are never taken for plainly drawn objects, and objects
// are plain again once they are none of those.
TEST_P(PlainDrawingTest, OnlyObjectsWithoutMaskScrollRectOrMaskingAreDrawnPlainly) {
    Objects o;
    GetParam().apply(o);
    EXPECT_EQ(o.a->drawnPlainly(), GetParam().aPlain) << "a";
    EXPECT_EQ(o.b->drawnPlainly(), GetParam().bPlain) << "b";
    EXPECT_EQ(o.mask->drawnPlainly(), GetParam().maskPlain) << "mask";
}

INSTANTIATE_TEST_SUITE_P(
    Stories, PlainDrawingTest,
    ::testing::Values(
        Step{"Fresh", [](Objects&) {}, true, true, true},
        Step{"ScrollRect", [](Objects& o) { o.a->setScrollRect(Rect{0, 0, 10, 10}); }, false, true, true},
        Step{"ScrollRectCleared",
             [](Objects& o) {
                 o.a->setScrollRect(Rect{0, 0, 10, 10});
                 o.a->setScrollRect(std::nullopt);
             },
             true, true, true},
        Step{"Masked", [](Objects& o) { o.a->setMask(o.mask); }, false, true, false},
        Step{"MaskCleared",
             [](Objects& o) {
                 o.a->setMask(o.mask);
                 o.a->setMask(nullptr);
             },
             true, true, true},
        Step{"MaskReplaced",
             [](Objects& o) {
                 o.a->setMask(o.mask);
                 o.a->setMask(std::make_shared<Shape>());
             },
             false, true, true},
        Step{"MaskTakenByAnother",
             [](Objects& o) {
                 o.a->setMask(o.mask);
                 o.b->setMask(o.mask);
             },
             true, false, false},
        Step{"MaskedObjectDestroyed",
             [](Objects& o) {
                 o.a->setMask(o.mask);
                 o.a.reset();
                 o.a = std::make_shared<Sprite>();
             },
             true, true, true},
        Step{"MaskWithItsOwnScrollRectLetGo",
             [](Objects& o) {
                 o.mask->setScrollRect(Rect{0, 0, 5, 5});
                 o.a->setMask(o.mask);
                 o.a->setMask(nullptr);
             },
             true, true, false}),
    [](const ::testing::TestParamInfo<Step>& info) { return info.param.name; });

// The plain-colour shortcut follows alpha and colour transform both ways.
TEST(PlainColorTest, OnlyAnIdentityColourTransformIsPlain) {
    Shape shape;
    EXPECT_TRUE(shape.hasPlainColor());
    shape.setAlpha(0.5);
    EXPECT_FALSE(shape.hasPlainColor());
    shape.setAlpha(1);
    EXPECT_TRUE(shape.hasPlainColor());
    shape.setColorTransform(ColorTransform{1, 1, 1, 1, 0, 0, 10, 0});
    EXPECT_FALSE(shape.hasPlainColor());
    shape.setAlpha(1);
    EXPECT_FALSE(shape.hasPlainColor()) << "the offset still tints";
    shape.setColorTransform(ColorTransform{});
    EXPECT_TRUE(shape.hasPlainColor());
    shape.setColorTransform(ColorTransform{1, 1, 1, 0, 0, 0, 0, 0});
    EXPECT_FALSE(shape.hasPlainColor()) << "fully transparent";
}

}  // namespace
}  // namespace tovinka::platform
