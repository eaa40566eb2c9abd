/*
 * Runs the game through its consent and tracking steps with different device settings, plus one
 * share from the title, and checks what was asked, saved and called, and when. Scripts tap the
 * dialogs; afterwards the tests compare text positions or frame numbers in the console output,
 * read the native-call journal and query the saved data. The last test searches a run's texts for
 * an id and a token that must not appear.
 */
#include <filesystem>
#include <regex>
#include <string>

#include "e2e/PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {
namespace {

namespace fs = std::filesystem;

// Whole runs around the consent dialog, the tracking question, attribution and the share sheet.
class ConsentPlayTest : public PlayScriptTest {
protected:
    std::string journal() const { return read(dir / "storage" / "logs" / "native-calls.log"); }
    // The frame number of the first output line holding the text, or -1.
    long long frameOf(const std::string& text) const {
        const size_t at = output.find(text);
        if (at == std::string::npos) return -1;
        // On the first line rfind() finds no newline and returns npos; adding 1 wraps it to 0, the
        // start of the output.
        const size_t lineStart = output.rfind('\n', at) + 1;
        std::smatch m;
        // Only the part before the text is searched, and it is kept in a named string because the
        // match refers to its characters.
        const std::string line = output.substr(lineStart, at - lineStart);
        // A line without a frame tag gives -1 as well, the same as a missing text; "[frame 42]"
        // before the text gives 42.
        return std::regex_search(line, m, std::regex("\\[frame ([0-9]+)\\]")) ? std::stoll(m[1]) : -1;
    }
};

TEST_F(ConsentPlayTest, AnAndroidFirstLaunchAsksAtTheTitleAndAgreeingStartsTheSdksThenTheBanner) {
    const std::string shot = (dir / "consent.png").string();
    ASSERT_EQ(play("wait-for @agreeButton 600\nwait 30\nscreenshot " + shot +
                       "\nexpect-log 同意前のため IDFA を保留します。\ntap @agreeButton\nwait 60\nquit\n",
                   "--device android:13"),
              0)
        << output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'consentAccepted'"), "1");
    const std::string calls = journal();
    const size_t maxStart = calls.find("KSVMaxInitializeSdk");
    const size_t tenjinStart = calls.find("KSVTenjinInitialize");
    const size_t banner = calls.find("KSVMaxShowBanner");
    // npos is larger than any position, so without these checks a missing banner call would still
    // pass the order test below.
    ASSERT_NE(maxStart, std::string::npos) << calls;
    ASSERT_NE(tenjinStart, std::string::npos) << calls;
    ASSERT_NE(banner, std::string::npos) << calls;
    EXPECT_LT(maxStart, banner);
    EXPECT_LT(frameOf("同意前のため IDFA を保留します。"), frameOf("TAP AGREE!!!")) << "nothing tracks before consent";
}

TEST_F(ConsentPlayTest, DisagreeingEndsTheRunWithCodeZeroAndTheRefusalSaved) {
    // The script has no quit: the button has to end the process, and the long wait leaves it time
    // to do so.
    ASSERT_EQ(play("wait-for @disagreeButton 600\ntap @disagreeButton\nwait 600\n"), 0) << output;
    EXPECT_NE(output.find("Lifecycle: the process ends with code 0"), std::string::npos) << output;
    EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'consentAccepted'"), "0");
}

TEST_F(ConsentPlayTest, OnIos145TheQuestionComesAfterTheStartAndItsAnswerBringsTheDialog) {
    ASSERT_EQ(play("wait-for @startButton 600\nwait 30\n"
                   "tap @startButton\n"
                   "expect-log [OptIn] まだ認証要求をしていないので要求ダイアログを表示。\n"
                   "wait-for @agreeButton 600\n"
                   "expect-log TrackingAuthorization: answered authorized\n"
                   "tap @agreeButton\n" +
                       openingTutorialScript() + "wait 30\nquit\n",
                   "--device ios:14.5 --tracking status=not-determined"),
              0)
        << output;
    EXPECT_EQ(count("[OptIn] MyOptIn > Show Consent Dialog > SHOW"), 1u) << "none at the title, one after the answer";
    // In order: the title, the question as the title is left, its answer, the dialog, the farm's start.
    const size_t title = output.find("TitleScene._start()");
    const size_t asked = output.find("TrackingAuthorization: the system asks whether the app may track");
    const size_t answered = output.find("TrackingAuthorization: answered authorized");
    const size_t dialog = output.find("[OptIn] MyOptIn > Show Consent Dialog > SHOW");
    // The dialog is found, so its position is below npos, and the chain of strict comparisons then
    // proves the other three texts present too.
    ASSERT_NE(dialog, std::string::npos) << output;
    EXPECT_LT(title, asked);
    EXPECT_LT(asked, answered);
    EXPECT_LT(answered, dialog);
    EXPECT_NE(output.find("GameScene._start()", asked), std::string::npos);
    EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'idfaauthorized'"), "1");
    EXPECT_EQ(count("トラッキングの確認の直後のためスキップします。"), 1u);
    EXPECT_EQ(count("中断復帰で静止インステ表示します。"), 0u) << "no overlay on the resume after the question";
}

TEST_F(ConsentPlayTest, AShareFromTheTitleStopsTheFramesUntilTheSheetClosesHoweverLong) {
    ASSERT_EQ(play(pastConsentScript() +
                       "share open=5000\n"
                       "tap @shareButton\nwait-for @lineButton 100\nwait 10\ntap @shareButton\n"
                       "wait 5\nadvance-clock 3600\nwait 200\n"
                       "expect-log ShareSheet: closed\n"
                       "tap @closeButton\nwait 20\nwait-for @startButton 100\nquit\n",
                   "--device android:13"),
              0)
        << output;
    const long long opened = frameOf("ShareSheet: share ");
    const long long closed = frameOf("ShareSheet: closed");
    ASSERT_GT(opened, 0) << output;
    // With the sheet opened in frame 200, the closed line may carry frame 201 at the latest,
    // although the sheet is set to stay open for 5000 ms.
    EXPECT_LE(closed - opened, 1) << "no frame ran while the sheet showed for 5 s";
    EXPECT_EQ(count("reboot() @ タイトルに戻ります。"), 0u) << "an hour away on the clock is no reboot";
    EXPECT_EQ(count("中断復帰で静止インステ表示します。"), 0u);
}

TEST_F(ConsentPlayTest, AKnownIdAndTheTokenReachNeitherTheLogNorTheJournal) {
    const std::string id = "D1CE5EED-0000-4000-8000-0123456789AB";
    ASSERT_EQ(play(pastConsentScript() + "wait 60\nsuspend\nwait 5\nresume\nwait 30\nquit\n",
                   "--device ios:17.2 --tracking status=authorized --tracking id=" + id),
              0)
        << output;
    const std::string header = read(fs::path(TOVINKA_BINARY_DIR) / "generated" / "AttributionSettings.h");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(header, m, std::regex("\"([A-Z0-9]{32})\"")));
    const std::string token = m[1];
    const std::string calls = journal();
    const std::string log = read(dir / "storage" / "logs" / "tovinka.log");
    // These calls and the <API token> placeholder show that the journal was filled, which gives
    // the searches below something to prove.
    EXPECT_NE(calls.find("KSVTenjinInitialize"), std::string::npos) << calls;
    EXPECT_NE(calls.find("<API token>"), std::string::npos) << calls;
    EXPECT_NE(calls.find("KSVTenjinAppActivated"), std::string::npos) << calls;
    // The cast gives the list one element type: output is a non-const member, while calls and log
    // are const.
    for (const std::string* text : {static_cast<const std::string*>(&output), &calls, &log}) {
        EXPECT_EQ(text->find(id), std::string::npos);
        EXPECT_EQ(text->find(token), std::string::npos);
    }
}

}  // namespace
}  // namespace tovinka::testing
