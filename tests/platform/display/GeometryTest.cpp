/*
 * Checks the coordinate arithmetic of the display list with numbers that can be worked out by
 * hand. Points go from a child through its parents to the stage and back, bounds are measured in a
 * chosen object's space, and the viewport maps window pixels to the design area. The cases without
 * an inverse, such as a zero scale, and the leftover pixels that do not divide evenly are covered
 * as well.
 */
#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace tovinka::platform {
namespace {

// Rotations go through sine and cosine, which are not exact at 90 degrees, so rotated results are
// compared with a tolerance.
constexpr double kEps = 1e-9;

TEST(GeometryTest, PointsRoundTripThroughNestedTransforms) {
    auto outer = std::make_shared<Sprite>();
    outer->setX(100);
    outer->setY(50);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = std::make_shared<Sprite>();
    inner->setRotation(90);
    inner->setX(10);
    outer->addChild(inner);
    Point g = inner->localToGlobal({5, 0});
    // (5,0) rotated 90 degrees clockwise is (0,5); +10 in x; scaled 2; +100,+50.
    EXPECT_NEAR(g.x, 120, kEps);
    EXPECT_NEAR(g.y, 60, kEps);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, kEps);
    EXPECT_NEAR(back.y, 0, kEps);
    // The scroll offset applies in the inner sprite's own space: 3 in x turns into 3 in y by the
    // rotation and 6 after the outer scale, so y drops from 60 to 54.
    inner->setScrollRect(Rect{3, 0, 10, 10});
    EXPECT_NEAR(inner->localToGlobal({5, 0}).y, 60 - 2 * 3, kEps)
        << "scrolled content moves against the window";
}

TEST(GeometryTest, BoundsWidthAndSettersScaleLikeTheClipRuntime) {
    auto parent = std::make_shared<Sprite>();
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0);
    shape->graphics().drawRect(-10, 0, 40, 20);
    shape->setX(5);
    parent->addChild(shape);
    // Seen from the parent, the drawing starts at -10 + 5 = -5; in its own space the position of
    // the shape plays no part.
    EXPECT_EQ(shape->getBounds(parent.get()), (Rect{-5, 0, 40, 20}));
    EXPECT_EQ(shape->getBounds(shape.get()), (Rect{-10, 0, 40, 20}));
    // Setting a width changes the scale, not the drawing: 80 over the drawn 40 gives 2. After the
    // quarter turn the two extents swap, so the width is the unscaled height of 20.
    shape->setWidth(80);
    EXPECT_DOUBLE_EQ(shape->scaleX(), 2);
    EXPECT_DOUBLE_EQ(shape->width(), 80);
    shape->setRotation(90);
    EXPECT_NEAR(shape->width(), 20, kEps);
    EXPECT_NEAR(shape->height(), 80, kEps);
    EXPECT_NEAR(parent->width(), 20, kEps) << "a container's bounds cover its children";
    auto hidden = std::make_shared<Shape>();
    hidden->graphics().beginFill(0);
    hidden->graphics().drawRect(1000, 1000, 1, 1);
    hidden->setVisible(false);
    parent->addChild(hidden);
    EXPECT_NEAR(parent->width(), 20, kEps) << "hidden children do not count";
    EXPECT_DOUBLE_EQ(std::make_shared<Sprite>()->width(), 0);
}

TEST(GeometryTest, MatrixInvertAndRotationNormalisation) {
    Matrix m = Matrix::fromProperties(3, 4, 2, 0.5, 30);
    Matrix id = m.concat(m.invert());
    EXPECT_NEAR(id.a, 1, kEps);
    EXPECT_NEAR(id.b, 0, kEps);
    EXPECT_NEAR(id.tx, 0, kEps);
    // One zero axis is enough to make the matrix singular.
    EXPECT_FALSE(Matrix::scaling(0, 1).isInvertible());
    auto s = std::make_shared<Shape>();
    // Angles are stored in the half-turn range around zero, so 270 reads back as -90.
    s->setRotation(270);
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
    s->setScaleX(0);
    EXPECT_EQ(s->globalToLocal({5, 5}).x, 0) << "a collapsed object maps points to its origin, no NaN";
}

TEST(GeometryTest, ViewportShowsAllOfTheDesignAreaCentred) {
    Stage stage;
    stage.setViewport(1280, 2400);  // taller than 640:1120 -> width fits, scale 2
    EXPECT_DOUBLE_EQ(stage.viewScale(), 2);
    // The scaled area is 2240 high, leaving 160 pixels, 80 of them above. Window y 1200 is thus
    // (1200 - 80) / 2 = 560.
    Point p = stage.windowToStage(640, 1200);
    EXPECT_DOUBLE_EQ(p.x, 320);
    EXPECT_DOUBLE_EQ(p.y, 560);
    Point w = stage.stageToWindow(0, 0);
    EXPECT_DOUBLE_EQ(w.y, 80);
    // The extra 17 units of stage height are split evenly around the design area, so the extent
    // begins at -8.5.
    stage.setStageHeight(1137);
    EXPECT_DOUBLE_EQ(stage.extent().y, -8.5);
}

TEST(GeometryTest, DesignAreaStartsOnAWholePixelWhenTheLeftoverIsOdd) {
    Stage stage;
    stage.setViewport(640, 1137);  // 17 pixels to share above and below
    EXPECT_DOUBLE_EQ(stage.viewScale(), 1);
    // Half of 17 is 8.5 and is rounded down to 8; in the same way the single spare column at width
    // 641 gives an offset of 0.
    EXPECT_DOUBLE_EQ(stage.stageToWindow(0, 0).y, 8);
    EXPECT_DOUBLE_EQ(stage.windowToStage(100, 8).y, 0) << "input maps back through the same place";
    stage.setViewport(641, 1120);
    EXPECT_DOUBLE_EQ(stage.stageToWindow(0, 0).x, 0);
}

}  // namespace
}  // namespace tovinka::platform
