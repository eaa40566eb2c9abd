/*
 * Steps grass and rainbow stone sprites by hand with playLoop and checks which picture they show,
 * where it stands and when a growth or vanish ends. shownName turns the current bitmap back into
 * its master name, and stepsUntilHidden measures a vanish in steps. A stone starts hidden, appear
 * shows it, and disappear starts a vanish that hides the holder only after further steps. The last
 * tests put a stone on a stage and check through hitTarget when it takes taps.
 */
#include <string>
#include <vector>

#include "FieldSpritesFixture.h"
#include "platform/display/Stage.h"
#include "scenes/MainGame/Field/GrassObject.h"
#include "scenes/MainGame/Field/RainbowStone.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::Field::GrassObject;
using scenes::MainGame::Field::RainbowStone;

class GrassAndStoneTest : public FieldSpritesFixture {
protected:
    // Compares bitmap pointers, not pixel contents. That works because the animations are built on
    // the same bitmap cache that is asked here. No bitmap gives an empty name, and one outside the
    // list gives a question mark.
    std::string shownName(const platform::Bitmap& bitmap) {
        if (!bitmap.bitmapData()) return "";
        for (const char* name : {"IMG_GRASS_1", "IMG_GRASS_2", "IMG_GRASS_3", "IMG_GRASS_4", "IMG_RAINBOW_STONE",
                                 "IMG_RAINOW_STONE_MIN_1", "IMG_RAINOW_STONE_MIN_2"}) {
            if (bitmap.bitmapData() == pixels(bitmaps->getBitmapData(name))) return name;
        }
        return "?";
    }
    // Frame steps until the stone's holder hides.
    static int stepsUntilHidden(RainbowStone& stone) {
        // The step is taken before the check, so the result counts the step that hid the stone.
        // After 100 steps it gives up with -1, so an endless vanish fails instead of hanging.
        for (int steps = 1; steps <= 100; ++steps) {
            stone.playLoop();
            if (!stone.holder().visible()) return steps;
        }
        return -1;
    }
};

TEST_F(GrassAndStoneTest, GrowShowsItsTenEntriesThenStaysOnTheLastPicture) {
    GrassObject grass(*animations);
    // Eleven names for ten entries: the extra step checks that the last picture stays once the
    // growth has ended.
    const std::vector<std::string> timeline = {"IMG_GRASS_1", "IMG_GRASS_1", "IMG_GRASS_2", "IMG_GRASS_2",
                                               "IMG_GRASS_3", "IMG_GRASS_3", "IMG_GRASS_3", "IMG_GRASS_4",
                                               "IMG_GRASS_4", "IMG_GRASS_4", "IMG_GRASS_4"};
    EXPECT_EQ(shownName(grass.shownBitmap()), "");
    grass.grow();
    EXPECT_EQ(shownName(grass.shownBitmap()), "") << "the first entry shows on the next step";
    for (size_t step = 0; step < timeline.size(); ++step) {
        grass.playLoop();
        EXPECT_EQ(shownName(grass.shownBitmap()), timeline[step]) << "step " << step + 1;
        // Playing ends with the tenth step itself: at step index 8 the test is 9 < 10, at index 9
        // it is 10 < 10 and false.
        EXPECT_EQ(grass.isPlaying(), step + 1 < 10) << "step " << step + 1;
    }
    // The holder takes the entry's offset; the bitmap stands at (-21, -20) inside it.
    EXPECT_EQ(grass.holder().x(), -21);
    EXPECT_EQ(grass.holder().y(), -20);
    // Both offsets apply, so at normal scale the picture's corner lies at (-42, -40) as seen from
    // the holder's parent.
    EXPECT_EQ(grass.shownBitmap().x(), -21);
    EXPECT_EQ(grass.shownBitmap().y(), -20);

    grass.grow();
    // Three steps stop in the middle of the growth, so hide has a running animation to end.
    for (int i = 0; i < 3; ++i) grass.playLoop();
    grass.hide();
    EXPECT_EQ(shownName(grass.shownBitmap()), "");
    EXPECT_FALSE(grass.isPlaying());
    // A step after hide must not bring the interrupted growth back.
    grass.playLoop();
    EXPECT_EQ(shownName(grass.shownBitmap()), "");
    grass.grow();
    grass.playLoop();
    EXPECT_EQ(shownName(grass.shownBitmap()), "IMG_GRASS_1") << "a new growth starts at entry 0";
    // Jumps straight to the full-grown picture without playing, even though a growth is under way.
    grass.grown();
    EXPECT_EQ(shownName(grass.shownBitmap()), "IMG_GRASS_4");
    EXPECT_FALSE(grass.isPlaying());
}

