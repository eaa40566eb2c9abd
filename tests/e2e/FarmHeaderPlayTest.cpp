#include <sstream>
#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

// The header's buttons on the farm, played by taps.
class FarmHeaderPlayTest : public SeededPlayTest {
protected:
    // "visible" or "hidden": the goals button's attention mark in a display-tree listing.
    std::string attentionMark(const std::string& listing) {
        std::stringstream lines(read(dir / listing));
        for (std::string line; std::getline(lines, line);) {
            if (line.find("header/achievementButton/attentionIcon\t") == std::string::npos) continue;
            std::stringstream cells(line);
            std::string cell;
            for (int i = 0; i < 4; ++i) std::getline(cells, cell, '\t');
            return cell;
        }
        return "<no mark>";
    }
};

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

// A daily goal reached (two fevers today) puts the mark on the goals button; its reward is received in
// the goals popup and both popups close: the save holds the nets and the received number, and the mark
// is gone. The settings switched off and left open at the quit still keep the sound setting.
TEST_F(FarmHeaderPlayTest, AReachedDailyGoalIsMarkedPaidAndSavedAndTheMarkGoes) {
    seedSave({{"todayDailyNos", "5\n3\n1\n"}, {"todayFeverCount", "2"}});
    const int nets = std::stoi(saved("toamiStock"));
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\nwait 40\n"
                   "wait-for @captureButton 600\nwait 20\ndump-tree " + shot("before.txt") +
                   "\ntap @achievementButton\nwait-for @receiveButton 120\nwait 10\nscreenshot " +
                   shot("missions.png") + "\ntap @receiveButton\nwait 30\nscreenshot " +
                   shot("received.png") + "\ntap @closeButton\nwait 30\ntap @closeButton\nwait 40\n"
                   "dump-tree " + shot("after.txt") +
                   "\ntap @menuButton\nwait-for @bgmSwitchButton 120\n"
                   "wait 10\ntap @bgmSwitchButton\nwait 5\nquit\n"),
              0)
        << output;
    EXPECT_EQ(attentionMark("before.txt"), "visible");
    EXPECT_EQ(count("AchievementPop: received daily 3, toami 2"), 1u) << output;
    EXPECT_EQ(count("ReceivedPop.didDisappear()"), 1u);
    EXPECT_EQ(count("AchievementPop.didDisappear()"), 1u);
    EXPECT_EQ(attentionMark("after.txt"), "hidden");
    EXPECT_EQ(std::stoi(saved("toamiStock")), nets + 2);
    EXPECT_EQ(saved("todayDailyReceivedNos"), "3\n");
    EXPECT_EQ(count("SettingsPop.didDisappear()"), 0u) << "the run quits with the settings open";
    EXPECT_EQ(saved("soundNg"), "1");
    for (const char* name : {"missions.png", "received.png"}) EXPECT_TRUE(shotTaken(name)) << name;
}

}  // namespace tovinka::testing
