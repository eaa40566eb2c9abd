#include <string>
#include <vector>

#include "PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {

namespace {

constexpr const char* PHONE = "--device android:13";
// The static overlay that may follow a failed interstitial on the way back to the farm.
constexpr const char* OVERLAY_CLOSE = "wait 40\ntap-if @close_btn\n";

// Title to farm and out again: a first save to seed.
const std::string FIRST_RUN = pastConsentScript() + "tap @startButton\n" + openingTutorialScript() +
                             "wait-for @mixRoomButton 600\nwait 30\nquit\n";

// Saved sheep rows of the given kinds, not grown: every cell ends with a tab, every row with a line break.
std::string rows(const std::vector<int>& kinds) {
    std::string out;
    for (int no : kinds) out += std::to_string(no) + "\tfalse\tnone\tleft\t2\t90\t-1\t-1\t0\t0\t\n";
    return out;
}

// Farm to the mix room, the tutorial tapped through, the cage and its intake, the warning face turned
// down, kind 40 returned, the boost with no video, a failed and a finished one, the mix with the
// new-sheep and result popups, back to the farm, where the new kind lands and its popup is closed.
std::string visitScript(const std::filesystem::path& shots) {
    std::string s =
        pastConsentScript() + "tap @startButton\nwait-for @mixRoomButton 600\n"
        "tap @mixRoomButton\nwait-for @textPop 600\n";
    for (int i = 0; i < 16; ++i) s += "wait 30\ntap-if @textPop\n";
    s += "wait-for @cage 200\nscreenshot " + (shots / "cage.png").string() + "\nwait 90\n";
    s += "tap @mixButton\nwait 15\nscreenshot " + (shots / "warning.png").string() + "\ntap @noButton\nwait 20\n";
    // The ninth row (kind 40) lies below the list's window: the list is dragged up first.
    s += "tap @returnSheepButton\nwait-for @executeButton 100\nwait 10\npress 0 100 800\n";
    for (int y = 750; y >= 300; y -= 50) s += "wait 1\nmove 0 100 " + std::to_string(y) + "\n";
    s += "release 0 100 300\nwait 40\ntap @row8/rightButton\nwait 2\n"
         "tap @executeButton\nwait 40\n";
    for (const char* outcome : {"", "failed", "finished"}) {
        if (*outcome) s += std::string("ad ") + outcome + "\nwait 40\n";
        // A video plays for 5 seconds.
        s += "tap @mixRollRewardButton\nwait-for @rewardButton 100\nwait 10\ntap @rewardButton\nwait 200\n"
             "tap @closeButton\nwait 40\n";
    }
    s += "tap @mixButton\nwait 15\ntap @yesButton\nwait 200\ntap @closeButton\nwait 80\n";
    s += "screenshot " + (shots / "result.png").string() + "\ntap @closeButton\n" + OVERLAY_CLOSE + "wait 80\n";
    s += "wait-for @scrollContainer 600\nwait 20\ntap @closeButton\nwait-for @captureButton 600\nwait 30\n";
    return s + "quit\n";
}

}  // namespace

class MixPlayTest : public PlayScriptTest {
protected:
    std::string saved(const std::string& key, const std::string& storage = "storage") {
        return query("SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'", storage);
    }
    void seed(const std::string& key, const std::vector<int>& kinds, const std::string& storage) {
        query("UPDATE etc_data_tovinka SET type = 'AA', value = '" + rows(kinds) + "' WHERE key = '" + key + "'",
              storage);
    }
    // A first run (played once per build), then the cage, machine and ball written into its save.
    void seededSave(const std::string& storage = "storage") {
        ASSERT_TRUE(playSeed(FIRST_RUN, PHONE, storage)) << output;
        seed("cageSheepDataList", {3, 5, 7, 4}, storage);
        seed("mixMachineSheepList", {2, 10, 6}, storage);
        seed("mixBallSheepList", {40, 1}, storage);
        ASSERT_EQ(saved("isFinishedMixTutorial", storage), "false");
    }
};

TEST_F(MixPlayTest, AFirstVisitFromCageToResultWithAReturnAndTheBoost) {
    seededSave();
    ASSERT_EQ(play(visitScript(dir), PHONE), 0) << output;
    EXPECT_EQ(saved("isFinishedMixTutorial"), "true");
    EXPECT_EQ(saved("cageSheepDataList"), "");
    EXPECT_EQ(saved("mixMachineSheepList"), "");
    EXPECT_EQ(saved("mixBallSheepList"), "");
    EXPECT_EQ(saved("mixRollCount"), "0");
    EXPECT_EQ(saved("totalMixCount"), "1");
    EXPECT_EQ(saved("totalMixRewardCount"), "1");
    EXPECT_EQ(count("MixRoomScene: boost granted"), 1u) << output;
    EXPECT_EQ(count("RewardPop: video result failed"), 1u) << output;
    EXPECT_EQ(count("RewardPop: video result finished"), 1u) << output;
    // Kind 40 went back, so 8 sheep were mixed, with a thousand rolls, into a kind never caught: it landed
    // on the farm as a new kind.
    const std::string mixed = "MixRoomScene: mixed 8 sheep into kind ";
    const size_t at = output.find(mixed);
    ASSERT_NE(at, std::string::npos) << output;
    const std::string kind = output.substr(at + mixed.size(), output.find(' ', at + mixed.size()) - at - mixed.size());
    EXPECT_NE(output.find(mixed + kind + " (new)"), std::string::npos);
    EXPECT_GT(std::stoi(kind), 40);
    EXPECT_EQ(saved("addNewSheepNoList"), "");
    EXPECT_EQ(saved("addMixedSheepNoList"), "");
    const std::string field = saved("fieldSheepDataList");
    // It landed grown; the farm may have shorn it since.
    EXPECT_NE(("\n" + field).find("\n40\t"), std::string::npos) << "the returned sheep is on the field: " << field;
    EXPECT_NE(("\n" + field).find("\n" + kind + "\t"), std::string::npos) << "the new kind is on the field: " << field;
    for (const char* shot : {"cage.png", "warning.png", "result.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
    }

    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait-for @mixRoomButton 600\n"
                   "tap @mixRoomButton\nwait-for @backButton 600\nwait 60\ntap @backButton\nwait 60\ntap-if @close_btn\nwait-for @captureButton 600\n"
                   "quit\n",
                   PHONE),
              0)
        << output;
    EXPECT_EQ(count("TutorialPop.initialize"), 0u) << "no tutorial on a second visit";
}

TEST_F(MixPlayTest, TheSameSeedGivesTheSameSaveAndScreenshots) {
    std::vector<std::string> values;
    std::vector<std::string> shots;
    for (const char* storage : {"first", "second"}) {
        seededSave(storage);
        const auto folder = dir / (std::string("shots-") + storage);
        std::filesystem::create_directories(folder);
        ASSERT_EQ(play(visitScript(folder), PHONE, storage), 0) << output;
        values.push_back(saved("fieldSheepDataList", storage) + "|" + saved("addNewSheepNoList", storage) + "|" +
                         saved("money", storage));
        shots.push_back(read(folder / "cage.png") + read(folder / "warning.png") + read(folder / "result.png"));
    }
    EXPECT_EQ(values[0], values[1]);
    EXPECT_FALSE(shots[0].empty());
    EXPECT_EQ(shots[0], shots[1]);
}

}  // namespace tovinka::testing
