#include <cmath>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {

namespace {

constexpr const char* PHONE = "--device android:13";
// A new game: through the opening tutorial to the farm.
const std::string FIRST_RUN =
    pastConsentScript() + "tap @startButton\n" + openingTutorialScript() +
    "wait-for @mixRoomButton 600\nwait 30\nquit\n";
const std::string TO_MIX_ROOM =
    pastConsentScript() + "tap @startButton\nwait-for @mixRoomButton 600\ntap @mixRoomButton\nwait 60\n";

// Circles over the floor, a glide, a drag into the floor's bottom edge, a return of the lowest kind,
// back to the farm.
std::string swipeScript(const std::filesystem::path& shots) {
    std::string s = std::string(TO_MIX_ROOM) + "press 0 320 720\n";
    for (int i = 0; i < 80; ++i) {
        const double a = 2 * M_PI * i / 10;
        s += "move 0 " + std::to_string(static_cast<int>(320 + 130 * std::cos(a))) + " " +
             std::to_string(static_cast<int>(720 + 80 * std::sin(a))) + "\nwait 1\n";
    }
    s += "screenshot " + (shots / "swipe.png").string() + "\nrelease 0 320 720\nwait 80\n";
    s += "press 0 320 720\nmove 0 330 730\nwait 2\nmove 0 320 905\nwait 3\n";
    s += "screenshot " + (shots / "edge.png").string() + "\nrelease 0 320 905\nwait 30\n";
    s += "tap @returnSheepButton\nwait-for @executeButton 100\nwait 10\ntap @row0/rightButton\nwait 2\n"
         "tap @executeButton\nwait 40\ntap @backButton\nwait 60\ntap-if @close_btn\nwait-for @captureButton 600\nwait 30\nquit\n";
    return s;
}

// The mix: the pull, the popups, back to the farm.
std::string mixScript(const std::filesystem::path& shots) {
    return std::string(TO_MIX_ROOM) + "tap @mixButton\nwait 15\ntap @yesButton\nwait 25\nscreenshot " +
           (shots / "pull.png").string() +
           "\nwait 200\ntap-if @closeButton\nwait 80\ntap-if @closeButton\nwait 60\ntap-if @close_btn\nwait-for @captureButton 600\nquit\n";
}

size_t rowsOf(const std::string& list) {
    size_t n = 0;
    for (char c : list) n += c == '\n' ? 1 : 0;
    return n;
}

}  // namespace

class MixMotionPlayTest : public PlayScriptTest {
protected:
    std::string saved(const std::string& key, const std::string& storage) {
        return query("SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'", storage);
    }
    // Six sheep walking in the machine of a save whose mix tutorial is done.
    void seededSave(const std::string& storage) {
        ASSERT_EQ(play(FIRST_RUN, PHONE, storage), 0) << output;
        std::string rows;
        for (int no = 2; no <= 7; ++no) rows += std::to_string(no) + "\tfalse\tnone\tleft\t2\t90\t-1\t-1\t0\t0\t\n";
        query("UPDATE etc_data_tovinka SET type = 'AA', value = '" + rows + "' WHERE key = 'mixMachineSheepList'",
              storage);
        query("UPDATE etc_data_tovinka SET value = 'true' WHERE key = 'isFinishedMixTutorial'", storage);
    }
    // Both visits on a seeded save; the saved values that the motion decides.
    std::string visit(const std::string& storage, const std::filesystem::path& shots) {
        seededSave(storage);
        EXPECT_EQ(play(swipeScript(shots), PHONE, storage), 0) << output;
        const std::string ball = saved("mixBallSheepList", storage);
        const std::string machine = saved("mixMachineSheepList", storage);
        const std::string rolls = saved("mixRollCount", storage);
        EXPECT_EQ(rowsOf(ball) + rowsOf(machine), 5u) << "six seeded, one returned: none lost or doubled\n"
                                                      << ball << "|" << machine;
        EXPECT_GT(std::stoi(rolls), 0);
        EXPECT_GT(rowsOf(ball), 1u) << "the circling merged walkers";
        EXPECT_EQ(play(mixScript(shots), PHONE, storage), 0) << output;
        EXPECT_NE(output.find("MixRoomScene: mixed 5 sheep"), std::string::npos) << output;
        EXPECT_EQ(saved("mixRollCount", storage), "0");
        return ball + "|" + machine + "|" + rolls;
    }
};

TEST_F(MixMotionPlayTest, CirclingMergesAndCountsRollsAndTheMixPullsEverySheepIn) {
    const std::string first = visit("first", dir);
    for (const char* shot : {"swipe.png", "edge.png", "pull.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
    }
    const std::string swipeShot = read(dir / "swipe.png") + read(dir / "pull.png");
    const auto again = dir / "again";
    std::filesystem::create_directories(again);
    EXPECT_EQ(visit("second", again), first) << "the same seed gives the same saved values";
    EXPECT_EQ(read(again / "swipe.png") + read(again / "pull.png"), swipeShot);
}

}  // namespace tovinka::testing
