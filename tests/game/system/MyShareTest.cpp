/*
 * Checks that sharing a picture pauses the game and that the game comes back at most once,
 * whatever the share sheet reports. Each test boots the game, sets up how the sheet will behave,
 * shares, and then plays frames while counting the returns from the pause. The log lines show
 * which path the code took, so they are checked along with the pause itself.
 */
#include <gtest/gtest.h>

#include "platform/desktop/ShareSheet.h"
#include "platform/display/BitmapData.h"
#include "support/ShellFixture.h"
#include "system/MyShare.h"

namespace tovinka::testing {
namespace {

using platform::ShareSheet;

class MyShareTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Resetting both before and after a test keeps its words and its support setting from
        // reaching the next.
        ShareSheet::instance().reset();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        ShareSheet::instance().reset();
    }
    void knob(const std::string& words) {
        // An ASSERT in a helper only leaves the helper: after a refused word the test is marked
        // failed but carries on.
        std::string error;
        ASSERT_TRUE(ShareSheet::instance().configure(words, error)) << error;
    }
    system::MyShare& share() { return *main->mainShori->share; }
    bool paused() const { return main->chudanFlg == 1 && stage->frameRate() == 0; }
    // Plays `ms` of the clock; how many times the game came back from a pause meanwhile.
    int resumesWithin(int64_t ms) {
        // Counts changes from paused to running, not running frames. At 33 ms a step, 1000 ms
        // plays 31 frames, for t = 0 to 990.
        int resumes = 0;
        bool was = paused();
        for (int64_t t = 0; t < ms; t += 33) {
            frame();
            if (was && !paused()) ++resumes;
            was = paused();
        }
        return resumes;
    }
    void shareNow() {
        auto picture = std::make_shared<platform::BitmapData>(40, 30, false, 0xff8800);
        share().shareStrImage("Baarloo\n #Baarloo", picture);
    }
};

TEST_F(MyShareTest, TheGamePausesUntilTheSheetHasClosedOrCannotClose) {
    struct Row {
        const char* words;
        int64_t pausedForAtLeastMs;  // still paused this long after the share
        bool resumes;                // comes back (once) within a minute
        const char* line;            // a log line the case writes
    } rows[] = {
        {"completed,closed", 900, true, "completed::outbox::"},
        {"cancelled,closed", 900, true, "cancelled::::"},
        {"failed,closed", 900, true, "failed::::share failed"},
        {"completed", 2900, true, "closed が届かないため再開します。"},
        {"cancelled,wait=5000,closed", 2900, true, "共有は終わっているため何もしません。"},
        {"throw", 0, true, "toShare でERROR発生the share sheet refused the request"},
        // Last: a sheet that never closes keeps the share running.
        {"none", 60000, false, "ShareSheet: share \"Baarloo\\n #Baarloo\" with "},
    };
    boot();
    ASSERT_TRUE(curtainGone());
    // All rows run in one booted game, so the sheet and the log are cleared each time; an old log
    // line could otherwise satisfy a later row.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.words);
        ShareSheet::instance().reset();
        knob(row.words);
        platform::Log::clearHistory();
        shareNow();
        if (row.pausedForAtLeastMs == 0) {
            EXPECT_FALSE(paused()) << "a refused share gives the game back at once";
            EXPECT_EQ(resumesWithin(1000), 0);
        } else {
            EXPECT_TRUE(paused()) << "the own suspend comes before the sheet";
            EXPECT_EQ(resumesWithin(row.pausedForAtLeastMs), 0);
            EXPECT_TRUE(paused());
            // For the row with wait=5000 this window reaches 2900 + 8000 = 10900 ms, so the late
            // closed event falls inside it and must not add a second resume.
            EXPECT_EQ(resumesWithin(8000), row.resumes ? 1 : 0);
        }
        EXPECT_TRUE(platform::Log::contains(row.line));
        EXPECT_EQ(share().isSharing(), !row.resumes);
        EXPECT_FALSE(platform::Log::contains("reboot() @ タイトルに戻ります。")) << "however long the sheet showed";
    }
    EXPECT_EQ(startedScene(), "TitleScene");
}

TEST_F(MyShareTest, ASystemSuspendWhileTheSheetShowsIsIgnoredAndTheGameResumesOnce) {
    boot();
    ASSERT_TRUE(curtainGone());
    knob("suspend");
    knob("open=3000");
    shareNow();
    ASSERT_TRUE(paused());
    EXPECT_EQ(resumesWithin(10000), 1);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(platform::Log::contains("deactivate() @ すでに中断しているのでスキップ。"));
    EXPECT_TRUE(platform::Log::contains("activate() @ 中断していないためスキップ。")) << "the closed event finds it running";
    EXPECT_FALSE(platform::Log::contains("showInterAd() @ 中断復帰で静止インステ表示します。"));
}

TEST_F(MyShareTest, WithoutSharingNothingPausesAndASecondShareWaitsForTheFirst) {
    ShareSheet::instance().setSupported(false);
    boot();
    ASSERT_TRUE(curtainGone());
    shareNow();
    EXPECT_FALSE(paused());
    EXPECT_TRUE(platform::Log::contains("[MyShare] この端末はサポートされていません。"));
    shutDown();
    // Brings sharing support back before the second boot.
    ShareSheet::instance().reset();
    boot();
    ASSERT_TRUE(curtainGone());
    shareNow();
    shareNow();
    EXPECT_TRUE(platform::Log::contains("共有シートが開いているためスキップします。"));
    // Two shares but one resume: the skipped one left no pause of its own.
    EXPECT_EQ(resumesWithin(5000), 1);
}

}  // namespace
}  // namespace tovinka::testing
