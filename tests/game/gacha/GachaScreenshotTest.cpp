/*
 * Plays the capsule popup through its main states and saves a picture of each, checking only that
 * a file of plausible size was written, not what it shows.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/gacha/GachaPopFixture.h"
#include "scenes/Gacha/NewDecorationPop.h"

namespace tovinka::testing {
namespace {

// Pictures of the capsule machines for review, written under the build folder's screenshots/.
class GachaScreenshotTest : public GachaPopFixture {
protected:
    void shoot(const std::string& name) {
        const std::string folder = std::string(TOVINKA_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/gacha-" + name + ".png";
        EXPECT_TRUE(driver->screenshot(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
};

TEST_F(GachaScreenshotTest, TheLockedTabTheCapsuleTheLandmarksAndTheList) {
    pro().progress().setFinished(Tutorial::Gacha, false);
    open();
    shoot("locked");
    pull();
    // Eight steps past the box sound show the capsule open. The 40 steps after the picture let the
    // pull end, since the close button is ignored while it runs.
    step(GachaPop::BOX_OPEN_DELAY_FRAMES + 8);
    shoot("capsule-open");
    step(40);
    closeMachine();

    pro().progress().finish(Tutorial::Gacha);
    pro().charges().setGoldGachaNoHitCount(5);
    open(true);
    shoot("golden");
    pull();
    step(GachaPop::BOX_OPEN_DELAY_FRAMES + GachaPop::DECORATION_POP_DELAY_FRAMES + 80);
    shoot("new-landmark");
    // Closing the new landmark closes the machine as well, so this only waits and then opens it
    // again for the list.
    pop->newDecorationPop()->close();
    for (int i = 0; i < 60 && provider->isShowingPopup(); ++i) step();

    open(true);
    tapOn(part("decorationButton"));
    step(20);
    shoot("list");
}

}  // namespace
}  // namespace tovinka::testing
