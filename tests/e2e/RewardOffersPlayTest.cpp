#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

namespace {

constexpr const char* kPhone = "--device android:13";
constexpr const char* kWindows = "--device windows";
// Drags the field up, so that the field's offer buttons clear the footer.
const std::string kFieldUp = "press 0 320 720\nmove 0 320 680\nmove 0 320 630\nmove 0 320 580\nmove 0 320 530\n"
                             "move 0 320 500\nrelease 0 320 500\nwait 40\n";
// The golden sheep's offer, opened from its field button.
const std::string kGoldenSheepOffer = kFieldUp + "tap @goldenSheepButton\nwait-for @rewardButton 120\nwait 10\n";

// Saved sheep rows of the given kinds, not grown.
std::string sheepRows(const std::vector<int>& kinds) {
    std::string rows;
    for (int no : kinds) rows += std::to_string(no) + "\tfalse\tnone\tleft\t2\t90\t-1\t-1\t0\t0\t\n";
    return rows;
}

// A fever from the charged fever button: the clippers swept to and fro over the sheep's lanes, then
// the result popup.
std::string feverToResult() {
    std::string s = "tap @feverButton\nwait 380\npress 0 20 580\n";
    bool rightwards = true;
    for (int pass = 0; pass < 6; ++pass) {
        for (int lane = 0; lane <= 8; ++lane) {
            const int y = pass % 2 == 0 ? 580 + 40 * lane : 900 - 40 * lane;
            for (int step = 0; step <= 15; ++step) {
                const int x = rightwards ? 20 + 40 * step : 620 - 40 * step;
                s += "move 0 " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
            }
            rightwards = !rightwards;
        }
    }
    return s + "release 0 20 900\nwait-for @closeButton 1500\nwait 10\n";
}

}  // namespace

// The rewarded offers played by taps on seeded saves; the save database is read after each run.
class RewardOffersPlayTest : public SeededPlayTest {
protected:
    double savedNumber(const std::string& key) { return std::stod(saved(key)); }
    // The amount a log line reports after `prefix`.
    double loggedAmount(const std::string& prefix) {
        const size_t at = output.find(prefix);
        return at == std::string::npos ? -1 : std::stod(output.substr(at + prefix.size()));
    }
};

// On a phone, the golden sheep's offer three times: with no video in stock, with a failed video, and
// with a video stopped by the player and then a finished one. Only the last run grants, once, and both
// of its plays are reported under the offer's tag.
TEST_F(RewardOffersPlayTest, TheGoldenSheepGrantsOnlyAFinishedVideoOnceUnderItsTag) {
    seedSave({{"isFinishedFeverTutorial", "true"}, {"money", "1000"}});
    const std::string unused = saved("lastGoldenSheepUsedAt");

    // No video in stock, then a failed video: the error popup, nothing granted or stamped.
    const struct {
        const char* word;  // queued for the simulated ad SDK
        const char* shot;
        size_t videos;
    } errors[] = {{nullptr, "no-ad.png", 0}, {"failed", "failed.png", 1}};
    for (const auto& e : errors) {
        SCOPED_TRACE(e.shot);
        const std::string ad = e.word ? std::string("ad ") + e.word + "\n" : "";
        ASSERT_EQ(play(phoneToFarm() + kGoldenSheepOffer + ad + "tap @rewardButton\nwait-for @closeButton 300\n"
                           "wait 20\nscreenshot " + shot(e.shot) + "\ntap @closeButton\nwait 40\nquit\n",
                       kPhone),
                  0)
            << output;
        EXPECT_EQ(count("[AdManager] -------------------- VIDEO AD START"), e.videos) << output;
        EXPECT_EQ(count("[AdManager] playRewardedAd() @ event: MoneyGet, result: failed"), e.videos);
        EXPECT_EQ(count("RewardErrorPop.didAppear"), 1u);
        EXPECT_EQ(count("Event: RV-"), 0u);
        EXPECT_EQ(count("the golden sheep paid"), 0u);
        EXPECT_EQ(saved("totalGoldenSheepRewardCount"), "0");
        EXPECT_EQ(saved("lastGoldenSheepUsedAt"), unused);
    }

    const double before = savedNumber("money");
    // A video shows for five seconds; a tap on the offer meanwhile is ignored. The stopped video leaves
    // the offer open: its play button takes the second video.
    ASSERT_EQ(play(phoneToFarm() + kGoldenSheepOffer + "ad stopped\nad finished\ntap @rewardButton\nwait 60\n"
                       "tap @rewardButton\nwait 300\nscreenshot " + shot("stopped.png") +
                       "\nwait-for @rewardButton 60\ntap @rewardButton\nwait 200\n"
                       "wait-for @closeButton 300\nwait 20\ntap @closeButton\nwait 40\nquit\n",
                   kPhone),
              0)
        << output;
    EXPECT_EQ(count("[AdManager] playRewardedAd() @ event: MoneyGet, result: canceled"), 1u) << output;
    EXPECT_EQ(count("[AdManager] playRewardedAd() @ event: MoneyGet, result: finished"), 1u);
    EXPECT_EQ(count("Event: RV-MoneyGet"), 1u);
    EXPECT_EQ(count("RewardPop: play tapped while a video plays"), 1u);
    EXPECT_EQ(count("RewardPop.close()"), 1u) << "open through the stopped video";
    EXPECT_EQ(count("the golden sheep paid"), 1u);
    EXPECT_EQ(count("RewardErrorPop.didAppear"), 0u);
    EXPECT_EQ(saved("totalGoldenSheepRewardCount"), "1");
    EXPECT_NE(saved("lastGoldenSheepUsedAt"), unused);
    const double paid = loggedAmount("the golden sheep paid ");
    EXPECT_GT(paid, 0);
    EXPECT_GE(savedNumber("money"), before + paid - 0.01);
    for (const char* name : {"no-ad.png", "failed.png", "stopped.png"}) EXPECT_TRUE(shotTaken(name)) << name;
}

