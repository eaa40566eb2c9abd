/*
 * Checks the motion and drawing helpers against coordinates worked out by hand. Angles are in
 * degrees with y growing downward, so 90 points down and -90 up, and the expected values of the
 * arc, sector and orbit tests rest on that. The sector tests read back the command list recorded
 * by a Graphics object, while the orbit tests step a MovingObject and compare its public state
 * after the steps. Results that pass through trigonometry are compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "lib/MoveHelper/MovingObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "utilities/DrawUtils.h"
#include "utilities/MoveUtils.h"

namespace tovinka::utilities {
namespace {

using platform::Point;

TEST(MoveUtilsTest, DistanceAndAngles) {
    EXPECT_EQ(MoveUtils::distance(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(MoveUtils::degree(0, 0, 0, 10), 90);
    EXPECT_DOUBLE_EQ(MoveUtils::degree(0, 0, -10, 0), 180);
    EXPECT_DOUBLE_EQ(MoveUtils::degree(0, 0, 0, -10), -90);
    EXPECT_DOUBLE_EQ(MoveUtils::radian(1, 1, 2, 2), M_PI / 4);
}

// The distance from the chord's middle to the expected point is the chord length times rate,
// capped at limit; a limit of -1 means no cap.
struct ArcCase {
    Point start, end;
    bool clockwise;
    double rate, limit;
    Point expected;
};

TEST(MoveUtilsTest, CalcArcMidPoint) {
    // The first chord is 200 long, so rate 0.5 lifts the middle by 100, from y 500 to 400. With
    // limit 30 it stops at 470, while rate 0.1 gives 20, under the cap, and so 480. Swapping start
    // and end flips the side just as the clockwise flag does. Equal points have no direction to
    // bend towards and give the point itself.
    const ArcCase cases[] = {
        {{100, 500}, {300, 500}, true, 0.5, -1, {200, 400}},
        {{100, 500}, {300, 500}, false, 0.5, -1, {200, 600}},
        {{300, 500}, {100, 500}, true, 0.5, -1, {200, 600}},
        {{300, 500}, {100, 500}, false, 0.5, -1, {200, 400}},
        {{100, 500}, {300, 500}, true, 0, -1, {200, 500}},
        {{100, 500}, {300, 500}, true, 0.5, 30, {200, 470}},
        {{100, 500}, {300, 500}, true, 0.1, 30, {200, 480}},
        {{0, 0}, {0, 100}, true, 0.5, -1, {-50, 50}},  // end below: clockwise goes left
        {{0, 100}, {0, 0}, true, 0.5, -1, {50, 50}},   // end above: clockwise goes right
        {{0, 0}, {0, 100}, false, 0.5, -1, {50, 50}},
        {{0, 0}, {100, 100}, true, 0.5, -1, {50 + 50, 50 - 50}},
        {{7, 7}, {7, 7}, true, 0.5, -1, {7, 7}},
    };
    for (const auto& c : cases) {
        const Point p = MoveUtils::calcArcMidPoint(c.start, c.end, c.clockwise, c.rate, c.limit);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9)
            << c.start.x << "," << c.start.y << " -> " << c.end.x << "," << c.end.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9)
            << c.start.x << "," << c.start.y << " -> " << c.end.x << "," << c.end.y;
    }
}

// A type of its own lets the sort's template argument tell two of the children from the plain
// sprites.
struct Sheep : platform::Sprite {};

TEST(MoveUtilsTest, SortIndexByYPutsTheChosenChildrenOnTopInYOrder) {
    auto field = std::make_shared<platform::Sprite>();
    auto low = std::make_shared<Sheep>();
    auto high = std::make_shared<Sheep>();
    auto ground = std::make_shared<platform::Sprite>();
    auto tree = std::make_shared<platform::Sprite>();
    low->setY(300);
    high->setY(100);
    ground->setY(900);
    tree->setY(50);
    // The children go in out of y order, so neither sort below can pass by leaving them as they
    // are.
    for (const auto& c : std::vector<std::shared_ptr<platform::Sprite>>{low, ground, high, tree})
        field->addChild(c);

    // The children that are not Sheep move below and keep their order of adding, ground before
    // tree, although ground has the larger y. The Sheep follow by rising y, 100 and then 300.
    MoveUtils::sortIndexByY<Sheep>(field.get());
    EXPECT_EQ(field->getChildAt(0), ground);
    EXPECT_EQ(field->getChildAt(1), tree);
    EXPECT_EQ(field->getChildAt(2), high);
    EXPECT_EQ(field->getChildAt(3), low);

    // Without a type argument the plain sprites are sorted too, so y 50 comes first and y 900
    // last.
    MoveUtils::sortIndexByY(field.get());
    EXPECT_EQ(field->getChildAt(0), tree);
    EXPECT_EQ(field->getChildAt(3), ground);
    MoveUtils::sortIndexByY(nullptr);
}

using Op = platform::Graphics::Command::Op;

Point onCircle(double cx, double cy, double r, double degrees) {
    return {cx + r * std::cos(degrees * M_PI / 180), cy + r * std::sin(degrees * M_PI / 180)};
}

TEST(DrawUtilsTest, OugiCirclePlansItsPieces) {
    // A sweep is cut into pieces of 2 degrees, and an odd remainder comes first: 5 degrees from
    // -90 become 1 + 2 + 2 and end at -89, -87 and -85. The full circle lists no ends because only
    // its count is checked.
    struct Case {
        double start, sweep;
        std::vector<double> pieceEnds;
    };
    const Case cases[] = {
        {-90, 5, {-89, -87, -85}}, {0, 2, {2}}, {0, 1.5, {1.5}}, {10, 6, {12, 14, 16}}, {-90, 360, {}},
    };
    for (const auto& c : cases) {
        platform::Graphics g;
        g.lineTo(5, 5);  // replaced
        DrawUtils::ougiCircle(g, 100, 200, 50, c.start, c.sweep, 0xff0000, 0.5);
        const auto& cmds = g.commands();
        std::vector<double> ends;
        size_t curves = 0;
        for (const auto& cmd : cmds) {
            if (cmd.op != Op::CurveTo) continue;
            ++curves;
            // In a CurveTo, c and d hold the end point and a and b the control point, so this is
            // the angle of the piece's end seen from the centre (100, 200).
            ends.push_back(std::atan2(cmd.d - 200, cmd.c - 100) * 180 / M_PI);
            EXPECT_NEAR(std::hypot(cmd.c - 100, cmd.d - 200), 50, 1e-9);
        }
        // 360 degrees in steps of 2 make 180 curves. The case stops here, since its empty
        // pieceEnds would fail the size check below.
        if (c.sweep == 360) {
            EXPECT_EQ(curves, 180u);
            continue;
        }
        ASSERT_EQ(ends.size(), c.pieceEnds.size()) << c.sweep;
        for (size_t k = 0; k < ends.size(); ++k) EXPECT_NEAR(ends[k], c.pieceEnds[k], 1e-9) << c.sweep;

        // The indexing below relies on this length. The sector is drawn as style, fill, move to
        // the centre, line to the rim, the curves, line back to the centre and end of fill.
        ASSERT_GE(cmds.size(), 6u);
        EXPECT_EQ(cmds[0].op, Op::LineStyle);
        EXPECT_TRUE(std::isnan(cmds[0].a)) << "no outline";
        EXPECT_EQ(cmds[1].op, Op::BeginFill);
        EXPECT_EQ(cmds[2].op, Op::MoveTo);
        EXPECT_EQ(cmds[2].a, 100);
        EXPECT_EQ(cmds[3].op, Op::LineTo);
        const Point first = onCircle(100, 200, 50, c.start);
        EXPECT_NEAR(cmds[3].a, first.x, 1e-9);
        EXPECT_NEAR(cmds[3].b, first.y, 1e-9);
        EXPECT_EQ(cmds[cmds.size() - 2].op, Op::LineTo);
        EXPECT_EQ(cmds[cmds.size() - 2].a, 100);
        EXPECT_EQ(cmds.back().op, Op::EndFill);
    }
}

TEST(DrawUtilsTest, ControlPointIsWhereTheEndTangentsMeet) {
    platform::Graphics g;
    DrawUtils::ougiCircle(g, 0, 0, 10, 0, 2, 0);
    // Index 4 is the first curve, after the style, fill, move and line commands.
    const auto& curve = g.commands()[4];
    ASSERT_EQ(curve.op, Op::CurveTo);
    // Half of the single 2 degree piece. The control point lies on the bisector at r / cos(half),
    // which gives x = 10 and y = 10 * tan(1°), about 0.175.
    const double half = M_PI / 180;
    EXPECT_NEAR(curve.a, 10 / std::cos(half) * std::cos(half), 1e-9);
    EXPECT_NEAR(curve.b, 10 / std::cos(half) * std::sin(half), 1e-9);
}

TEST(DrawUtilsTest, FullDiscZeroSweepAndOutline) {
    platform::Graphics disc;
    DrawUtils::ougiCircle(disc, 0, 0, 10, -90, 360, 0x00ff00, 1, 2, 0x123456);
    EXPECT_EQ(disc.commands()[0].a, 2);
    // The diameter of 20 plus half of the outline's thickness of 2 on both sides makes 22.
    EXPECT_NEAR(disc.bounds().width, 22, 0.5);
    EXPECT_TRUE(disc.hitTest({0, 0}));
    EXPECT_TRUE(disc.hitTest({-9, 1}));

    platform::Graphics none;
    // Drawn beforehand to show that a zero sweep still clears the old commands and adds none of
    // its own.
    none.lineTo(1, 1);
    DrawUtils::ougiCircle(none, 0, 0, 10, -90, 0, 0x00ff00);
    EXPECT_TRUE(none.empty());
}

TEST(MovingObjectTest, OrbitFromTheEllipseMovesBySpeedTimesAcceleration) {
    auto spice = std::make_shared<lib::MoveHelper::MovingObject>();
    // Before setRoll there is no movement set, so a step leaves the object where it is.
    spice->playLoop();
    EXPECT_EQ(spice->x(), 0);
    spice->setX(200);
    spice->setY(100);
    // The centre is (100, 100), the radii are 100 and 50 and the speed is 10 degrees a step. The
    // object already stands on the ellipse at angle 0, hence deg and tmpN, the distance still to
    // close, start at 0.
    spice->setRoll(100, 100, 100, 50, 10);
    EXPECT_EQ(spice->moveType, lib::MoveHelper::MovingObject::MOVE_ROLL);
    EXPECT_NEAR(spice->deg, 0, 1e-12);
    EXPECT_NEAR(spice->tmpN, 0, 1e-12);
    // The argument scales the speed for this step: 10 * 2 = 20 degrees.
    spice->playLoop(2);
    EXPECT_NEAR(spice->deg, 20, 1e-12);
    EXPECT_NEAR(spice->x(), 100 + 100 * std::cos(20 * M_PI / 180), 1e-9);
    EXPECT_NEAR(spice->y(), 100 + 50 * std::sin(20 * M_PI / 180), 1e-9);
    EXPECT_NEAR(spice->rotation(), 20, 1e-9);
}

TEST(MovingObjectTest, SpiralsOntoTheEllipseAndRunsBelowZeroCounterClockwise) {
    auto spice = std::make_shared<lib::MoveHelper::MovingObject>();
    spice->setX(100);
    spice->setY(300);
    // The object starts 200 below the centre, so its angle is 90 and it is 200 - 90 = 110 outside
    // the circle. The last argument makes it turn counter-clockwise, by -100 degrees a step.
    spice->setRoll(100, 100, 90, 90, 100, false);
    EXPECT_NEAR(spice->deg, 90, 1e-12);
    EXPECT_NEAR(spice->tmpN, 110, 1e-9);
    for (int k = 0; k < 4; ++k) spice->playLoop();
    EXPECT_NEAR(spice->deg, -310, 1e-9);
    // Four steps lead from 90 to -310; the fifth gives -410, which wraps to -50. The distance tmpN
    // shrinks to nine tenths with each step and is about 65 after five.
    spice->playLoop();
    EXPECT_NEAR(spice->deg, -50, 1e-9) << "modulo with the sign of the dividend";
    EXPECT_NEAR(spice->tmpN, 110 * std::pow(0.9, 5), 1e-9);
    // After 205 steps the remaining distance is far below the tolerance of 1e-6, so the object
    // counts as on the circle of radius 90.
    for (int k = 0; k < 200; ++k) spice->playLoop();
    EXPECT_GT(spice->deg, -360);
    EXPECT_LE(spice->deg, 0);
    EXPECT_NEAR(MoveUtils::distance(100, 100, spice->x(), spice->y()), 90, 1e-6);
}

}  // namespace
}  // namespace tovinka::utilities
