/*
 * Plays whole fevers from generated tap scripts and judges each run by its log, the saved rows and
 * the screenshots. Each test builds its steps with feverScript, hands them to play, then reads the
 * save through saved. The save persists between two play calls of one test, so a second run
 * carries on from the first unless its folder is removed. Two tests splice extra steps in before
 * the script's closing tap, which makes the order of steps in feverScript part of what they rely
 * on.
 */
#include <string>

#include "PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {

namespace {

// Title, farm, the fever (on a first visit with its tutorial), the clippers dragged along the sheep's
// lanes, the result (with `video`: the doubling tapped), close, back on the farm.
std::string feverScript(bool video, const std::filesystem::path& shots, bool firstVisit = true) {
    std::string s =
        pastConsentScript() + "tap @startButton\n";
    // A new game's farm opens with its opening tutorial.
    if (firstVisit) s += openingTutorialScript();
    s += "wait-for @feverButton 600\ntap @feverButton\n";
    // Taps step through the fever's own tutorial until it has closed.
    if (firstVisit) {
        s += "wait-for @textPop 600\n";
        // A script has no loop of its own, so the rounds are written out: 24 times 30 frames gives
        // the tutorial 720 frames to finish.
        for (int i = 0; i < 24; ++i) s += "wait 30\ntap-if @textPop\n";
    } else {
        s += "wait 240\n";  // the scene change, then the start chain
    }
    s += "wait 140\npress 0 20 580\n";
    bool rightwards = true;
    // Nine rows, y 580 to 900, of 16 moves each: 144 moves at one frame apiece.
    for (int y = 580; y <= 900; y += 40) {
        for (int step = 0; step <= 15; ++step) {
            // Both directions span x 20 to 620, so each row starts under the end of the last and
            // the finger never jumps sideways.
            const int x = rightwards ? 20 + 40 * step : 620 - 40 * step;
            s += "move 0 " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
        }
        rightwards = !rightwards;
    }
    // The picture is taken before the release, so it shows the drag still under way.
    s += "screenshot " + (shots / "mid.png").string() + "\nrelease 0 20 900\nwait-for @closeButton 1500\nwait 10\n";
    s += "screenshot " + (shots / "result.png").string() + "\n";
    if (video) s += "tap @rewardButton\nwait 30\n";
    // Back on the farm the static overlay may stand in for the scene change's interstitial.
    s += "tap @closeButton\nwait 60\ntap-if @close_btn\nwait-for @feverButton 600\nwait 5\nquit\n";
    return s;
}

}  // namespace

class FeverPlayTest : public PlayScriptTest {
protected:
    std::string saved(const std::string& key, const std::string& storage = "storage") {
        return query("SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'", storage);
    }
};

TEST_F(FeverPlayTest, AFirstFeverWithTheTutorialADoublingVideoAndBackToTheFarm) {
    ASSERT_EQ(play(feverScript(true, dir), "--device android:13 --ad finished"), 0) << output;
    EXPECT_EQ(saved("isFinishedFeverTutorial"), "true");
    EXPECT_EQ(saved("totalFeverCount"), "1");
    EXPECT_EQ(saved("totalFeverResultRewardCount"), "1");
    EXPECT_NE(saved("lastFeverAt"), "");
    EXPECT_EQ(count("ResultPop: video result finished"), 1u) << output;
    EXPECT_TRUE(std::filesystem::exists(dir / "mid.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "result.png"));
}

TEST_F(FeverPlayTest, WithNoVideoTheErrorShowsAndNothingMoreIsPaid) {
    std::string script = feverScript(false, dir);
    // A length of 0 makes replace insert. The added close tap takes the error away and the
    // original one then closes the result. If the script lost its close tap, find would give npos
    // and replace would throw.
    script.replace(script.find("tap @closeButton"), 0, "tap @rewardButton\nwait 30\ntap @closeButton\nwait 30\n");
    ASSERT_EQ(play(script, "--device android:13"), 0) << output;
    EXPECT_EQ(saved("totalFeverCount"), "1");
    EXPECT_EQ(saved("totalFeverResultRewardCount"), "0");
}

TEST_F(FeverPlayTest, TheSameSeedGivesTheSameSaveAndScreenshots) {
    ASSERT_EQ(play(feverScript(false, dir), "--device android:13"), 0) << output;
    const std::string stock = saved("feverStockPoint");
    const std::string money = saved("money");
    const std::string mid = read(dir / "mid.png");
    // Without this the second run would go on from the first one's stock and finished tutorials.
    // The screenshots lie outside the folder.
    std::filesystem::remove_all(dir / "storage");
    ASSERT_EQ(play(feverScript(false, dir), "--device android:13"), 0) << output;
    EXPECT_EQ(saved("feverStockPoint"), stock);
    EXPECT_EQ(saved("money"), money);
    EXPECT_FALSE(mid.empty());
    EXPECT_EQ(read(dir / "mid.png"), mid);
    EXPECT_NE(stock, "0") << "the drag sheared sheep";
}

TEST_F(FeverPlayTest, AStockCarriedInNearlyFullFillsTheGaugeAndOpensThePresent) {
    ASSERT_EQ(play(feverScript(false, dir), "--device android:13"), 0) << output;
    const int prizesBefore = std::stoi(saved("rainbowStone")) + std::stoi(saved("gachaTicket"));
    // RETURNING yields a row only when the UPDATE matched one, so the check proves that the key
    // was there.
    ASSERT_FALSE(query("UPDATE etc_data_tovinka SET value = '299' WHERE key = 'feverStockPoint' RETURNING value")
                     .empty());
    // The farm's fever button opens the fever only while it is charged.
    ASSERT_FALSE(query("UPDATE etc_data_tovinka SET value = '2000-01-01 00:00:00' WHERE key = 'lastFeverAt' "
                       "RETURNING value")
                     .empty());

    std::string script = feverScript(false, dir, false);
    script.replace(script.find("tap @closeButton"), 0, "wait 40\nscreenshot " + (dir / "present.png").string() + "\n");
    ASSERT_EQ(play(script, "--device android:13"), 0) << output;
    EXPECT_EQ(count(", prize "), 1u) << output;
    // The present may pay in either currency, so only the sum is compared.
    EXPECT_GT(std::stoi(saved("rainbowStone")) + std::stoi(saved("gachaTicket")), prizesBefore);
    EXPECT_LT(std::stoi(saved("feverStockPoint")), 299) << "what passed the full gauge is carried on";
    EXPECT_EQ(saved("totalFeverCount"), "2");
    EXPECT_TRUE(std::filesystem::exists(dir / "present.png"));
}

}  // namespace tovinka::testing