// On Windows every other rewarded offer grants at its first tap, with no video and no analytics event;
// each grant is in the save.
TEST_F(RewardOffersPlayTest, OnWindowsEveryOfferGrantsAtOnceWithoutAVideo) {
    const std::string stones = "true\ttrue\ttrue\ttrue\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\t\n";
    const std::string none = "false\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\t\n";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> seed;
        std::vector<std::pair<std::string, std::vector<int>>> sheepLists;  // saved sheep lists of these kinds
        std::string script;  // from the title on
        const char* granted;  // the log line of the grant
        std::vector<std::pair<std::string, std::string>> expected;  // saved afterwards
        std::function<void()> more;
    };
    const std::vector<Case> cases = {
        {"rewarded stones",
         {{"isFinishedFeverTutorial", "true"}, {"rainbowStone", "0"}},
         {},
         phoneToFarm() + kFieldUp + "tap @amagoiWoolButton\nwait-for @rewardButton 120\ntap @rewardButton\nwait 30\n"
                    "wait-for @closeButton 300\nwait 20\ntap @closeButton\nwait 40\n",
         "the rewarded stones paid",
         {{"totalAmagoiRewardCount", "1"}},
         [this] {
             EXPECT_EQ(saved("rainbowStone"), std::to_string(static_cast<int>(loggedAmount("the rewarded stones paid "))));
             EXPECT_NE(saved("lastAmagoiUsedAt"), "2000-01-01 00:00:00");
         }},
        {"stone collection",
         {{"areaLevelData", "1\t1\t\n2\t1\t\n3\t-1\t\n4\t-1\t\n5\t-1\t\n"},
          {"isFinishedRainbowStoneAutoTutorial", "true"},
          {"isFinishedRainbowStoneTutorial", "true"},
          {"isFinishedGachaTutorial", "true"},
          {"rainbowStone", "0"},
          {"fieldRainbowStonesList", stones + none + none + none + none}},
         {},
         phoneToFarm() + "wait-for @rainbowStoneAutoButton 200\nwait 20\ntap @rainbowStoneAutoButton\nwait-for @rewardButton 120\n"
         "tap @rewardButton\nwait 200\nwait-for @closeButton 300\nwait 20\ntap @closeButton\nwait 40\n",
         "the collection took",
         {{"totalRainbowStoneAutoRewardCount", "1"}},
         [this] {
             EXPECT_EQ(saved("fieldRainbowStonesList").find("true"), std::string::npos);
             EXPECT_GE(savedNumber("rainbowStone"), 5) << "four stones and the bonus";
         }},
        {"fever charge",
         {{"lastFeverAt", stampSecondsAgo(600)}, {"isFinishedFeverTutorial", "true"}},
         {},
         phoneToFarm() + "tap @feverButton\nwait-for @rewardButton 120\ntap @rewardButton\nwait 300\n",
         "FeverScene._start()",
         {{"totalFeverChargeRewardCount", "1"}},
         nullptr},
        {"capsule tickets",
         {{"isFinishedGachaTutorial", "true"}, {"areaLevelData", "1\t2\t\n2\t-1\t\n3\t-1\t\n4\t-1\t\n5\t-1\t\n"},
          {"gachaTicket", "0"}},
         {},
         phoneToFarm() + "tap @gachaButton\nwait-for @wumbButton 300\nwait 20\ntap @goldButton\nwait 5\ntap @wumbButton\nwait 30\n"
         "tap @rewardButton\nwait 100\ntap @closeButton\nwait 30\ntap @closeButton\nwait 40\n",
         "RewardPop: initialised for gacha_ticket",
         {{"gachaTicket", "3"}, {"totalGoldGachaRewardCount", "1"}},
         nullptr},
        {"net refill and throwing nets",
         {{"isFinishedCaptureTutorial", "true"},
          {"amiStock", "0"},
          {"toamiStock", "0"},
          {"lastAmiEmptiedAt", stampSecondsAgo(60)},
          {"amiChargeRemainingSec", "540"}},
         {},
         phoneToFarm() + "tap @captureButton\nwait-for @pageText 600\nwait 30\ntap @page1/icon1\nwait 150\n"
         "tap @chargeButton\nwait 60\ntap @body/rewardButton\nwait-for @mc/rewardButton 100\nwait 10\n"
         "screenshot " + shot("refill.png") + "\ndump-tree " + shot("refill-tree.txt") + "\ntap @mc/rewardButton\nwait 150\n"
         "tap @rightButtonTapLayer\nwait 30\ntap @chargeButton\nwait-for @mc/rewardButton 100\nwait 10\n"
         "tap @mc/rewardButton\nwait 60\ntap @closeButton\nwait 40\n",
         "RewardPop: initialised for toami",
         {{"amiStock", "10"}, {"totalAmiChargeRewardCount", "1"}, {"toamiStock", "3"}, {"totalToamiGetRewardCount", "1"}},
         [this] {
             // The refill game's offer stands on the stage, not pushed off its top left corner.
             const std::string row = treeRow("refill-tree.txt", "/mc/#1");
             ASSERT_NE(row.find("RewardPop"), std::string::npos) << row;
             // Path, class, symbol, then the stage bounds.
             std::istringstream bounds(row);
             std::string word;
             double x = -1, y = -1, width = 0, height = 0;
             bounds >> word >> word >> word >> x >> y >> width >> height;
             EXPECT_GE(x, 0);
             EXPECT_GE(y, 0);
             EXPECT_LE(x + width, 640);
             EXPECT_LE(y + height, 1120);
             EXPECT_TRUE(shotTaken("refill.png"));
         }},
        {"mix boost",
         {{"isFinishedMixTutorial", "true"}},
         {{"cageSheepDataList", {3, 5, 7, 4}}, {"mixMachineSheepList", {2, 10, 6}}, {"mixBallSheepList", {40, 1}}},
         phoneToFarm() + "tap @mixRoomButton\nwait-for @mixRollRewardButton 600\nwait 200\ntap @mixRollRewardButton\n"
         "wait-for @rewardButton 100\nwait 10\ntap @rewardButton\nwait 100\ntap @closeButton\nwait 40\n",
         "MixRoomScene: boost granted",
         {{"totalMixRewardCount", "1"}, {"mixRollCount", "1000"}},
         nullptr},
        {"idle bonus",
         {{"unReceivedHouchiBonusPrice", "100"}, {"money", "1000"}},
         {},
         // The idle popup stands in front at arrival.
         pastConsentScript() + "tap @startButton\nwait-for @rewardButton 300\nwait 20\nscreenshot " + shot("idle.png") +
             "\ntap @rewardButton\nwait 60\nscreenshot " + shot("idle-doubled.png") +
             "\ntap @okButton\nwait-for @captureButton 120\nwait 10\n",
         "HouchiBonusPop: doubled without a video",
         {{"totalHouchiRewardCount", "1"}, {"unReceivedHouchiBonusPrice", "0"}},
         [this] {
             // The double, and OK after it pays nothing more.
             EXPECT_GE(savedNumber("money"), 1200);
             EXPECT_LT(savedNumber("money"), 1300);
             for (const char* name : {"idle.png", "idle-doubled.png"}) EXPECT_TRUE(shotTaken(name)) << name;
         }},
        {"fever result",
         {{"isFinishedFeverTutorial", "true"}, {"money", "1000"}},
         {},
         phoneToFarm() + feverToResult() + "tap @rewardButton\nwait 30\ntap @closeButton\nwait 60\nwait-for @feverButton 600\nwait 5\n",
         "ResultPop: video result finished",
         {{"totalFeverResultRewardCount", "1"}},
         [this] {
             const size_t at = output.find(" points pay ");
             ASSERT_NE(at, std::string::npos) << output;
             const double paid = std::stod(output.substr(at + 12));
             EXPECT_GT(paid, 0) << "the sweep sheared sheep";
             EXPECT_GE(savedNumber("money"), 1000 + 2 * paid - 0.01);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "storage");
        seedSave(c.seed);
        for (const auto& [key, kinds] : c.sheepLists) setSavedRows(key, sheepRows(kinds));
        ASSERT_EQ(play(c.script + "quit\n", kWindows), 0) << output;
        EXPECT_EQ(count("VIDEO AD START"), 0u) << output;
        EXPECT_EQ(count("Event: RV-"), 0u);
        EXPECT_EQ(count(c.granted), 1u) << output;
        for (const auto& [key, value] : c.expected) EXPECT_EQ(saved(key), value) << key;
        if (c.more) c.more();
    }
}

}  // namespace tovinka::testing