TEST_F(GrassAndStoneTest, VanishLengthsInBothModesAndTheBlinkEvenWhileHidden) {
    RainbowStone normal(*animations, 2, 7);
    EXPECT_FALSE(normal.holder().visible());
    EXPECT_FALSE(normal.isAppearing);
    normal.appear();
    EXPECT_TRUE(normal.holder().visible());
    EXPECT_EQ(shownName(normal.shownBitmap()), "IMG_RAINBOW_STONE");
    EXPECT_EQ(normal.shownBitmap().x(), -13);
    EXPECT_EQ(logLinesContaining("RainbowStone.appear: area 2, place 7"), 1u);
    normal.disappear();
    // The flag drops at once, while the holder stays visible until the vanish has run its 33
    // steps.
    EXPECT_FALSE(normal.isAppearing);
    EXPECT_EQ(stepsUntilHidden(normal), 33);

    RainbowStone small(*animations, 1, 0);
    // Switched before appearing, so the vanish uses the small icon's shorter list: 7 steps instead
    // of 33.
    small.changeMinimumIcon(2);
    small.appear();
    small.disappear();
    EXPECT_EQ(stepsUntilHidden(small), 7);

    // Hidden, the small icon still steps: four frames a picture.
    std::vector<std::string> seen;
    // Nine steps cover one full cycle of eight and the return to the first picture.
    for (int i = 0; i < 9; ++i) {
        small.playLoop();
        seen.push_back(shownName(small.shownBitmap()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"IMG_RAINOW_STONE_MIN_1", "IMG_RAINOW_STONE_MIN_1",
                                              "IMG_RAINOW_STONE_MIN_1", "IMG_RAINOW_STONE_MIN_1",
                                              "IMG_RAINOW_STONE_MIN_2", "IMG_RAINOW_STONE_MIN_2",
                                              "IMG_RAINOW_STONE_MIN_2", "IMG_RAINOW_STONE_MIN_2",
                                              "IMG_RAINOW_STONE_MIN_1"}));
    EXPECT_EQ(small.shownBitmap().x(), -18);
}

TEST_F(GrassAndStoneTest, ModeSwitchesRewindAVanishAndOnlyRescaleWhenSmallAlready) {
    // Switching to the small icon mid-vanish plays the whole small list from its first entry.
    RainbowStone stone(*animations, 3, 1);
    stone.appear();
    stone.disappear();
    // Ten of the 33 steps leave the normal vanish unfinished when the mode changes.
    for (int i = 0; i < 10; ++i) stone.playLoop();
    stone.changeMinimumIcon(1.5);
    EXPECT_EQ(stone.entryIndex(), 0u);
    // One step more than the 7 counted straight after disappear; the switch back to normal below
    // likewise takes 34 instead of 33.
    EXPECT_EQ(stepsUntilHidden(stone), 8);

    RainbowStone other(*animations, 3, 2);
    other.changeMinimumIcon(1.25);
    other.appear();
    other.disappear();
    for (int i = 0; i < 3; ++i) other.playLoop();
    other.changeNormalIcon();
    // Going back to normal also drops the 1.25 scale.
    EXPECT_EQ(other.scaleX(), 1);
    EXPECT_EQ(stepsUntilHidden(other), 34);

    RainbowStone s(*animations);
    s.changeNormalIcon();
    EXPECT_FALSE(s.isMinimum) << "already normal: nothing";
    s.changeMinimumIcon(2);
    // Moves the blink to entry 5, so a rewind by the second call would be noticed.
    for (int i = 0; i < 5; ++i) s.playLoop();
    s.changeMinimumIcon(3);
    EXPECT_EQ(s.scaleX(), 3);
    EXPECT_EQ(s.scaleY(), 3);
    EXPECT_EQ(s.entryIndex(), 5u) << "rescaling leaves the blink where it is";
}

