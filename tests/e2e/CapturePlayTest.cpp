#include <sstream>
#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

namespace {

// Taps through a tutorial that is showing until it has closed.
std::string tutorialTaps(int taps) {
    std::string s = "wait-for @textPop 600\n";
    for (int i = 0; i < taps; ++i) s += "wait 30\ntap-if @textPop\n";
    return s + "wait 30\n";
}

// A net taken from the footer and let go with its shade on a stage sheep (the hand net's shade lies
// 75 px above the finger, the throwing net's 150 px), following the sheep while it is held.
std::string throwAt(const std::string& sheep, bool toami) {
    const std::string aim = "move 0 @" + sheep + " 0 " + (toami ? "150" : "75") + "\n";
    return "press 0 @itemTapLayer\nwait 2\n" + aim + "wait 3\n" + aim + "wait 3\n" + aim + "release 0 320 600\n";
}

// A new game: farm, area selection, area 1; the first visit's tutorials; two hand nets, a throwing net
// and a mistap; back to the result and on to the farm.
std::string captureScript(const std::filesystem::path& shots) {
    std::string s = pastConsentScript() + "tap @startButton\n";
    s += openingTutorialScript();
    s += "wait-for @captureButton 600\ntap @captureButton\nwait-for @pageText 600\nwait 30\ntap @page1/icon1\n";
    s += tutorialTaps(24);
    s += throwAt("sheep_1", false) + "wait 20\nscreenshot " + (shots / "flight.png").string() + "\n";
    // The first catch brings the capture tutorial, then the level-up popup and its tutorial.
    s += tutorialTaps(4);
    // The first sheep is a new kind: its popup comes before the level-up popup.
    s += "wait-for @mc/closeButton 300\nwait 70\ntap @mc/closeButton\n";
    s += "wait 30\nwait-for @mc/closeButton 300\nwait 40\nscreenshot " + (shots / "levelup.png").string() + "\n";
    s += "tap @mc/closeButton\n";
    s += tutorialTaps(16);
    s += throwAt("sheep_5", false) + "wait 90\n";
    s += "press 0 @itemTapLayer\nwait 2\nrelease 0 320 600\nwait 30\n";
    s += "tap @rightButtonTapLayer\nwait 10\n" + throwAt("sheep_1", true) + "wait 90\n";
    // New kinds show their popups before the back button answers.
    for (int i = 0; i < 6; ++i) s += "wait 70\ntap-if @closeButton\n";
    s += "wait 30\ntap @backButton\nwait-for @goMainGameButton 300\nwait 60\n";
    s += "screenshot " + (shots / "result.png").string() + "\n";
    s += "tap @goMainGameButton\nwait 60\ntap-if @close_btn\nwait-for @captureButton 900\n";
    // The farm greets the new kind with its popup; then the caught sheep land on the field.
    for (int i = 0; i < 3; ++i) s += "wait 80\ntap-if @closeButton\n";
    s += "wait 150\nquit\n";
    return s;
}

}  // namespace

class CapturePlayTest : public SeededPlayTest {};

TEST_F(CapturePlayTest, AFirstVisitCatchesLevelsUpAndSendsItsSheepToTheFarm) {
    ASSERT_EQ(play(captureScript(dir), "--device android:13"), 0) << output;
    // Seed 7: the first hand net takes a kind 3, the second a kind 1, the throwing net a kind 3 and a kind 1.
    EXPECT_EQ(saved("isFinishedCaptureTutorial"), "true");
    EXPECT_EQ(saved("captureLevel"), "2") << "the first catch at level 1 fills the gauge exactly";
    EXPECT_EQ(saved("captureExp"), "10") << "4 from the hand net, 4 - 1 for each of the throwing net's two";
    EXPECT_EQ(saved("totalCapturedSheepCount"), "4");
    EXPECT_EQ(saved("totalCapturedSheepCountByLevel"), "3\t2\t\n1\t2\t\n");
    EXPECT_EQ(saved("amiStock"), "3") << "two hand nets used";
    EXPECT_EQ(saved("toamiStock"), "2") << "one throwing net used, the mistap none";
    EXPECT_EQ(saved("addSheepDataList"), "") << "the farm placed every arrival";
    EXPECT_EQ(saved("addNewSheepNoList"), "");
    std::istringstream field(saved("fieldSheepDataList"));
    int kind3 = 0, kind1 = 0;
    for (std::string row; std::getline(field, row);) {
        if (row.rfind("3\t", 0) == 0) ++kind3;
        if (row.rfind("1\t", 0) == 0) ++kind1;
    }
    EXPECT_EQ(kind3, 2) << "the new kind and its second catch stand on the field";
    EXPECT_GE(kind1, 2);
    for (const char* shot : {"flight.png", "levelup.png", "result.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
    }
}

TEST_F(CapturePlayTest, TheSameSeedGivesTheSameSaveAndScreenshots) {
    ASSERT_EQ(play(captureScript(dir), "--device android:13"), 0) << output;
    const std::string level = saved("captureLevel");
    const std::string exp = saved("captureExp");
    const std::string counts = saved("totalCapturedSheepCountByLevel");
    const std::string flight = read(dir / "flight.png");
    const std::string levelUp = read(dir / "levelup.png");
    const std::string result = read(dir / "result.png");
    std::filesystem::remove_all(dir / "storage");
    ASSERT_EQ(play(captureScript(dir), "--device android:13"), 0) << output;
    EXPECT_EQ(saved("captureLevel"), level);
    EXPECT_EQ(saved("captureExp"), exp);
    EXPECT_EQ(saved("totalCapturedSheepCountByLevel"), counts);
    EXPECT_FALSE(flight.empty());
    EXPECT_EQ(read(dir / "flight.png"), flight);
    EXPECT_EQ(read(dir / "levelup.png"), levelUp);
    EXPECT_EQ(read(dir / "result.png"), result);
}

}  // namespace tovinka::testing
