/*
 * Drives one tutorial popup at a time, frame by frame, and checks to the exact frame when it takes
 * taps and what it shows meanwhile. After open() phase 1 is asked for but not run, so a test's
 * first step() runs it; from then on a tap on a finished line asks for the next phase and the
 * following step() runs that. A tap on a line still typing completes it instead and starts a
 * guard, during which taps are dropped. The fixture's callback counts `disappeared`, so tests that
 * read it zero it before they open another popup.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/Common/TutorialFixture.h"
#include "platform/display/ClipTimeline.h"

namespace tovinka::testing {
namespace {

class TutorialPopTest : public TutorialFixture {
protected:
    // Plays the phases before `phase` to their ends, taps once more and runs that phase's step.
    void playTo(uint32_t phase) {
        // open() leaves shownPhase() at 0 with phase 1 waiting, and this step runs it. Calling
        // playTo() twice on one popup therefore costs an extra frame.
        step();
        while (pop->shownPhase() < phase) {
            untilReady();
            tapBubble();
            step();
        }
        // The loop can overshoot: EXPANSION_1 goes from phase 3 straight to 7 once the exchange
        // tutorial is finished, so playTo(4) would fail here. A fatal failure leaves only this
        // helper, and the calling test runs on.
        ASSERT_EQ(pop->shownPhase(), phase);
    }
    // Taps the bubble on each frame while taps are guarded; returns the guarded frames.
    int tapThroughGuard(int limit = 100) {
        int frames = 0;
        // The tap comes before the step, so the last one counted still falls inside the guard. A
        // result of 25 means that the guard dropped during the 25th step; a guard that doesn't end
        // gives `limit` instead of hanging the test.
        while (pop->isTapGuarded() && frames < limit) {
            tapBubble();
            step();
            ++frames;
        }
        return frames;
    }
    std::shared_ptr<platform::MovieClip> receivePart(const char* name) const {
        return part("receivePop")->getChildAs<platform::MovieClip>(name);
    }
    std::string receiptText(const char* field) const {
        auto item = receivePart("rewardItem");
        // The caption is a field of the receipt itself, while other fields are looked up in the
        // reward item's inner clip. The name is wrapped in a std::string because == on two char
        // pointers would compare addresses.
        auto holder = std::string(field) == "messageText" ? part("receivePop") : item->getChildAs<platform::MovieClip>("mc");
        auto f = holder->getChildAs<platform::TextField>(field);
        return f ? f->text() : "<none>";
    }
};

TEST_F(TutorialPopTest, TheOpeningGuardsTapsUntilTheFirstLineStartsThenTheFirstTapIsTaken) {
    struct Case {
        uint32_t no;
        int guarded;
        const char* picture;
    };
    // The two scenarios that open with a picture, OP and GACHA, are guarded for 10 frames longer
    // than the others: 35 against 25.
    const std::vector<Case> cases = {
        {TutorialPop::OP, 35, "op_1"},         {TutorialPop::CAPTURE_1, 25, "-"}, {TutorialPop::CAPTURE_2, 25, "-"},
        {TutorialPop::CAPTURE_3, 25, "-"},     {TutorialPop::MIX, 25, "-"},       {TutorialPop::RAINBOW_STONE, 25, "-"},
        {TutorialPop::GACHA, 35, "gacha_1"},   {TutorialPop::FEVER, 25, "-"},     {TutorialPop::RAINBOW_STONE_AUTO, 25, "-"},
        {TutorialPop::EXCHANGE, 25, "-"},      {TutorialPop::EXPANSION_1, 25, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        disappeared = 0;
        open(c.no);
        EXPECT_EQ(pop->shownPhase(), 0u);
        step();
        EXPECT_EQ(pop->shownPhase(), 1u) << "the scenario starts the frame after it appeared";
        EXPECT_NE(speakers(), "-");
        EXPECT_FALSE(part("textPop")->visible());
        // Counted from after the step that ran phase 1, so that step is not one of the 35 or 25.
        EXPECT_EQ(tapThroughGuard(), c.guarded);
        EXPECT_TRUE(part("textPop")->visible());
        EXPECT_EQ(picture(), c.picture);
        // The line started in this frame's delays and its typewriter already took its first step.
        const std::string shown = normalText() + largeText();
        EXPECT_EQ(shown, "") << "no dropped tap completed it";
        EXPECT_TRUE(sePlaying("TEXT_SE"));
        step();
        // Both fields are joined because OP opens with a large line and the others with a normal
        // one; the unused field adds nothing. g_utf8_strlen counts characters, not bytes, so one
        // typed letter is 1 whatever its encoding.
        EXPECT_EQ(g_utf8_strlen((normalText() + largeText()).c_str(), -1), 1);
        // The sound stops within the tap itself, but the full text is written only by the next
        // step, hence the checks on either side of it.
        tapBubble();
        EXPECT_FALSE(sePlaying("TEXT_SE"));
        step();
        EXPECT_GT((normalText() + largeText()).size(), 9u) << "the first tap after the guard completes the line";
        EXPECT_EQ(tapCue()->currentLabel(), "show");
        EXPECT_EQ(pop->shownPhase(), 1u);
        pop->dispose();
        // Disposing a popup does not take it off its presenter, so the next case gets a new one.
        // The new provider has no didDisappearCallback, which means `disappeared` no longer counts
        // in this test.
        provider->dispose();
        provider = std::make_unique<lib::PopUp::PopUpProvider>(layer.get());
    }
}

TEST_F(TutorialPopTest, ATapWhileTypingCompletesBothLinesAndGuardsTenFrames) {
    open(TutorialPop::EXPANSION_1);
    // Relies on the exchange tutorial being unfinished in the booted game; otherwise phase 4's
    // step would report phase 7.
    playTo(4);  // the large line: the normal field is blanked on this frame's next step
    const std::string line = "And there's more!";
    EXPECT_EQ(largeText(), "") << "set by the step check, after this frame's typewriters";
    step();
    EXPECT_EQ(largeText(), "");
    EXPECT_EQ(normalText(), "") << "the other typewriter was cleared";
    step();
    EXPECT_EQ(largeText(), "A");
    EXPECT_EQ(tapCue()->currentLabel(), "hidden");
    tapBubble();
    EXPECT_TRUE(pop->isTapGuarded());
    EXPECT_FALSE(sePlaying("TEXT_SE"));
    // This step is the first of the ten guarded frames, which leaves 9 for the count below.
    step();
    EXPECT_EQ(largeText(), line);
    EXPECT_EQ(tapCue()->currentLabel(), "show") << "the finish callback";
    EXPECT_EQ(part("textPop")->getChildAs<platform::TextField>("largeText")->defaultTextFormat().color, 0x333333u);
    // Nine more guarded frames: these taps would advance if they were taken or queued.
    EXPECT_EQ(tapThroughGuard(), 9);
    EXPECT_EQ(pop->shownPhase(), 4u);
    // One tap moves exactly one phase, from 4 to 5. Had the guarded taps been queued, the phase
    // would have moved before this one.
    tapBubble();
    step();
    EXPECT_EQ(pop->shownPhase(), 5u);
}

TEST_F(TutorialPopTest, APictureChangeGuardsTenFramesAndSwapsThePictureAsItEnds) {
    open(TutorialPop::OP);
    playTo(3);
    auto overlay = part("nextImage");
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(overlay->currentLabel(), "show");
    EXPECT_EQ(overlay->getChildAs<platform::MovieClip>("mc")->currentLabel(), "op_2");
    EXPECT_EQ(picture(), "op_1");
    int frames = 0;
    // Written out instead of calling tapThroughGuard() because the old picture has to be checked
    // before every step. The cap of 20 is twice the expected length, so an overlong guard fails
    // the count below.
    while (pop->isTapGuarded() && frames < 20) {
        EXPECT_EQ(picture(), "op_1");
        tapBubble();
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(picture(), "op_2");
    EXPECT_EQ(overlay->currentLabel(), "hidden");
    EXPECT_TRUE(overlay->visible()) << "the overlay stays on screen, resting";
    EXPECT_LT(normalText().size(), 20u) << "the taps during the change did not complete the line";
    // The line is still typing, so a tap that is taken completes it and starts a new guard; that
    // guard is the evidence looked for.
    tapBubble();
    step();
    EXPECT_TRUE(pop->isTapGuarded()) << "the first tap after the change is taken";
}

TEST_F(TutorialPopTest, TheCollieOpensWithItsBleatAndTheAlpacaJoinsItToTheEnd) {
    open(TutorialPop::RAINBOW_STONE_AUTO);
    step();
    EXPECT_EQ(speakers(), "C");
    EXPECT_EQ(part("dog")->currentLabel(), "show");
    EXPECT_EQ(tapThroughGuard(), 25);
    EXPECT_TRUE(sePlaying("DOG_BLEAT"));
    untilReady();
    tapBubble();
    step();
    EXPECT_EQ(speakers(), "AC");
    EXPECT_EQ(tapThroughGuard(), 10) << "the alpaca's line comes 10 frames after it entered";
    // Long enough for the later entrance, the alpaca's, to finish as well. Each outer clip then
    // rests on frame 13 while its inner clip `ar` runs on a timeline of its own.
    step(20);
    // The entrance ran and the inner animation plays from its first frame.
    for (const char* who : {"veradi", "dog"}) {
        SCOPED_TRACE(who);
        auto clip = part(who);
        EXPECT_EQ(clip->currentFrame(), 13);
        EXPECT_FALSE(clip->isPlaying());
        EXPECT_TRUE(clip->getChildAs<platform::MovieClip>("ar")->isPlaying());
    }
}

TEST_F(TutorialPopTest, TheReceiptFadesInThenItsBadgeThenItsButton) {
    struct Case {
        uint32_t no;
        uint32_t receiptPhase;
        const char* face;
        const char* caption;
        const char* amount;
    };
    const std::vector<Case> cases = {
        {TutorialPop::OP, 19, "money", "Here's some funds to start you off!", "500.00A"},
        {TutorialPop::GACHA, 5, "other", "Present from Ru duz Izezav", "\u00d7 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        disappeared = 0;
        open(c.no);
        playTo(c.receiptPhase - 1);
        untilReady();
        tapBubble();
        step();
        ASSERT_EQ(pop->shownPhase(), c.receiptPhase);
        EXPECT_TRUE(pop->isTapGuarded());
        auto button = receiveButton();
        // `frame` counts steps after the one that ran the receipt's phase: the receipt appears at
        // 10, the badge and its sound at 30, the live button at 40. Checks at 9, 29 and 39 pin the
        // frame before each change. Taps precede the step, so even those of pass 40 meet the
        // guard.
        for (int frame = 1; frame <= 40; ++frame) {
            SCOPED_TRACE(frame);
            tapReceipt();
            tapBubble();
            step();
            if (frame == 9) {
                EXPECT_FALSE(receiptShown());
            }
            if (frame == 10) {
                EXPECT_TRUE(receiptShown());
                EXPECT_LT(part("receivePop")->alpha(), 0.5) << "fading in";
                EXPECT_FALSE(button->mouseEnabled());
            }
            if (frame == 11) {
                EXPECT_FALSE(part("veradi")->visible()) << "the fade-outs rest";
                EXPECT_EQ(part("veradi")->currentLabel(), "hidden");
                // At rest a character is hidden by its visibility flag, with alpha back at 1 and
                // not left at the fade's end value.
                EXPECT_DOUBLE_EQ(part("veradi")->alpha(), 1);
                EXPECT_FALSE(part("textPop")->visible());
                EXPECT_EQ(normalText(), "") << "the bubble's fade-out clears both texts";
                EXPECT_FALSE(part("imageFrame")->visible());
            }
            if (frame == 29) {
                EXPECT_EQ(receivePart("getIcon")->currentLabel(), "init");
            }
            if (frame == 30) {
                EXPECT_EQ(receivePart("getIcon")->currentLabel(), "show");
                EXPECT_TRUE(sePlaying("GET"));
            }
            if (frame == 39) {
                EXPECT_TRUE(pop->isTapGuarded());
                EXPECT_FALSE(button->mouseEnabled());
            }
        }
        EXPECT_FALSE(pop->isTapGuarded());
        EXPECT_TRUE(button->mouseEnabled());
        EXPECT_EQ(button->currentLabel(), "show");
        EXPECT_DOUBLE_EQ(part("receivePop")->alpha(), 1);
        EXPECT_EQ(receivePart("itemImage")->currentLabel(), c.face);
        EXPECT_EQ(receivePart("rewardItem")->currentLabel(), c.face);
        EXPECT_EQ(receiptText("messageText"), c.caption);
        EXPECT_DOUBLE_EQ(part("receivePop")->getChildAs<platform::TextField>("messageText")->defaultTextFormat().letterSpacing, -2);
        EXPECT_EQ(receiptText("numText"), c.amount);
        if (std::string(c.face) == "other") {
            auto icon = receivePart("rewardItem")->getChildAs<platform::MovieClip>("mc")->getChildAs<platform::MovieClip>("icon");
            EXPECT_EQ(icon->currentLabel(), "gacha_ticket");
        }
        EXPECT_EQ(pop->shownPhase(), c.receiptPhase) << "no tap of the guarded frames got through";
        // The guard is over by now, so only the hidden bubble can explain why this tap does
        // nothing. The receipt's button is what leads on to closing.
        tapBubble();
        step();
        EXPECT_EQ(pop->shownPhase(), c.receiptPhase) << "the bubble is gone";
        tapReceipt();
        step(30);
        EXPECT_EQ(disappeared, 1);
    }
}

TEST_F(TutorialPopTest, AnUnknownScenarioClosesAtItsFirstPhaseAndGrantsNothing) {
    for (uint32_t no : {0u, 12u, 99u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(no);
        // Both balances are read before the popup is built, so a grant at any point of its life
        // would show. The numbers tried include both ends of the uint32_t range.
        const double money = pro().money();
        const uint32_t tickets = pro().goldGachaStock();
        disappeared = 0;
        open(no);
        step();
        EXPECT_TRUE(pop->shouldClose());
        EXPECT_EQ(pop->shownPhase(), 1u);
        step(30);
        EXPECT_EQ(disappeared, 1);
        EXPECT_EQ(pop->scenarioNo, no);
        EXPECT_DOUBLE_EQ(pro().money(), money);
        EXPECT_EQ(pro().goldGachaStock(), tickets);
        EXPECT_TRUE(platform::Log::contains("TutorialPop: unknown scenario " + std::to_string(no)));
    }
}

TEST_F(TutorialPopTest, TapsAfterTheCloseAndADisposeMidScenarioAreSkipped) {
    open(TutorialPop::CAPTURE_2);
    step();
    untilReady();
    // CAPTURE_2 has a single line, so this tap already asks for phase 2, the one that closes.
    tapBubble();
    // The next tap is pressed before the closing step and released after it.
    auto bubble = part("textPop");
    const auto at = where(*bubble);
    // Splitting the tap puts its release on a popup that has begun to close, a moment that a whole
    // tap between two frames can't reach. The phase must stay at 2.
    stage->pointerDown(0, at.x, at.y);
    step();
    ASSERT_TRUE(pop->shouldClose());
    stage->pointerUp(0, at.x, at.y);
    step(30);
    EXPECT_EQ(disappeared, 1);
    EXPECT_EQ(pop->shownPhase(), 2u);
    EXPECT_FALSE(bubble->mouseEnabled()) << "closing takes the bubble's taps away";

    disappeared = 0;
    open(TutorialPop::OP);
    playTo(3);  // a picture change and a line running
    const double money = pro().money();
    bubble = part("textPop");
    pop->dispose();
    tapBetweenFrames(bubble);
    // The popup was disposed without being closed. A hundred frames outlast the ten of the picture
    // change, so leftover delayed work would show up as a new phase or as money.
    step(100);
    EXPECT_EQ(pop->shownPhase(), 3u);
    EXPECT_DOUBLE_EQ(pro().money(), money);
    pop->close();
    step(30);
    EXPECT_EQ(disappeared, 1) << "the presenter still takes it away";
}

TEST_F(TutorialPopTest, APictureMissingFromTheArtIsLoggedAndTheLineStillShows) {
    open(TutorialPop::OP);
    // This popup's picture clips lose the label "op_2".
    auto withoutOp2 = [](const std::shared_ptr<platform::MovieClip>& clip) {
        // The edit goes into a copy, which leaves the timeline the clip was using, and whatever
        // else uses it, unchanged. The current frame is read before the swap and set again after
        // it.
        auto timeline = std::make_shared<platform::ClipTimeline>(*clip->timeline());
        std::erase_if(timeline->labels, [](const platform::FrameLabel& l) { return l.name == "op_2"; });
        const int frame = clip->currentFrame();
        clip->setTimeline(timeline);
        clip->gotoAndStop(frame);
    };
    // A picture change uses two clips, the framed picture and the overlay that covers it, so both
    // lose the label. This happens before phase 1 has run, early enough for phase 3 to look for
    // "op_2" and miss it.
    withoutOp2(part("imageFrame")->getChildAs<platform::MovieClip>("mc")->getChildAs<platform::MovieClip>("image"));
    withoutOp2(part("nextImage")->getChildAs<platform::MovieClip>("mc"));
    playTo(3);
    EXPECT_TRUE(platform::Log::contains("TutorialPop: no frame \"op_2\""));
    untilReady();
    EXPECT_EQ(picture(), "op_1") << "the picture stays as it was";
    EXPECT_FALSE(normalText().empty());
    tapBubble();
    step();
    EXPECT_EQ(pop->shownPhase(), 4u);
}

}  // namespace
}  // namespace tovinka::testing
