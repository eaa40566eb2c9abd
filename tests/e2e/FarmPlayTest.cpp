#include <string>

#include "PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {

namespace {

class FarmPlayTest : public PlayScriptTest {
protected:
    std::string saved(const std::string& key) {
        return query("SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'");
    }
    // Rows of a saved sheep list (one record a line).
    size_t savedRows(const std::string& key) {
        const std::string value = saved(key);
        if (value.empty()) return 0;
        size_t rows = 1;
        for (char c : value) rows += c == '\n' ? 1 : 0;
        return value.back() == '\n' ? rows - 1 : rows;
    }
    std::string shot(const std::string& name) { return (dir / name).string(); }
};

// A new game: the title, the farm through its opening tutorial, a minute of play in which sheep graze,
// are shorn and their balls sold, a suspend; then a second run on the same storage with a suspend and a
// resume.
TEST_F(FarmPlayTest, ANewFarmPlaysThroughItsOpeningAndComesBackAsLeft) {
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\n" + openingTutorialScript() +
                   "wait-for @captureButton 600\nwait 10\nscreenshot " + shot("arrival.png") +
                   "\nwait 1800\nscreenshot " + shot("minute.png") + "\nsuspend\nwait 10\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("TutorialPop.initialize(1)"), 1u);
    EXPECT_GT(count("FieldManager: sold ball"), 3u) << output;
    // The suspend saved the farm: the opening's money and the sales on top, the sheep, the flag, the stamp.
    const double afterFirst = std::stod(saved("money"));
    EXPECT_GT(afterFirst, 500);
    EXPECT_EQ(saved("isFinishedOpTutorial"), "true");
    EXPECT_EQ(saved("needsShowTutorialScenarioNo"), "-1");
    EXPECT_EQ(savedRows("fieldSheepDataList"), 10u);
    EXPECT_NE(saved("lastChudanAt").substr(0, 4), "2000");

    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait-for @captureButton 300\nwait 10\nscreenshot " +
                   shot("restart.png") + "\nwait 300\nsuspend\nwait 10\nresume\nwait 30\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("TutorialPop.initialize("), 0u);
    const double afterSecond = std::stod(saved("money"));
    EXPECT_GE(afterSecond, afterFirst);
    EXPECT_EQ(savedRows("fieldSheepDataList"), 10u);
    EXPECT_EQ(saved("isFinishedOpTutorial"), "true");
    for (const char* name : {"arrival.png", "minute.png", "restart.png"}) {
        EXPECT_GT(std::filesystem::exists(dir / name) ? std::filesystem::file_size(dir / name) : 0, 1000u) << name;
    }
    // The farm's capture button is on screen, not covered by a tutorial.
    EXPECT_EQ(pixel(dir / "restart.png", 250, 1030), 0xF0A030u);
}

// Away from the farm long enough for the game to start again from the title: back on the farm the
// idle bonus shows, its video is watched and the double is paid and saved.
TEST_F(FarmPlayTest, TheIdleBonusWaitsOnTheFarmAndItsVideoPaysTheDouble) {
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\n" + openingTutorialScript() +
                       "wait-for @captureButton 600\nwait 60\nsuspend\nwait 5\nadvance-clock 900\nresume\n"
                       "wait-for @startButton 300\ntap @startButton\nwait-for @rewardButton 300\nwait 20\nscreenshot " +
                       shot("idle.png") + "\nad finished\ntap @rewardButton\nwait 200\nwait-for @okButton 300\n"
                       "tap @okButton\nwait-for @captureButton 120\nwait 10\nquit\n",
                   "--device android:13"),
              0)
        << output;
    EXPECT_EQ(count("Event: RV-HouchiBonus"), 1u) << output;
    EXPECT_EQ(saved("totalHouchiRewardCount"), "1");
    EXPECT_DOUBLE_EQ(std::stod(saved("unReceivedHouchiBonusPrice")), 0);
    // The opening's 500 and twice the bonus.
    EXPECT_GT(std::stod(saved("money")), 500 + 2 * 3000.0);
    EXPECT_GT(std::filesystem::exists(dir / "idle.png") ? std::filesystem::file_size(dir / "idle.png") : 0, 1000u);
}

}  // namespace

}  // namespace tovinka::testing
