#include <string>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

// The farm's once-per-save review prompt, played from seeded catches.
class ReviewPlayTest : public SeededPlayTest {
protected:
    // Kinds 1..last caught once each, and the bonus sheep (kind 0) caught three times. A fresh save holds
    // the catches as an empty plain list; rows need the list-of-lists type.
    void seedCatches(int last) {
        std::string rows = "0\t3\t\n";
        for (int no = 1; no <= last; ++no) rows += std::to_string(no) + "\t1\t\n";
        query("UPDATE etc_data_tovinka SET value = '" + rows +
              "', type = 'AA' WHERE key = 'totalCapturedSheepCountByLevel'");
        ASSERT_EQ(saved("totalCapturedSheepCountByLevel"), rows);
    }
    static std::string toFarm() {
        return pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\nwait 40\n"
               "wait-for @captureButton 600\nwait 20\n";
    }
};

// Fourteen kinds and the bonus sheep: no prompt. At fifteen the farm start asks; the player enjoys the
// game, goes to the store page and closes; the save holds the prompt as done and it never comes back.
TEST_F(ReviewPlayTest, TheFifteenthKindBringsThePromptOnceAndTheStorePage) {
    seedSave({});
    seedCatches(14);
    ASSERT_EQ(play(toFarm() + "wait 60\nquit\n"), 0) << output;
    EXPECT_EQ(count("ReviewPop.willAppear()"), 0u) << "the bonus sheep is no kind of its own";
    EXPECT_EQ(saved("isFinishedReview"), "false");

    seedCatches(15);
    // The last panel's close waits out of sight below the stage: a tap on it there is no answer.
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait-for @mc1/interestingButton 600\nwait 20\n"
                   "screenshot " + shot("review-1.png") + "\ntap @mc3/closeButton\nwait 5\n"
                   "tap @mc1/interestingButton\nwait 10\nscreenshot " + shot("review-2.png") +
                   "\ntap @mc2/reviewButton\nwait 5\n"
                   "expect-log UrlOpener: open https://tovinka.example/store/tovinka\n"
                   "wait 5\nscreenshot " + shot("review-3.png") + "\ntap @mc3/closeButton\nwait 40\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("ReviewPop: an answer of panel 3 while panel 1 shows; ignored"), 1u) << output;
    EXPECT_EQ(count("ReviewPop.close()"), 1u);
    EXPECT_EQ(count("ReviewPop.willAppear()"), 1u) << output;
    EXPECT_EQ(count("ReviewPop.didDisappear()"), 1u) << output;
    EXPECT_EQ(count("UrlOpener: open https://tovinka.example/store/tovinka"), 1u);
    EXPECT_EQ(saved("isFinishedReview"), "true");
    for (const char* name : {"review-1.png", "review-2.png", "review-3.png"}) {
        EXPECT_TRUE(shotTaken(name)) << name;
    }

    ASSERT_EQ(play(toFarm() + "wait 60\nquit\n"), 0) << output;
    EXPECT_EQ(count("ReviewPop.willAppear()"), 0u) << "asked once per save";
    EXPECT_EQ(saved("isFinishedReview"), "true");
}

// Not enjoying the game skips the store page; the close still marks the prompt done.
TEST_F(ReviewPlayTest, APlayerWhoDeclinesIsNotAskedAgain) {
    seedSave({});
    seedCatches(15);
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait-for @mc1/notInterestingButton 600\nwait 20\n"
                   "tap @mc1/notInterestingButton\nwait 10\ntap @mc3/closeButton\nwait 40\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("UrlOpener: open"), 0u) << output;
    EXPECT_EQ(saved("isFinishedReview"), "true");
    ASSERT_EQ(play(toFarm() + "wait 60\nquit\n"), 0) << output;
    EXPECT_EQ(count("ReviewPop.willAppear()"), 0u);
}

}  // namespace tovinka::testing
