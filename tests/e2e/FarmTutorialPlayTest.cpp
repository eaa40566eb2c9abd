#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

// The farm's later tutorials, each asked for by the chain that leads to it, on seeded saves.
class FarmTutorialPlayTest : public SeededPlayTest {};

// The first pasture extended while the train pasture stands and neither the capsule nor the collection
// tutorial is finished: the collection tutorial replaces the capsule one; its close sets its flag, drops
// a stone and is saved.
TEST_F(FarmTutorialPlayTest, AnUnlockWithTheTrainPastureOpenAsksForTheCollectionTutorial) {
    seedSave({{"money", "100000"}, {"areaLevelData", "1\t1\t\n2\t1\t\n3\t-1\t\n4\t-1\t\n5\t-1\t\n"}});
    std::string taps;
    for (int i = 0; i < 30; ++i) taps += "tap-if @textPop\nwait 20\n";
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\n"
                   "wait 40\nwait-for @captureButton 600\nwait 20\ntap 316 720\nwait-for @unlockButton 120\nwait 10\n"
                   "tap @unlockButton\nwait-for @okButton 300\nwait 10\ntap @okButton\nwait-for @textPop 300\n"
                   "wait 30\nscreenshot " + shot("collection-tutorial.png") + "\n" + taps + "wait 30\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("unlock confirmation for facility 1 level 2"), 1u) << output;
    EXPECT_EQ(count("TutorialPop.initialize(9)"), 1u);
    EXPECT_EQ(count("TutorialPop.initialize(7)"), 0u) << "replaced in the same close";
    EXPECT_EQ(saved("isFinishedRainbowStoneAutoTutorial"), "true");
    EXPECT_EQ(saved("isFinishedGachaTutorial"), "false");
    EXPECT_EQ(saved("needsShowTutorialScenarioNo"), "-1");
    EXPECT_TRUE(shotTaken("collection-tutorial.png"));
}

// Every workshop at grade 5 and the idle bonus waiting: the start asks for no tutorial; the idle popup's
// close asks for the exchange tutorial (rule T).
TEST_F(FarmTutorialPlayTest, TheExchangeTutorialFollowsTheIdlePopupWhenEveryWorkshopIsAtGradeFive) {
    std::string workshops;
    for (int no = 31; no <= 39; ++no) workshops += std::to_string(no) + "\t1\t5\t\n";
    seedSave({{"factoryLevelData", workshops}, {"unReceivedHouchiBonusPrice", "100"}});
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait-for @okButton 300\nwait 20\n"
                   "tap @okButton\nwait-for @textPop 300\nwait 30\nscreenshot " + shot("exchange-tutorial.png") +
                   "\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("HouchiBonusPop.didDisappear"), 1u) << output;
    EXPECT_EQ(count("TutorialPop.initialize(10)"), 1u);
    EXPECT_EQ(saved("needsShowTutorialScenarioNo"), "10") << "the request is saved until the tutorial closes";
    EXPECT_TRUE(shotTaken("exchange-tutorial.png"));
}

}  // namespace tovinka::testing
