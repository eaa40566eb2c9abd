#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

namespace {

// Taps at the centres of what the farm shows behind a popup: the Capsule, Capture and Mix room buttons of
// the footer, the header's menu, the sheep list button and the help button.
const std::string kTapsBehind =
    "tap 92 1058\nwait 20\ntap 320 1060\nwait 20\ntap 535 1060\nwait 20\ntap 576 156\nwait 20\n"
    "tap 570 930\nwait 20\ntap 596 215\nwait 20\n";

}  // namespace

// Popups played on seeded saves with taps on the screen behind them.
class ModalPlayTest : public SeededPlayTest {};

// With the extension's confirmation up, taps on the footer, the header and the side buttons open
// nothing and spend nothing; the confirmation's own cancel still works and the save keeps the money and
// the pasture's level.
TEST_F(ModalPlayTest, TapsBehindTheUnlockConfirmationOpenNothingAndTheSaveIsUnchanged) {
    seedSave({{"money", "5000"}});
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\nwait 40\n"
                   "wait-for @captureButton 600\nwait 20\ntap 316 720\nwait-for @unlockButton 120\nwait 10\n" +
                   kTapsBehind + "screenshot " + shot("behind.png") + "\ntap @cancelButton\nwait 40\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("UnlockConfirmPop.willAppear()"), 1u) << output;
    EXPECT_EQ(count(".willAppear()"), 1u) << "only the confirmation appeared";
    EXPECT_EQ(count("シーン遷移回数: 2"), 0u) << "no scene change after the farm";
    EXPECT_EQ(count("UnlockConfirmPop.didDisappear()"), 1u);
    EXPECT_EQ(saved("money"), "5000");
    EXPECT_EQ(savedLevel("areaLevelData", 1), 1);
}

// The same with the settings open from the header: the missions button, the footer and the side buttons
// stay shut until the settings close.
TEST_F(ModalPlayTest, TapsBehindTheSettingsOpenNothing) {
    seedSave({});
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\nwait 40\n"
                   "wait-for @captureButton 600\nwait 20\ntap @menuButton\nwait-for @closeButton 120\nwait 10\n"
                   "tap 576 96\nwait 20\n" +
                   kTapsBehind + "tap @closeButton\nwait 40\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("SettingsPop.willAppear()"), 1u) << output;
    EXPECT_EQ(count(".willAppear()"), 1u) << "no popup over the settings";
    EXPECT_EQ(count("シーン遷移回数: 2"), 0u);
}

}  // namespace tovinka::testing
