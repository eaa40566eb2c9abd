#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

// The header's buttons on the farm, played by taps.
class FarmHeaderPlayTest : public SeededPlayTest {};

// The menu button opens the settings: the next track and the sound switched off are saved when the
// popup closes; a second opening shows the same popup again; the achievement button opens the goals.
TEST_F(FarmHeaderPlayTest, TheSettingsFromTheFarmSaveTheTrackAndTheSoundAndTheGoalsOpen) {
    seedSave({});
    const std::string track = saved("selectedBGM");
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\n"
                   "wait 40\nwait-for @captureButton 600\nwait 20\ntap @menuButton\nwait-for @bgmRightTapArea 120\n"
                   "wait 10\ntap @bgmRightTapArea\nwait 5\ntap @bgmSwitchButton\nwait 5\nscreenshot " +
                   shot("settings.png") + "\ntap @closeButton\nwait 40\ntap @menuButton\nwait 40\ntap @closeButton\n"
                   "wait 40\ntap @achievementButton\nwait 40\nscreenshot " + shot("goals.png") + "\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("SettingsPop.didAppear"), 2u) << output;
    EXPECT_EQ(count("AchievementPop.didAppear"), 1u);
    EXPECT_NE(saved("selectedBGM"), track);
    EXPECT_EQ(saved("soundNg"), "1");
    EXPECT_TRUE(shotTaken("settings.png"));
    EXPECT_TRUE(shotTaken("goals.png"));
}

}  // namespace tovinka::testing
