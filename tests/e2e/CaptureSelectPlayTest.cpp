#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

namespace {

const std::string TO_SELECTION = pastConsentScript() + "tap @startButton\n"
                                 "wait-for @captureButton 600\nwait 30\ntap @captureButton\n"
                                 "wait-for @pageText 600\nwait 40\n";
// The static overlay that may follow a failed interstitial on a scene change.
const std::string OVERLAY_CLOSE = "wait 40\ntap-if @close_btn\n";

}  // namespace

class CaptureSelectPlayTest : public SeededPlayTest {};

TEST_F(CaptureSelectPlayTest, PagesTurnAnAreaIsBoughtEnteredAndLeftAndThePageIsKept) {
    seedSave({{"money", "20000000"}});
    // Turned to page 2, area 5 bought there: saved at the unlock, before the screen is left.
    std::string s = TO_SELECTION + "screenshot " + (dir / "first.png").string() +
                    "\ntap @rightButtonTapArea\nwait 20\ntap @page2/icon1\nwait-for @okButton 100\nwait 20\n"
                    "screenshot " + (dir / "unlock.png").string() + "\ntap @okButton\nwait 5\n"
                    "expect-log CaptureAreaUnlockPop.close()\nquit\n";
    ASSERT_EQ(play(s), 0) << output;
    EXPECT_EQ(saved("lastSelectedCaptureAreaPageIndex"), "1");
    EXPECT_NE(saved("unlockedCaptureAreaNos").find('5'), std::string::npos) << saved("unlockedCaptureAreaNos");
    EXPECT_LT(std::stod(saved("money")), 20000000.0 - 14000000.0);
    EXPECT_EQ(count("UnlockCaptureArea-5"), 1u) << output;

    // The next visit opens on page 2 with area 5 open: into it and back, then to the farm. The capture
    // tutorial is seen already, so nothing stands before the capture scene's back button.
    setSaved("isFinishedCaptureTutorial", "true");
    s = TO_SELECTION + "tap @page2/icon1\nwait 120\nexpect-log CaptureGameScene._start()\ntap @backButton\nwait-for @pageText 600\n" + OVERLAY_CLOSE +
        "wait 40\nscreenshot " + (dir / "back.png").string() + "\ntap @backButtonTapArea\n" + OVERLAY_CLOSE +
        "wait-for @captureButton 600\nwait 20\nquit\n";
    ASSERT_EQ(play(s), 0) << output;
    EXPECT_EQ(saved("lastSelectedCaptureAreaPageIndex"), "1");
    for (const char* shot : {"first.png", "unlock.png", "back.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
    }
}

TEST_F(CaptureSelectPlayTest, ASaveOnALatePageOpensThereAndBadNumbersAreSkipped) {
    seedSave({{"lastSelectedCaptureAreaPageIndex", "3"}});
    const std::string s = TO_SELECTION + "expect-log CaptureAreaSelectScene._start()\nscreenshot " +
                          (dir / "late.png").string() + "\ntap @leftButtonTapArea\nwait 20\nquit\n";
    ASSERT_EQ(play(s), 0) << output;
    EXPECT_EQ(saved("lastSelectedCaptureAreaPageIndex"), "2");

    setSaved("lastSelectedCaptureAreaPageIndex", "9");
    // One area number a line.
    setSaved("unlockedCaptureAreaNos", "1\n99\n4");
    ASSERT_EQ(play(TO_SELECTION + "quit\n"), 0) << output;
    EXPECT_EQ(count("saved page 9 outside 0 to 3"), 1u) << output;
    EXPECT_EQ(saved("lastSelectedCaptureAreaPageIndex"), "3");
    EXPECT_EQ(count("unlockedCaptureAreaNos element"), 1u) << output;
    EXPECT_EQ(saved("unlockedCaptureAreaNos").find("99"), std::string::npos) << saved("unlockedCaptureAreaNos");
}

}  // namespace tovinka::testing
