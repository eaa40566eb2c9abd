/*
 * Checks decision functions that need no booted game: fitting the stage to a screen, comparing
 * system versions, building event names and deciding on an interstitial. Each is called with plain
 * values and compared with worked results, so a changed rule shows up as a single failing row or
 * pair.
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

// Screen size and desktop flag go in; the stage size and adjY are expected back.
struct FitCase {
    double resX, resY;
    bool windows;
    int width, height, adjY;
};

TEST(ScreenFitTest, FitsTheDesignStageToTheScreensAspect) {
    // The narrow screens keep the width of 640 and grow in height. For 1080 x 1920, 640 * 1920 /
    // 1080 = 1137.8 is cut to 1137, and half of the 17 above 1120 is cut to 8. For 1170 x 2532 the
    // height would be 1385 but stops at 1270, so adjY is 150 / 2 = 75. The 3 : 4 screen keeps the
    // height and widens to 1120 * 3 / 4 = 840.
    const std::vector<FitCase> cases = {
        {1536, 2048, false, 840, 1120, 0},   // 3 : 4
        {1080, 1920, false, 640, 1137, 8},   // exactly 9 : 16
        {1170, 2532, false, 640, 1270, 75},  // 9 : 19.5, capped
        {640, 1120, false, 640, 1120, 0},    // the design size itself
        {1920, 1080, true, 640, 1120, 0},    // the desktop build keeps the design size
    };
    for (const auto& c : cases) {
        const auto fit = MainShori::fitScreen(c.resX, c.resY, c.windows);
        EXPECT_EQ(fit.displayWidth, c.width) << c.resX << "x" << c.resY;
        EXPECT_EQ(fit.displayHeight, c.height) << c.resX << "x" << c.resY;
        EXPECT_EQ(fit.adjY, c.adjY) << c.resX << "x" << c.resY;
        EXPECT_FALSE(fit.kuroobi);
    }
    const auto tall = MainShori::fitScreen(1170, 2532, false);
    // The height before the cap stays available: 1385, although displayHeight is 1270.
    EXPECT_EQ(tall.originalDisplayHeight, static_cast<int>(640 * 2532 / 1170.0));
    EXPECT_DOUBLE_EQ(tall.screenScale, 1170 / 640.0);
}

TEST(OSInfoTest, ComparesTheFirstThreeVersionParts) {
    EXPECT_EQ(OSInfo::compOSVer("14.5", "14.5.0"), 0);
    // Parts compare as numbers: 10 is above 5, where a text comparison would put "14.10" first.
    EXPECT_EQ(OSInfo::compOSVer("14.10", "14.5"), 1);
    EXPECT_EQ(OSInfo::compOSVer("13", "14.5"), -1);
    EXPECT_EQ(OSInfo::compOSVer("-1", "0.0.1"), -1);
    EXPECT_EQ(OSInfo::compOSVer("17.2.1.9", "17.2.1"), 0);
    // A part that is no number counts as 0, as a missing one does in "14.5" against "14.5.0".
    EXPECT_EQ(OSInfo::compOSVer("abc", "0"), 0);
}

TEST(SysUtilTest, EventNamesCarryTheZeroPaddedNumber) {
    EXPECT_EQ(system::SysUtil::eventName("Stage", -1, 3), "Stage");
    // The width is a minimum: 7 is padded to 007, while 1234 keeps all its digits. A number of -1
    // leaves the suffix out.
    EXPECT_EQ(system::SysUtil::eventName("Stage", 7, 3), "Stage-007");
    EXPECT_EQ(system::SysUtil::eventName("Stage", 1234, 3), "Stage-1234");
}

// Which scene changes look at an interstitial, and what they answer for each state of the player's
// two tests (a condition since the last check; the time hold passed).
TEST(InterstitialDecisionTest, MatrixOverEveryPairOfScenes) {
    const std::vector<std::string> scenes = {"TitleScene",       "GameScene",    "CaptureAreaSelectScene",
                                             "CaptureGameScene", "MixRoomScene", "FeverScene"};
    std::vector<std::string> previous = scenes;
    // The empty name stands for having no scene before, and no pair that starts with it may show
    // an interstitial.
    previous.insert(previous.begin(), "");
    for (const auto& mae : previous) {
        for (const auto& tugi : scenes) {
            // Seven previous scenes by six next ones give 42 pairs. Only the farm and the area
            // selection count as destinations, whichever scene came before.
            const bool considered = !mae.empty() && (tugi == "GameScene" || tugi == "CaptureAreaSelectScene");
            // The time hold alone is enough only on the way back to the farm from these two
            // scenes. Every such pair is also a considered one, so with both tests true the answer
            // is simply the considered flag.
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
