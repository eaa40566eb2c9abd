#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

namespace {

const std::string NO_STONE = "false\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\tfalse\t\n";

// A pasture row of the saved stone table with a stone on one place only.
std::string stoneRow(int place) {
    std::string row;
    for (int i = 0; i < 10; ++i) row += (i == place ? "true\t" : "false\t");
    return row + "\n";
}

// From the farm through the selection into capture area 1, the first visit's tutorials already done.
const std::string TO_CAPTURE = "tap @captureButton\nwait-for @pageText 600\nwait 40\ntap @page1/icon1\n"
                               "wait-for @itemTapLayer 600\nwait 60\n";

}  // namespace

class TapPrecisionPlayTest : public SeededPlayTest {};

// A stone on the first pasture's first and last places: a tap on each picks up that very stone (the
// art numbers the places from 1, the stone table from 0) and the save holds it at once, without a scene
// change or a suspend.
TEST_F(TapPrecisionPlayTest, ATappedStoneIsTheOnePickedUpAndIsSavedAtOnce) {
    struct Case {
        int place;
    };
    for (const Case c : {Case{0}, Case{9}, Case{4}}) {
        seedSave({{"isFinishedRainbowStoneTutorial", "true"},
                  {"rainbowStone", "0"},
                  {"fieldRainbowStonesList", stoneRow(c.place) + NO_STONE + NO_STONE + NO_STONE + NO_STONE}});
        const std::string stone = "@rainbowStone_1_" + std::to_string(c.place);
        ASSERT_EQ(play(phoneToFarm() + "wait 20\ntap " + stone + "\nwait 5\nquit\n", "--device android:13"), 0)
            << output;
        EXPECT_EQ(saved("fieldRainbowStonesList").substr(0, NO_STONE.size()), NO_STONE) << "place " << c.place;
        EXPECT_EQ(saved("rainbowStone"), "1") << "place " << c.place;
        EXPECT_EQ(count("has no place"), 0u) << "place " << c.place;
        TearDown();
        SetUp();
    }
}

// A net held on the capture stage: let go 4 frames (133 ms) after the press it is a mistap and uses no
// net; let go 5 frames (167 ms) after, it comes down and one net is used, as the save shows.
TEST_F(TapPrecisionPlayTest, ANetLetGoAfter150MsComesDownAndOneBeforeIsAMistap) {
    struct Case {
        int heldFrames;
        int netsUsed;
    };
    for (const Case c : {Case{4, 0}, Case{5, 1}}) {
        seedSave({{"isFinishedCaptureTutorial", "true"}, {"amiStock", "5"}});
        // A wait of N holds for N + 1 frames, as the next line runs on the frame after it.
        ASSERT_EQ(play(phoneToFarm() + TO_CAPTURE + "press 0 @itemTapLayer\nwait 1\nmove 0 320 640\nwait " +
                           std::to_string(c.heldFrames - 3) + "\nrelease 0 320 640\nwait 60\nsuspend\nwait 2\nquit\n",
                       "--device android:13"),
                  0)
            << output;
        EXPECT_EQ(saved("amiStock"), std::to_string(5 - c.netsUsed)) << c.heldFrames << " frames";
        TearDown();
        SetUp();
    }
}

}  // namespace tovinka::testing