TEST_F(GrassAndStoneTest, AStoneThatReappearsDuringItsVanishStaysVisibleAndPickable) {
    RainbowStone stone(*animations, 4, 9);
    stone.appear();
    stone.disappear();
    // Twelve steps are well inside the 33 of the vanish, so the stone reappears while it is still
    // rising.
    for (int i = 0; i < 12; ++i) stone.playLoop();
    stone.appear();
    EXPECT_FALSE(stone.isVanishing());
    EXPECT_EQ(shownName(stone.shownBitmap()), "IMG_RAINBOW_STONE");
    EXPECT_EQ(stone.shownBitmap().y(), -13) << "back on the ground, not where the rise was";
    // Forty steps outlast a whole vanish; one left running would have hidden the stone by now.
    for (int i = 0; i < 40; ++i) stone.playLoop();
    EXPECT_TRUE(stone.isAppearing);
    EXPECT_TRUE(stone.holder().visible());
}

TEST_F(GrassAndStoneTest, TheTransparentSquareTakesTheTapsForTheStone) {
    platform::Stage stage;
    auto stone = std::make_shared<RainbowStone>(*animations, 1, 3);
    stone->setX(200);
    stone->setY(300);
    stage.addChild(stone);
    stone->appear();
    EXPECT_EQ(stage.hitTarget(200, 300), stone) << "on the picture";
    // This point is 45 off the stone's position both ways and hits, while 55 to the right misses,
    // so the square's edge lies between the two.
    EXPECT_EQ(stage.hitTarget(245, 255), stone) << "in the square's corner";
    EXPECT_NE(stage.hitTarget(255, 300), stone) << "outside the square";
    stone->changeMinimumIcon(2);
    // At scale 2 the point 90 away both ways corresponds to 45 in the stone's own coordinates,
    // inside the square as before.
    EXPECT_EQ(stage.hitTarget(290, 390), stone) << "the square scales with the stone";
    // A zero scale cannot be inverted, so the hit test must not end up treating arbitrary stage
    // points as inside the square.
    stone->changeMinimumIcon(0);
    EXPECT_NE(stage.hitTarget(10, 10), stone) << "scaled to nothing it takes no tap anywhere";
}

// An empty place takes no tap: a sheep behind it gets its own.
TEST_F(GrassAndStoneTest, AnEmptyPlaceTakesNoTaps) {
    platform::Stage stage;
    auto stone = std::make_shared<RainbowStone>(*animations, 1, 3);
    stone->setX(200);
    stone->setY(300);
    stage.addChild(stone);
    // The stone is already on the stage but has not appeared, so being a child is not enough to
    // take a tap.
    EXPECT_NE(stage.hitTarget(200, 300), stone) << "never a stone here";
    stone->appear();
    EXPECT_EQ(stage.hitTarget(200, 300), stone);
    stone->disappear();
    // More than the 33 steps of a normal vanish, so the holder is hidden when the tap is tried
    // again.
    for (int i = 0; i < 40; ++i) stone->playLoop();
    EXPECT_NE(stage.hitTarget(200, 300), stone) << "gone";
}

}  // namespace
}  // namespace tovinka::testing
