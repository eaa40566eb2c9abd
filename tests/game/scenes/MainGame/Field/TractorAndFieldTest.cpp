/*
 * Checks the tractor's mowing circuit at fixed frame numbers: eased moves, falling tufts, dropped
 * rolls, pauses, regrowth and the change of grade. The fixture puts a new field on the stage and
 * counts frames from 0 at construction, and runTo advances field and stage together. Time runs
 * forwards only, so the frames a test asks for have to rise. Positions of moves and rolls are
 * compared with formulas written out here, while the grade test compares with a second field.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "MachineryFixture.h"
#include "scenes/MainGame/Field/TractorAndField.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::Field::TractorAndField;

// Sine ease-in-out of frame k of an n-frame move.
double eased(double from, double to, int k, int n) {
    // k = 0 gives from and k = n gives to; k = 50 of 100 between -315 and 315 gives 0. A move
    // shows k = 0 to n - 1, so its last frame stays just short of its target.
    return from + (to - from) * (1 - std::cos(std::numbers::pi * k / n)) / 2;
}

class TractorAndFieldTest : public MachineryTest {
protected:
    void SetUp() override {
        MachineryTest::SetUp();
        field = std::make_shared<TractorAndField>();
        stage->addChild(field);
    }
    void runTo(int frame) {
        // A frame that has already been reached runs nothing, so asking for an earlier one leaves
        // the state as it is.
        while (now < frame) {
            field->playLoop();
            stage->tickFrame();
            ++now;
        }
    }
    platform::MovieClip& tuft(int n) { return child(*field, "g" + std::to_string(n)); }

    std::shared_ptr<TractorAndField> field;
    int now = 0;
};

TEST_F(TractorAndFieldTest, StartsOnTheBottomRowAndEasesEachStepEndingShortOfItsPoint) {
    auto& tractor1 = child(*field, "tractor1");
    EXPECT_EQ(field->tractor, &tractor1);
    EXPECT_DOUBLE_EQ(tractor1.x(), -315);
    EXPECT_DOUBLE_EQ(tractor1.y(), 305);
    EXPECT_EQ(tractor1.currentLabel(), "right");
    EXPECT_EQ(field->routeIndex, 1);
    EXPECT_FALSE(child(*field, "tractor2").visible());
    EXPECT_FALSE(child(*field, "kakashi").visible());

    // Step 1: frames 1 to 100 (k = 0 … 99), from (-315, 305) to (315, 305).
    for (int frame : {1, 2, 26, 51, 75, 100}) {
        runTo(frame);
        EXPECT_NEAR(tractor1.x(), eased(-315, 315, frame - 1, 100), 1e-9) << frame;
        EXPECT_DOUBLE_EQ(tractor1.y(), 305);
    }
    // k = 99 of 100 leaves the tractor about 0.16 short, near 314.84. The next step has to start
    // from this value: a start at 315 would miss the 1e-9 tolerance below.
    const double endOfRow = eased(-315, 315, 99, 100);
    EXPECT_LT(endOfRow, 315);
    // Step 2 starts where step 1 stopped and turns up.
    runTo(101);
    EXPECT_NEAR(tractor1.x(), endOfRow, 1e-9);
    EXPECT_EQ(tractor1.currentLabel(), "up");
    EXPECT_FALSE(tractor1.isPlaying());
    runTo(121);
    EXPECT_NEAR(tractor1.x(), eased(endOfRow, 315, 20, 40), 1e-9);
    // Frame 121 is k = 20 of the 40 frames that begin at 101, so y stands half-way, at 262.5.
    EXPECT_NEAR(tractor1.y(), eased(305, 220, 20, 40), 1e-9);
    runTo(141);
    EXPECT_EQ(tractor1.currentLabel(), "left");
}

TEST_F(TractorAndFieldTest, ALinesTuftsFallEveryFourteenFramesCountingTheStartFrame) {
    struct Case {
        int line;
        int startFrame;  // the frame in which its mowing starts (0: construction)
        std::vector<int> tufts;
    };
    const std::vector<Case> cases = {{0, 0, {0, 1, 2, 3, 4, 5, 6}}, {1, 140, {13, 12, 11, 10, 9, 8, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        for (size_t i = 0; i < c.tufts.size(); ++i) {
            const int cut = c.startFrame + 14 * static_cast<int>(i + 1) - (c.startFrame == 0 ? 0 : 1);
            runTo(cut - 1);
            EXPECT_NE(tuft(c.tufts[i]).currentLabel(), "cut") << "before frame " << cut;
            runTo(cut);
            EXPECT_EQ(tuft(c.tufts[i]).currentLabel(), "cut") << "frame " << cut;
        }
        EXPECT_FALSE(field->isGrassCutting);
    }
}

TEST_F(TractorAndFieldTest, FourRollsDropAtTheLeftEndsAndRoll400PointsLeft) {
    auto& roll = child(*field, "grassRoll");
    auto& tractor = child(*field, "tractor1");
    // The drops are 320 frames and 170 points apart, which is two rows of 85 points.
    const std::vector<std::pair<int, double>> drops = {{300, 135}, {620, -35}, {940, -205}, {1260, -375}};
    for (const auto& [frame, rowY] : drops) {
        SCOPED_TRACE(frame);
        runTo(frame - 1);
        EXPECT_FALSE(field->isMovingGrassRoll);
        runTo(frame);
        EXPECT_TRUE(field->isMovingGrassRoll);
        EXPECT_NEAR(tractor.x(), -315, 1);
        EXPECT_NEAR(tractor.y(), rowY, 1);
        EXPECT_EQ(tractor.currentLabel(), "right");
        const double startX = tractor.x() - 150;
        EXPECT_DOUBLE_EQ(roll.x(), startX) << "t = 0 in the frame of the drop";
        EXPECT_NEAR(roll.y(), rowY, 1);
        runTo(frame + 60);
        // Half-way through the 120 frames the root is sqrt(0.75), so the roll has already covered
        // about 346 of its 400 points: it starts fast and slows down.
        EXPECT_NEAR(roll.x(), startX - 400 * std::sqrt(1 - std::pow(60.0 / 120 - 1, 2)), 1e-9);
        runTo(frame + 120);
        EXPECT_FALSE(field->isMovingGrassRoll);
        const double end = roll.x();
        // The tolerance leaves room for a roll whose last position is that of t = 119, about 0.014
        // points short of 400.
        EXPECT_NEAR(end, startX - 400, 0.1);
        runTo(frame + 130);
        EXPECT_DOUBLE_EQ(roll.x(), end);
    }
    EXPECT_TRUE(logged("TractorAndField: grass roll dropped"));
}

TEST_F(TractorAndFieldTest, StandingPausesStopTheTractorClip) {
    auto& tractor = child(*field, "tractor1");
    runTo(279);
    EXPECT_EQ(field->routeIndex, 4);
    runTo(280);
    // The index moves on in the last frame of a step, here frame 280, one frame before the next
    // step would show its first position.
    EXPECT_EQ(field->routeIndex, 5);
    EXPECT_EQ(tractor.currentLabel(), "right");
    EXPECT_FALSE(tractor.isPlaying());
    runTo(320);
    EXPECT_EQ(field->routeIndex, 7);
    EXPECT_TRUE(tractor.isPlaying());
}

TEST_F(TractorAndFieldTest, AfterTheLastRowTheFieldRegrowsAndTheCircuitStartsAgain) {
    runTo(1559);
    for (int n = 0; n < 70; ++n) ASSERT_EQ(tuft(n).currentLabel(), "cut") << n;
    runTo(1560);
    for (int n = 0; n < 70; ++n) EXPECT_EQ(tuft(n).currentLabel(), "grow") << n;
    EXPECT_FALSE(field->isGrassCutting);
    // The growth lasts 86 frames and stops showing its last picture.
    runTo(1560 + 86);
    EXPECT_FALSE(tuft(30).isPlaying());
    // These names are looked up inside the tuft, so they are its own pictures and not the field's
    // tufts 5 and 4.
    EXPECT_TRUE(child(tuft(30), "g5").visible());
    EXPECT_FALSE(child(tuft(30), "g4").visible());
    runTo(1699);
    EXPECT_FALSE(field->isGrassCutting);
    runTo(1700);
    EXPECT_TRUE(field->isGrassCutting);
    EXPECT_EQ(field->currentCuttingGrassLine, 0u);
    EXPECT_EQ(field->routeIndex, 1);
    EXPECT_NEAR(child(*field, "tractor1").x(), -315, 1);
    EXPECT_NEAR(child(*field, "tractor1").y(), 305, 1);
}

TEST_F(TractorAndFieldTest, AGradeChangeSwitchesAtOnceAndKeepsTheRoute) {
    // The reference stays at its first grade and gets playLoop without a stage tick, so it serves
    // for the route and the positions, not for the clips' pictures.
    TractorAndField reference;
    for (int f = 0; f < 500; ++f) reference.playLoop();
    runTo(500);
    field->changeGrade(2);
    auto& tractor2 = child(*field, "tractor2");
    EXPECT_TRUE(tractor2.visible());
    EXPECT_FALSE(child(*field, "tractor1").visible());
    EXPECT_TRUE(child(*field, "kakashi").visible());
    EXPECT_EQ(field->tractor, &tractor2);
    reference.playLoop();
    runTo(501);
    EXPECT_EQ(field->routeIndex, reference.routeIndex);
    EXPECT_DOUBLE_EQ(tractor2.x(), child(reference, "tractor1").x());
    EXPECT_DOUBLE_EQ(tractor2.y(), child(reference, "tractor1").y());

    const std::string look = tractor2.currentLabel();
    // Setting the grade the field already has must leave the tractor's label alone.
    field->changeGrade(2);
    EXPECT_EQ(tractor2.currentLabel(), look);
    field->changeGrade(1);
    EXPECT_FALSE(child(*field, "kakashi").visible());
    EXPECT_EQ(field->tractor, &child(*field, "tractor1"));
}

}  // namespace
}  // namespace tovinka::testing
