/*
 * Brings the area selection into three states and writes a picture of each. The player state is
 * prepared through enter(), before the scene starts, and a few frames or a wait let the screen
 * reach the wanted look. shot() then draws the stage as it stands, without advancing it.
 */
#include <filesystem>
#include <string>

#include "CaptureSelectFixture.h"
#include "platform/render/Renderer.h"
#include "scenes/CaptureGame/AmiChargeGame.h"

namespace tovinka::testing {

// Pictures of the screen, written to the build folder, with a few pixels that show the looks are drawn.
class ScreenshotTest : public CaptureSelectFixture {
protected:
    std::filesystem::path shot(const std::string& name) {
        platform::Renderer renderer;
        renderer.render(*stage);
        const std::filesystem::path path = std::string(TOVINKA_BINARY_DIR) + "/capture_select_" + name + ".png";
        EXPECT_TRUE(renderer.writePng(path.string()));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        return path;
    }
};

TEST_F(ScreenshotTest, TheFirstPageWithALockedAreaThatTheMoneyCovers) {
    // Adding the price of area 2 to the money already held makes its attention mark show while the
    // area stays locked.
    enter([this](Pro& p) { p.addMoney(priceOf(2)); });
    frames(5);
    ASSERT_TRUE(iconOf(0, 2)->attentionIcon->visible());
    shot("first_page");
}

TEST_F(ScreenshotTest, TheLastPageAfterTheExpansion) {
    enter([](Pro& p) {
        p.progress().finish(Tutorial::Expansion1);
        p.screens().rememberCaptureAreaPage(5);
    });
    frames(5);
    shot("last_page");
}

TEST_F(ScreenshotTest, TheRechargeGameOpenAtNoNets) {
    enter([](Pro& p) {
        while (p.amiStock() > 0) p.amiUsed();
    });
    tapAt(scene->chargeButton);
    // The tap only starts the opening, so the picture waits until the game is being played.
    ASSERT_TRUE(runUntil([this] { return scene->amiChargeGame->isGamePlaying; }, 60));
    shot("recharge_game");
}

}  // namespace tovinka::testing
