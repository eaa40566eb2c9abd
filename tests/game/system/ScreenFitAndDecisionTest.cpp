/*
 * Table-driven checks of functions that need no running game: the fit of the 640 x 1120 stage to a
 * screen, the order of version strings, the spelling of event names and the scene changes that may
 * bring an interstitial. Arguments go straight in and results are compared with values written out
 * here, so no fixture is needed and the tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main.h"
#include "system/MainShori.h"
#include "system/OSInfo.h"
#include "system/SysUtil.h"

namespace tovinka::testing {
namespace {

using system::MainShori;
using system::OSInfo;

// A screen size and the stage the game fits to it, worked out by hand.
struct FitCase {
    const char* what;
    double resX, resY;
    bool windows;
    int width, height, adjY;
    int originalWidth, originalHeight;
    double scale;
};

TEST(ScreenFitTest, FitsTheDesignStageToTheScreensAspect) {
    // Fractions are cut off, not rounded. At 1080 wide the scale is 1080 / 640 = 1.6875, so the
    // height is 1920 / 1.6875 = 1137.8, kept as 1137, and adjY is half of the extra 17, kept as 8.
    // The original sizes are taken before the cap: 2532 / 1.828125 gives 1385 where the display
    // gets 1270.
    const std::vector<FitCase> cases = {
        {"3 : 4 widens the stage", 1536, 2048, false, 840, 1120, 0, 840, 1120, 1.8285714285714285},
        {"9 : 16 lengthens it a little", 1080, 1920, false, 640, 1137, 8, 640, 1137, 1.6875},
        {"9 : 19.5 is capped at 1270", 1170, 2532, false, 640, 1270, 75, 640, 1385, 1.828125},
        {"the design size itself", 640, 1120, false, 640, 1120, 0, 640, 1120, 1},
        {"a landscape screen scales by height", 2048, 1536, false, 1493, 1120, 0, 1493, 1120,
         1.3714285714285714},
        {"the desktop build keeps the design size", 1920, 1080, true, 640, 1120, 0, 1991, 1120, 3},
    };
    for (const auto& c : cases) {
        const auto fit = MainShori::fitScreen(c.resX, c.resY, c.windows);
        EXPECT_EQ(fit.displayWidth, c.width) << c.what;
        EXPECT_EQ(fit.displayHeight, c.height) << c.what;
        EXPECT_EQ(fit.adjY, c.adjY) << c.what;
        EXPECT_EQ(fit.originalDisplayWidth, c.originalWidth) << c.what;
        EXPECT_EQ(fit.originalDisplayHeight, c.originalHeight) << c.what;
        EXPECT_NEAR(fit.screenScale, c.scale, 1e-12) << c.what;
        EXPECT_FALSE(fit.kuroobi) << c.what;
    }
}

TEST(OSInfoTest, ComparesTheFirstThreeVersionParts) {
    EXPECT_EQ(OSInfo::compOSVer("14.5", "14.5.0"), 0);
    // Parts compare as numbers; as text, "14.10" would sort before "14.5".
    EXPECT_EQ(OSInfo::compOSVer("14.10", "14.5"), 1);
    EXPECT_EQ(OSInfo::compOSVer("13", "14.5"), -1);
    EXPECT_EQ(OSInfo::compOSVer("-1", "0.0.1"), -1);
    EXPECT_EQ(OSInfo::compOSVer("17.2.1.9", "17.2.1"), 0);
    // A part that is not a number counts as 0.
    EXPECT_EQ(OSInfo::compOSVer("abc", "0"), 0);
}

TEST(SysUtilTest, EventNamesCarryTheZeroPaddedNumber) {
    // A negative number gives the bare name. The 3 is a minimum width, so 7 is padded to 007 while
    // 1234 keeps all its digits.
    EXPECT_EQ(system::SysUtil::eventName("Stage", -1, 3), "Stage");
    EXPECT_EQ(system::SysUtil::eventName("Stage", 7, 3), "Stage-007");
    EXPECT_EQ(system::SysUtil::eventName("Stage", 1234, 3), "Stage-1234");
}

// Which scene changes look at an interstitial, and what they answer for each state of the player's
// two tests (a condition since the last check; the time hold passed).
TEST(InterstitialDecisionTest, MatrixOverEveryPairOfScenes) {
    const std::vector<std::string> scenes = {"TitleScene",       "GameScene",    "CaptureAreaSelectScene",
                                             "CaptureGameScene", "MixRoomScene", "FeverScene"};
    std::vector<std::string> previous = scenes;
    // The empty name stands for having no previous scene. That makes 7 x 6 = 42 pairs, a scene
    // followed by itself among them.
    previous.insert(previous.begin(), "");
    for (const auto& mae : previous) {
        for (const auto& tugi : scenes) {
            const bool considered = !mae.empty() && (tugi == "GameScene" || tugi == "CaptureAreaSelectScene");
            // The time hold is enough by itself only for these two ways into GameScene; the other
            // considered changes need the condition.
            const bool byTime =
                tugi == "GameScene" && (mae == "CaptureAreaSelectScene" || mae == "MixRoomScene");
            const std::string pair = mae + " -> " + tugi;
            EXPECT_EQ(Main::considersInterstitial(mae, tugi), considered) << pair;
            EXPECT_FALSE(Main::interstitialDue(mae, tugi, false, false)) << pair;
            EXPECT_EQ(Main::interstitialDue(mae, tugi, true, false), considered) << pair;
            EXPECT_EQ(Main::interstitialDue(mae, tugi, false, true), byTime) << pair;
            EXPECT_EQ(Main::interstitialDue(mae, tugi, true, true), considered) << pair;
        }
    }
}

}  // namespace
}  // namespace tovinka::testing
