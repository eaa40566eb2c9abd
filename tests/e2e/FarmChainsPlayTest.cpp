#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

namespace {

const std::string kToFarm = pastConsentScript() + "tap @startButton\nwait-for @captureButton 600\nwait 20\n";
// Drags the field up by 200 points, so that the field's buttons clear the footer.
const std::string kDragFieldUp = "press 0 320 700\nmove 0 320 650\nmove 0 320 600\nmove 0 320 550\nmove 0 320 500\n"
                                 "release 0 320 500\nwait 40\n";

}  // namespace

// The farm's chains played by taps on seeded saves.
class FarmChainsPlayTest : public SeededPlayTest {};

// The glove workshop from its field button: confirmation, construction, result, then the sales popup
// before both leave; the save holds the level and the money less the price.
TEST_F(FarmChainsPlayTest, AWorkshopUnlockShowsItsSalesPopupAndSavesTheLevelAndThePayment) {
    seedSave({{"money", "1000000000"},
              {"areaLevelData", "1\t4\t\n2\t-1\t\n3\t-1\t\n4\t-1\t\n5\t-1\t\n"},
              {"factoryLevelData", "31\t1\t1\t\n32\t0\t1\t\n33\t0\t1\t\n34\t0\t1\t\n35\t0\t1\t\n36\t0\t1\t\n37\t0\t1\t\n"
                                   "38\t0\t1\t\n39\t0\t1\t\n"}});
    ASSERT_EQ(play(kToFarm + "tap @MapUnlockButton\nwait-for @unlockButton 120\nwait 10\nscreenshot " +
                   shot("confirm.png") + "\ntap @unlockButton\nwait 40\nscreenshot " + shot("working.png") +
                   "\nwait-for @okButton 300\nwait 10\nscreenshot " + shot("unlocked.png") +
                   "\ntap @okButton\nwait 50\nscreenshot " + shot("sales.png") +
                   "\ntap @okButton\nwait 60\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("unlock confirmation for facility 32 level 1"), 1u) << output;
    EXPECT_EQ(count("facility 32 unlocked at level 1 for 119000"), 1u);
    EXPECT_EQ(count("SalesDoublePop.didAppear"), 1u);
    EXPECT_EQ(count("UnlockedPop.didDisappear"), 1u);
    EXPECT_EQ(savedLevel("factoryLevelData", 32), 1);
    const double money = std::stod(saved("money"));
    EXPECT_LE(money, 1000000000.0 - 119000 + 1e7) << "paid once";
    EXPECT_GT(money, 1000000000.0 - 2 * 119000);
    for (const char* name : {"confirm.png", "working.png", "unlocked.png", "sales.png"}) EXPECT_TRUE(shotTaken(name)) << name;
}

// A new farm with the money for its first extension: the first pasture's button on screen at arrival,
// the chain through to the result, the capsule tutorial after it; the save holds level 2 and the money
// less the price.
TEST_F(FarmChainsPlayTest, ANewFarmsFirstPastureExtensionRunsThroughTheChain) {
    seedSave({{"money", "5000"}});
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\n"
                   "wait 40\nwait-for @captureButton 600\nwait 20\ntap 316 720\nwait-for @unlockButton 120\nwait 10\n"
                   "tap @unlockButton\nwait-for @okButton 300\nwait 10\nscreenshot " + shot("extended.png") +
                   "\ntap @okButton\nwait 60\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("unlock confirmation for facility 1 level 2"), 1u) << output;
    EXPECT_EQ(count("facility 1 unlocked at level 2 for 1000"), 1u);
    EXPECT_EQ(count("TutorialPop.initialize(7)"), 1u) << "the capsule tutorial follows the first pasture";
    EXPECT_EQ(savedLevel("areaLevelData", 1), 2);
    const double money = std::stod(saved("money"));
    EXPECT_LT(money, 5000 - 1000 + 500) << "paid once, give or take the run's sales";
    EXPECT_GE(money, 5000 - 1000);
    EXPECT_TRUE(shotTaken("extended.png"));
}

// On a phone, five minutes after the last fever: the fever button offers a video; finished, it charges
// the fever, saves and opens the fever scene, with no result popup.
TEST_F(FarmChainsPlayTest, TheFeverOfferChargesTheFeverAndOpensItsScene) {
    seedSave({{"lastFeverAt", stampSecondsAgo(600)}, {"isFinishedFeverTutorial", "true"}});
    ASSERT_EQ(play(phoneToFarm() + "tap @feverButton\nwait-for @rewardButton 120\nwait 10\nscreenshot " +
                       shot("fever-offer.png") + "\nad finished\ntap @rewardButton\nwait 300\nquit\n",
                   "--device android:13"),
              0)
        << output;
    EXPECT_EQ(count("RewardPop: initialised for fever"), 1u) << output;
    EXPECT_EQ(count("RewardResultPop.willAppear"), 0u);
    EXPECT_EQ(count("FeverScene._start()"), 1u);
    EXPECT_EQ(saved("totalFeverChargeRewardCount"), "1");
    EXPECT_TRUE(shotTaken("fever-offer.png"));
}

// On a phone: the golden sheep's video finishes and pays its money; the rewarded stones' video fails
// and pays nothing; both are saved.
TEST_F(FarmChainsPlayTest, TheGoldenSheepPaysAFinishedVideoAndTheStonesNothingForAFailedOne) {
    seedSave({{"isFinishedFeverTutorial", "true"}, {"money", "1000"}});
    ASSERT_EQ(play(phoneToFarm() + kDragFieldUp + "screenshot " + shot("buttons.png") +
                       "\ntap @goldenSheepButton\nwait-for @rewardButton 120\nad finished\ntap @rewardButton\n"
                       "wait 200\nwait-for @closeButton 300\nwait 20\nscreenshot " + shot("money.png") +
                       "\ntap @closeButton\nwait 40\ntap @amagoiWoolButton\nwait-for @rewardButton 120\nad failed\n"
                       "tap @rewardButton\nwait 200\nwait-for @closeButton 300\nwait 20\nscreenshot " + shot("failed.png") +
                       "\ntap @closeButton\nwait 40\nquit\n",
                   "--device android:13"),
              0)
        << output;
    EXPECT_EQ(count("the golden sheep paid"), 1u) << output;
    EXPECT_EQ(count("the rewarded stones paid"), 0u);
    EXPECT_EQ(count("RewardErrorPop.didAppear"), 1u);
    EXPECT_GT(std::stod(saved("money")), 1000);
    EXPECT_EQ(saved("totalGoldenSheepRewardCount"), "1");
    EXPECT_EQ(saved("rainbowStone"), "0");
    EXPECT_NE(saved("lastGoldenSheepUsedAt"), "2000-01-01 00:00:00");
    EXPECT_EQ(saved("lastAmagoiUsedAt"), "2000-01-01 00:00:00");
    for (const char* name : {"buttons.png", "money.png", "failed.png"}) EXPECT_TRUE(shotTaken(name)) << name;
}

// On Windows the offer grants at once, without a video: the money is paid and saved, the result shows.
TEST_F(FarmChainsPlayTest, OnWindowsTheGoldenSheepPaysWithoutAVideo) {
    seedSave({{"isFinishedFeverTutorial", "true"}, {"money", "1000"}});
    ASSERT_EQ(play(kToFarm + kDragFieldUp + "tap @goldenSheepButton\nwait-for @rewardButton 120\ntap @rewardButton\n"
                       "wait 30\nwait-for @closeButton 300\nwait 20\nscreenshot " + shot("windows.png") +
                       "\ntap @closeButton\nwait 40\nquit\n",
                   "--device windows"),
              0)
        << output;
    EXPECT_EQ(count("the golden sheep paid"), 1u) << output;
    EXPECT_EQ(count("VIDEO AD START"), 0u);
    EXPECT_EQ(count("RewardResultPop.willAppear"), 1u);
    EXPECT_EQ(saved("totalGoldenSheepRewardCount"), "1");
    EXPECT_GT(std::stod(saved("money")), 1000);
    EXPECT_TRUE(shotTaken("windows.png"));
}

// The train pasture open and stones on the field: the collection's video finishes, the collie's screen
// runs and the result shows; every stone is paid with its bonus and the field is cleared in the save.
TEST_F(FarmChainsPlayTest, TheStoneCollectionClearsTheFieldAndPaysEveryStoneWithItsBonus) {
    const std::string stones = "true\ttrue\ttrue\ttrue\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\t\n";
    const std::string none = "false\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\t\n";
    seedSave({{"areaLevelData", "1\t1\t\n2\t1\t\n3\t-1\t\n4\t-1\t\n5\t-1\t\n"},
              {"isFinishedRainbowStoneAutoTutorial", "true"},
              {"isFinishedRainbowStoneTutorial", "true"},
              {"isFinishedGachaTutorial", "true"},
              {"rainbowStone", "0"},
              {"fieldRainbowStonesList", stones + none + none + none + none}});
    ASSERT_EQ(play(phoneToFarm() + "wait-for @rainbowStoneAutoButton 200\nwait 20\ntap @rainbowStoneAutoButton\n"
                       "wait-for @rewardButton 120\nad finished\ntap @rewardButton\nwait 200\n"
                       "wait-for @closeButton 300\nwait 20\nscreenshot " + shot("collected.png") +
                       "\ntap @closeButton\nwait 40\nquit\n",
                   "--device android:13"),
              0)
        << output;
    const size_t at = output.find("the collection took ");
    ASSERT_NE(at, std::string::npos) << output;
    const int took = std::stoi(output.substr(at + 20));
    EXPECT_GE(took, 4) << "the seeded stones and any fallen since";
    // The bonus: the whole part of a fifth, at least one.
    EXPECT_EQ(saved("rainbowStone"), std::to_string(took + std::max(1, took / 5)));
    EXPECT_EQ(saved("totalRainbowStoneAutoRewardCount"), "1");
    EXPECT_EQ(saved("fieldRainbowStonesList").find("true"), std::string::npos);
    EXPECT_TRUE(shotTaken("collected.png"));
}

// The upgrade button with the sock workshop standing: a rank-up and a grade-up in its popup, the grade-up
// result, the popup closed; the save holds the workshop's new rank and grade and the stones less the price.
TEST_F(FarmChainsPlayTest, TheUpgradeButtonsPopupRanksAndGradesAWorkshopUpAndSaves) {
    seedSave({{"money", "10000000000"},
              {"rainbowStone", "1000"},
              {"factoryLevelData", "31\t1\t1\t\n32\t0\t1\t\n33\t0\t1\t\n34\t0\t1\t\n35\t0\t1\t\n36\t0\t1\t\n37\t0\t1\t\n"
                                   "38\t0\t1\t\n39\t0\t1\t\n"}});
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\n"
                   "wait 40\nwait-for @captureButton 600\nwait 20\ntap @factoryButton\nwait-for @rankUpButton 200\n"
                   "wait 10\nscreenshot " + shot("upgrade.png") + "\ntap @rankUpButton\nwait 20\ntap @gradeUpButton\n"
                   "wait 150\nscreenshot " + shot("gradeup.png") + "\ntap @closeButton\nwait 30\ntap @closeButton\n"
                   "wait 40\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("FactoryPop.didDisappear"), 1u) << output;
    EXPECT_EQ(count("FactoryGradeUpPop.didAppear"), 1u);
    EXPECT_EQ(savedLevel("factoryLevelData", 31), 2);
    EXPECT_EQ(saved("factoryLevelData").substr(0, 7), "31\t2\t2\t");
    EXPECT_LT(std::stoi(saved("rainbowStone")), 1000);
    for (const char* name : {"upgrade.png", "gradeup.png"}) EXPECT_TRUE(shotTaken(name)) << name;
}

// The cage list's right column holds only the sheep chosen in it, so a sheep in the cage comes back
// through the mix room: two sent to the cage and one taken back by the left arrow; then in the mix room
// the caged sheep walks into the machine and the return list sends it back to the farm.
TEST_F(FarmChainsPlayTest, ACagedSheepComesBackToTheFarmThroughTheMixRoomsReturnList) {
    seedSave({{"isFinishedMixTutorial", "true"}});
    const auto fieldCount = [this] {
        const std::string field = saved("fieldSheepDataList");
        return std::count(field.begin(), field.end(), '\n');
    };
    const auto onField = fieldCount();
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\nwait 40\n"
                   "wait-for @captureButton 600\nwait 20\ntap @sheepListButton\nwait-for @executeButton 120\n"
                   "wait 10\ntap @rightButton\nwait 5\ntap @rightButton\nwait 5\ntap @leftButton\nwait 5\nscreenshot " +
                   shot("one-back.png") + "\ntap @executeButton\nwait 60\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("SheepMoveListPop.didAppear"), 1u) << output;
    EXPECT_TRUE(shotTaken("one-back.png"));
    const std::string caged = saved("cageSheepDataList");
    ASSERT_EQ(std::count(caged.begin(), caged.end(), '\n'), 1) << "two out, one back: one in the cage";
    EXPECT_EQ(fieldCount(), onField - 1);
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\nwait 40\n"
                   "wait-for @captureButton 600\nwait 20\ntap @mixRoomButton\nwait-for @returnSheepButton 600\n"
                   "wait 200\ntap @returnSheepButton\nwait-for @executeButton 100\nwait 10\n"
                   "tap @row0/rightButton\nwait 5\nscreenshot " + shot("return.png") +
                   "\ntap @executeButton\nwait 40\ntap @backButton\nwait 60\ntap-if @close_btn\n"
                   "wait-for @captureButton 600\nwait 100\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("MixRoomScene._start()"), 1u) << output;
    for (const char* key : {"cageSheepDataList", "mixMachineSheepList", "mixBallSheepList", "addSheepDataList"})
        EXPECT_EQ(saved(key), "") << key;
    EXPECT_EQ(fieldCount(), onField) << "the sheep is back on the field";
    for (const char* name : {"one-back.png", "return.png"}) EXPECT_TRUE(shotTaken(name)) << name;
}

// A hundred kinds caught: the first ending shows on arrival; as it starts to close the statue is given
// and saved, and its close is saved too.
TEST_F(FarmChainsPlayTest, TheFirstEndingGivesTheStatueAndIsSeenOnce) {
    std::string kinds;
    for (int no = 1; no <= 100; ++no) kinds += std::to_string(no) + "\t1\t\n";
    seedSave({{"isFinishedReview", "true"}});
    setSavedRows("totalCapturedSheepCountByLevel", kinds);
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait-for @okButton 600\n"
                   "wait 10\nscreenshot " + shot("ending.png") + "\ntap @okButton\nwait 60\nscreenshot " +
                   shot("statue.png") + "\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("SheepCompletePop1.willAppear"), 1u) << output;
    EXPECT_EQ(saved("isFinishedCompletedSheepPop"), "true");
    EXPECT_EQ(savedLevel("decorationLevelData", 70), 1);
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 120\nquit\n"), 0) << output;
    EXPECT_EQ(count("SheepCompletePop1.willAppear"), 0u) << "seen once";
    EXPECT_EQ(count("TutorialPop.initialize(11)"), 1u) << "the ending seen, the expansion tutorial comes";
    for (const char* name : {"ending.png", "statue.png"}) EXPECT_TRUE(shotTaken(name)) << name;
}

}  // namespace tovinka::testing
