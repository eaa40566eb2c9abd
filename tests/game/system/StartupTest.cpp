
/*
 * Boots the whole application on a test stage and checks what a start leaves behind: log lines,
 * registered scenes, saved keys and the number of commits. Some tests prepare the save before
 * booting, or shut down and boot again, to tell a first run from a later one. The last tests wait
 * for the curtain to go, then tap the start button or render the title.
 */
#include <algorithm>
#include <vector>

#include "Pro.h"
#include "data/GameManager.h"
#include "platform/render/Renderer.h"
#include "scenes/TitleScene/TitleScene.h"
#include "support/ShellFixture.h"
#include "support/SqliteWatch.h"
#include "system/AdManager.h"
#include "system/SceneController.h"

namespace tovinka::testing {
namespace {

using platform::Log;

// Counts the history lines that contain the text, so a message logged twice can be told from one
// logged once.
size_t countLines(const std::string& text) {
    const auto& lines = Log::history();
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

using StartupTest = ShellFixture;

TEST_F(StartupTest, FirstRunReachesTheTitleAndStampsTheFirstRunAndInstallKeys) {
    boot();
    EXPECT_EQ(countLines("[Main] appStartCallback() @ アプリ起動。"), 1u);
    ASSERT_NE(main->gameManager, nullptr);
    EXPECT_EQ(main->fps, 30);
    // The overlay's idle limit is taken from fps, so the display's rate must be read before it.
    EXPECT_EQ(main->adManager->houchiLimitFrames(), 60 * 30);
    EXPECT_EQ(main->sceneController->registeredTypes(),
              (std::vector<system::SceneType>{"TitleScene", "GameScene", "CaptureAreaSelectScene",
                                              "CaptureGameScene", "MixRoomScene", "FeverScene"}));
    // These keys start at "0" on a first run, while ini is set to "1" to mark that the defaults
    // have been written.
    for (const char* key : {"op", "ed", "review", "soundNg"})
        EXPECT_EQ(savedValue(key), "0") << key;
    EXPECT_EQ(savedValue("ini"), "1");
    EXPECT_EQ(savedValue("install"), "1");
    EXPECT_EQ(savedValue("install_date_label"), "2024-03-07");
    EXPECT_EQ(savedValue("active_label"), "2024-03-07");
}

TEST_F(StartupTest, AFirstRunWritesAllItsFirstValuesInOneTransaction) {
    // Made before the boot so that commits during the opening of the store are counted as well.
    SqliteWatch watch;
    bootToConsent();
    // The new table with the first-run and install values.
    EXPECT_EQ(watch.commits(savePath()), 1);
    for (const char* key : {"ini", "op", "ed", "review", "soundNg", "install", "install_date_label", "active_label"})
        EXPECT_TRUE(savedValue(key).has_value()) << key;
}

TEST_F(StartupTest, ALaterRunOnAnotherDayOnlyMovesTheActiveDate) {
    boot();
    shutDown();
    // 3 x 24 x 3600 x 1000 = 259,200,000 ms, three days, which takes 2024-03-07 to 2024-03-10.
    platform::Clock::instance().moveWall(3LL * 24 * 3600 * 1000);
    boot();
    EXPECT_EQ(savedValue("install_date_label"), "2024-03-07");
    EXPECT_EQ(savedValue("active_label"), "2024-03-10");
}

TEST_F(StartupTest, AStoreWithoutIniKeepsTheSettingsItHas) {
    {
        auto* so = system::MySqlLite::getLocal("tovinka");
        so->data["soundNg"] = system::SaveValue(int32_t{1});
        so->data["review"] = system::SaveValue(int32_t{1});
        so->flush();
        // Drops the open store, so that the boot loads these values from the file.
        system::MySqlLite::disposeAll();
    }
    boot();
    EXPECT_EQ(savedValue("ini"), "1");
    EXPECT_EQ(savedValue("soundNg"), "1");
    EXPECT_EQ(savedValue("review"), "1");
    // Only the missing key gets its default; the two settings above keep their 1.
    EXPECT_EQ(savedValue("op"), "0");
}

TEST_F(StartupTest, IniStoredAsTextCountsAsSet) {
    {
        auto* so = system::MySqlLite::getLocal("tovinka");
        so->data["ini"] = system::SaveValue("1");
        so->flush();
        system::MySqlLite::disposeAll();
    }
    boot();
    // With ini present the defaults are skipped, so op was never written and has no value at all.
    EXPECT_EQ(savedValue("op"), std::nullopt);
}

TEST_F(StartupTest, ASecondRootChangesNothing) {
    boot();
    auto second = Main::create(*stage);
    EXPECT_EQ(Main::getInstance(), main.get());
    EXPECT_EQ(second->sceneController, nullptr);
    // Destroying the second root must not clear the instance pointer, which still belongs to the
    // first.
    second.reset();
    EXPECT_EQ(Main::getInstance(), main.get());
}

TEST_F(StartupTest, TheStartButtonLeadsToTheFarmOnceLive) {
    boot();
    auto* title = dynamic_cast<scenes::TitleScene::TitleScene*>(main->sceneController->currentScene().get());
    ASSERT_NE(title, nullptr);
    auto button = title->getChildByName("startButton");
    ASSERT_NE(button, nullptr);
    // The button is live only after the curtain has gone, so a tap made earlier would not start
    // the game.
    ASSERT_TRUE(curtainGone());
    EXPECT_TRUE(title->isStartButtonLive());
    const auto p = where(*button);
    tap(p.x, p.y);
    EXPECT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
}

TEST_F(StartupTest, TheTitleDrawsItsLayoutOnceTheCurtainHasGone) {
    boot();
    ASSERT_TRUE(curtainGone());
    platform::Renderer renderer;
    renderer.render(*stage);
    // Set this variable to a file path to keep the rendered title; without it nothing is written.
    const char* shot = std::getenv("TOVINKA_SHELL_SCREENSHOT");
    if (shot) renderer.writePng(shot);
    // The sky of the title fills the top left corner; the curtain's dark panel is gone.
    EXPECT_EQ(renderer.pixel(5, 5), 0xffbfe3f5u);
}

}  // namespace
}  // namespace tovinka::testing
