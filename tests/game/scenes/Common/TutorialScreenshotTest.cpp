/*
 * Plays two scenarios to chosen moments and saves a picture of each. next() waits for the line,
 * taps and runs the following phase; the asserts before the pictures confirm that the moment was
 * hit, since the frame counts depend on the popup's timing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/scenes/Common/TutorialFixture.h"

namespace tovinka::testing {
namespace {

// Pictures of the tutorial for review, written under the build folder's screenshots/.
class TutorialScreenshotTest : public TutorialFixture {
protected:
    void shoot(const std::string& name) {
        const std::string folder = std::string(TOVINKA_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/tutorial-" + name + ".png";
        EXPECT_TRUE(driver->screenshot(path)) << path;
        // Catches an empty or cut-off file; the picture's content is not compared.
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    void next() {
        untilReady();
        tapBubble();
        step();
    }
};

TEST_F(TutorialScreenshotTest, ATypedLineAPictureChangeTheReceiptAndBothCharacters) {
    open(TutorialPop::OP);
    step();
    untilReady();
    next();
    step(20);
    ASSERT_FALSE(normalText().empty());
    ASSERT_TRUE(tapCue()->currentLabel() == "hidden") << "still typing";
    shoot("line-typing");
    next();
    // Half of the ten-frame picture change that phase 3 has just started.
    step(5);
    ASSERT_TRUE(pop->isTapGuarded()) << "inside the picture change";
    shoot("picture-change");
    while (pop->shownPhase() < 19) next();
    // The receipt's button goes live after 40 frames, so 45 shows it complete.
    step(45);
    ASSERT_TRUE(receiptShown());
    shoot("receipt");
    tapReceipt();
    step(30);

    open(TutorialPop::RAINBOW_STONE_AUTO);
    step();
    untilReady();
    next();
    next();
    untilReady();
    ASSERT_EQ(speakers(), "AC");
    shoot("both-characters");
}

}  // namespace
}  // namespace tovinka::testing
