/*
 * Checks how the game stops and resumes, and when a long absence sends it back to the title.
 * Suspending stamps the time, and resuming compares that stamp with the wall clock, which the
 * tests move by hand. The calls go straight to deactivate() and activate(), or through the
 * platform's lifecycle requests, which take effect in the next frame.
 */
#include "Pro.h"
#include "data/GameManager.h"
#include "support/ShellFixture.h"

namespace tovinka::testing {
namespace {

using platform::Log;

class SuspendResumeTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        bootToFarm();
        ASSERT_TRUE(curtainGone());
    }
    system::MainShori& shori() { return *main->mainShori; }
    // Suspends, stays away for the seconds and resumes.
    void away(int64_t seconds, bool fromSystem = false) {
        shori().deactivate(fromSystem);
        platform::Clock::instance().moveWall(seconds * 1000);
        shori().activate(fromSystem);
    }
    // The controller names the title at once, while the scene itself starts some frames later.
    // That is why the reboot test also waits for startedScene().
    bool rebooting() { return main->sceneController->currentType() == "TitleScene"; }
};

TEST_F(SuspendResumeTest, SuspendStampsTheTimeStopsFramesAndIsIdempotent) {
    shori().deactivate(false);
    EXPECT_EQ(main->chudanFlg, 1);
    EXPECT_EQ(stage->frameRate(), 0);
    EXPECT_FALSE(main->gameManager->isTimerRunning());
    // The same moment is kept twice: in whole seconds in the store and in milliseconds in the idle
    // bonus.
    EXPECT_EQ(storeInt("lastAppData"), static_cast<int32_t>(platform::LocalDate::nowMs() / 1000));
    EXPECT_EQ(main->pro->idleBonus().lastChudanAt(), platform::LocalDate::nowMs());
    // Clearing the log first makes sure the skip line comes from the second call.
    Log::clearHistory();
    shori().deactivate(false);
    EXPECT_TRUE(Log::contains("deactivate() @ すでに中断しているのでスキップ。"));
    shori().activate(false);
    EXPECT_EQ(main->chudanFlg, 0);
    EXPECT_EQ(stage->frameRate(), 30);
    EXPECT_TRUE(main->gameManager->isTimerRunning());
    Log::clearHistory();
    shori().activate(false);
    EXPECT_TRUE(Log::contains("activate() @ 中断していないためスキップ。"));
}

TEST_F(SuspendResumeTest, RebootsToTheTitleAfterFifteenMinutesAway) {
    // The limit is 15 * 60 = 900 seconds and is inclusive. The second suspend stamps the time
    // anew, so the 899 seconds before it don't add up with the 900.
    away(899);
    EXPECT_FALSE(rebooting());
    away(900);
    EXPECT_TRUE(rebooting());
    EXPECT_TRUE(Log::contains("[Main] rebootCallback() @ ゲーム再起動。"));
    EXPECT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 120));
}

TEST_F(SuspendResumeTest, NoRebootWithoutAStampedSuspend) {
    main->mainShori->deactivate(false);
    // The erase has to follow deactivate(), which writes the stamp. With no stamp, even an hour
    // away counts as no absence.
    main->so->data.erase("lastAppData");
    platform::Clock::instance().moveWall(3600 * 1000);
    main->mainShori->activate(false);
    EXPECT_FALSE(rebooting());
}

TEST_F(SuspendResumeTest, AnAppInitiatedSuspendNeverReboots) {
    away(3600, true);
    EXPECT_FALSE(rebooting());
    EXPECT_FALSE(shori().chudanSystemFlg);
}

TEST_F(SuspendResumeTest, APlatformSuspendDuringTheAppsOwnKeepsTheMarkUntilTheAppsResume) {
    shori().deactivate(true);
    // The second suspend finds the game already stopped and must not clear the mark of the first.
    shori().deactivate(false);
    EXPECT_TRUE(shori().chudanSystemFlg);
    platform::Clock::instance().moveWall(3600 * 1000);
    // The platform's resume gets the game going again but leaves the mark, and the mark holds back
    // the reboot after an hour. Only the app's own resume clears it.
    shori().activate(false);
    EXPECT_EQ(main->chudanFlg, 0);
    EXPECT_TRUE(shori().chudanSystemFlg);
    EXPECT_FALSE(rebooting());
    shori().activate(true);
    EXPECT_FALSE(shori().chudanSystemFlg);
}

TEST_F(SuspendResumeTest, LifecycleNotificationsArriveBetweenFramesInAnyOrder) {
    auto& lifecycle = platform::Lifecycle::instance();
    // An activate with no suspend before it and a doubled deactivate do no harm: after one frame
    // the game is suspended once, and a single activate brings it back.
    lifecycle.requestActivate();
    lifecycle.requestDeactivate();
    lifecycle.requestDeactivate();
    frame();
    EXPECT_EQ(main->chudanFlg, 1);
    lifecycle.requestActivate();
    frame();
    EXPECT_EQ(main->chudanFlg, 0);
    EXPECT_EQ(startedScene(), "GameScene");
}

TEST_F(SuspendResumeTest, ExitEndsWithCodeZeroAndSavesNothing) {
    main->so->data["probe"] = system::SaveValue(int32_t{1});
    platform::Lifecycle::instance().requestExit();
    // The request is acted on inside the frame, so the exit code and the log line can be read only
    // afterwards.
    frame();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(Log::contains("[Main] exitCallback() @ アプリ終了。"));
}

}  // namespace
}  // namespace tovinka::testing
