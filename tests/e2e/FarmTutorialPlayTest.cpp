#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

// The farm's later tutorials, each asked for by the chain that leads to it, on seeded saves.
class FarmTutorialPlayTest : public SeededPlayTest {};

// The first pasture extended while the train pasture stands and neither the capsule nor the collection
// tutorial is finished: the collection tutorial replaces the capsule one, with both characters from its
// second line; its close sets its flag, drops a stone and is saved.
TEST_F(FarmTutorialPlayTest, AnUnlockWithTheTrainPastureOpenAsksForTheCollectionTutorial) {
    seedSave({{"money", "100000"}, {"areaLevelData", "1\t1\t\n2\t1\t\n3\t-1\t\n4\t-1\t\n5\t-1\t\n"}});
    std::string taps;
    for (int i = 0; i < 30; ++i) taps += "tap-if @textPop\nwait 20\n";
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\n"
                   "wait 40\nwait-for @captureButton 600\nwait 20\ntap 316 720\nwait-for @unlockButton 120\nwait 10\n"
                   "tap @unlockButton\nwait-for @okButton 300\nwait 10\ntap @okButton\nwait-for @textPop 300\n"
                   "wait 30\nscreenshot " + shot("collection-tutorial.png") + "\nwait 100\ntap @textPop\nwait 60\n"
                   "screenshot " + shot("both.png") + "\ndump-tree " + shot("both.txt") + "\n" + taps + "wait 30\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("unlock confirmation for facility 1 level 2"), 1u) << output;
    EXPECT_EQ(count("TutorialPop.initialize(9)"), 1u);
    EXPECT_EQ(count("TutorialPop.initialize(7)"), 0u) << "replaced in the same close";
    EXPECT_EQ(saved("isFinishedRainbowStoneAutoTutorial"), "true");
    EXPECT_EQ(saved("isFinishedGachaTutorial"), "false");
    EXPECT_EQ(saved("needsShowTutorialScenarioNo"), "-1");
    EXPECT_TRUE(shotTaken("collection-tutorial.png"));
    // The collie opens the scenario; from its second line the alpaca stands beside it.
    EXPECT_NE(treeRow("both.txt", "/mc/#1/dog").find("\tvisible\t"), std::string::npos) << treeRow("both.txt", "/mc/#1/dog");
    EXPECT_NE(treeRow("both.txt", "/mc/#1/veradi").find("\tvisible\t"), std::string::npos);
    EXPECT_TRUE(shotTaken("both.png"));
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

// A new player reads the opening tutorial to its end by taps, one of them while a line types and one
// inside the guard that follows it, and takes the receipt: the starting money is paid once and the
// tutorial is saved as seen. Every tap but those two advances a line, so the receipt comes exactly after
// the eighteenth.
TEST_F(FarmTutorialPlayTest, ANewPlayerReadsTheOpeningToItsEndAndTakesTheReceipt) {
    std::string s = pastConsentScript() + "tap @startButton\nwait-for @textPop 600\nwait 150\n"
                    "tap @textPop\nwait 120\n"
                    "tap @textPop\nwait 5\nscreenshot " + shot("picture-change.png") + "\nwait 15\nscreenshot " +
                    shot("typing.png") + "\ntap @textPop\nwait 3\ntap @textPop\nwait 5\nscreenshot " +
                    shot("typed.png") + "\nwait 100\n";
    for (int line = 3; line <= 18; ++line) s += "tap @textPop\nwait 120\n";
    s += "wait-for @receiveButton 200\nwait 5\nscreenshot " + shot("receipt.png") + "\ntap @receiveButton\nwait 60\nquit\n";
    ASSERT_EQ(play(s), 0) << output;
    EXPECT_EQ(count("TutorialPop.initialize(1)"), 1u);
    EXPECT_EQ(count("TutorialPop: scenario 1 ends at phase 20"), 1u) << output;
    // The tap cue shows once the tapped line is whole.
    EXPECT_NE(pixel(dir / "typing.png", 580, 965), 0xF0A030u);
    EXPECT_EQ(pixel(dir / "typed.png", 580, 965), 0xF0A030u);
    EXPECT_EQ(saved("money"), "500");
    EXPECT_EQ(saved("isFinishedOpTutorial"), "true");
    EXPECT_EQ(saved("needsShowTutorialScenarioNo"), "-1");
    for (const char* name : {"picture-change.png", "typing.png", "typed.png", "receipt.png"}) {
        EXPECT_TRUE(shotTaken(name)) << name;
    }
}

// A hundred kinds caught and a workshop standing: the first ending shows at arrival and is closed; the
// upgrade popup's close then asks for the expansion tutorial (rule T). A player who has seen the exchange
// tutorial skips its pages: the tutorial ends after seven lines instead of ten. Either way its close
// saves both flags and clears the request.
TEST_F(FarmTutorialPlayTest, TheExpansionTutorialFollowsTheUpgradePopupAfterTheFirstEndingBothWays) {
    std::string kinds;
    for (int no = 1; no <= 100; ++no) kinds += std::to_string(no) + "\t1\t\n";
    std::string workshops = "31\t1\t1\t\n";
    for (int no = 32; no <= 39; ++no) workshops += std::to_string(no) + "\t0\t1\t\n";
    const struct {
        const char* name;
        bool exchangeSeen;
    } cases[] = {{"exchange not seen", false}, {"exchange seen", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "storage");
        seedSave({{"isFinishedReview", "true"},
                  {"factoryLevelData", workshops},
                  {"isFinishedExchangeTutorial", c.exchangeSeen ? "true" : "false"}});
        setSavedRows("totalCapturedSheepCountByLevel", kinds);
        std::string s = pastConsentScript() + "tap @startButton\nwait-for @okButton 600\nwait 10\ntap @okButton\nwait 60\n"
                        "wait-for @factoryButton 300\nwait 20\ntap @factoryButton\nwait-for @closeButton 200\nwait 20\n"
                        "tap @closeButton\nwait-for @textPop 300\nwait 30\nscreenshot " + shot("expansion.png") +
                        "\nwait 120\n";
        for (int line = 1; line <= 7; ++line) s += "tap @textPop\nwait 100\n";
        s += "dump-tree " + shot("after-seven.txt") + "\n";
        for (int line = 8; line <= 10; ++line) s += "tap-if @textPop\nwait 100\n";
        ASSERT_EQ(play(s + "wait 30\nquit\n"), 0) << output;
        EXPECT_EQ(count("SheepCompletePop1.willAppear"), 1u) << output;
        const size_t upgradeClosed = output.find("FactoryPop.didDisappear");
        const size_t asked = output.find("TutorialPop.initialize(11)");
        ASSERT_NE(asked, std::string::npos) << output;
        EXPECT_LT(upgradeClosed, asked);
        EXPECT_EQ(count("TutorialPop.initialize("), 1u);
        EXPECT_EQ(count("TutorialPop: scenario 11 ends at phase 11"), 1u);
        const std::string bubble = treeRow("after-seven.txt", "/textPop");
        EXPECT_EQ(bubble.find("\tvisible\t") != std::string::npos, !c.exchangeSeen) << bubble;
        EXPECT_EQ(saved("isFinishedExpansion1Tutorial"), "true");
        EXPECT_EQ(saved("isFinishedExchangeTutorial"), "true");
        EXPECT_EQ(saved("needsShowTutorialScenarioNo"), "-1");
        EXPECT_TRUE(shotTaken("expansion.png"));
    }
}

}  // namespace tovinka::testing
