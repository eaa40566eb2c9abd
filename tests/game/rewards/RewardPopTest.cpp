/*
 * Puts the reward popup through its kinds of reward and the ways an offer can end, then checks
 * countdowns, late answers and layout. The fixture's owner opens the popup and counts starts,
 * grants and disappearances, while the log shows which plays and analytics events were sent. Video
 * outcomes are queued beforehand and used up by taps on the play button. The presenter, the queue
 * and the owner's counters live on across the cases of a test, so each case resets them and
 * settle() empties the presenter at the end.
 */
#include <gtest/gtest.h>

#include "game/rewards/RewardFixture.h"
#include "platform/display/TextField.h"

namespace tovinka::testing {
namespace {

// The mode is also the popup's frame label, and the tag must turn up both in the ad log and, after
// "RV-", in the analytics event.
struct Kind {
    const char* mode;
    const char* tag;
    std::function<void(RewardPop&)> initialise;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"ami", "AmiCharge", [](RewardPop& p) { p.initializeForAmiCharge(); }},
        {"toami", "ToamiGet", [](RewardPop& p) { p.initializeForToami(3); }},
        {"gacha_ticket", "GachaTicketGet", [](RewardPop& p) { p.initializeForGachaTicket(3); }},
        {"rainbow_stone", "RainbowStoneGet", [](RewardPop& p) { p.initializeForRainbowStone(20); }},
        {"money", "MoneyGet", [](RewardPop& p) { p.initializeForMoney(1500); }},
        {"rainbow_stone_auto", "RainbowStoneClean", [](RewardPop& p) { p.initializeForRainbowStoneAuto(14); }},
        {"fever", "FeverRecover", [](RewardPop& p) { p.initializeForFever(); }},
        {"mix", "MixBoost", [](RewardPop& p) { p.initializeForMix(); }},
    };
    return all;
}

// On the three runtimes after Phone, the reward is given without playing a video.
enum class Runtime { Phone, Windows, LinuxDesktop, SkipSwitch };

struct Sequence {
    const char* name;
    std::vector<const char*> outcomes;
    Runtime runtime;
    std::string taps;  // P: the play button, C: the close button
    uint32_t result;
    int grants;
    const char* errorTitle;  // the error popup the owner shows, or ""
    int taggedPlays;         // plays handed to the ad facade with the kind's tag
    int analyticsEvents;     // "RV-" + tag events
};

const std::vector<Sequence>& sequences() {
    // The rows off the phone queue a failure on purpose: if a video were asked for, the result
    // would be VIDEO_FAILED and nothing would be granted. A queued "none" counts as no video
    // ready, even with a finished one behind it. In "stopped then finished" both plays carry the
    // tag, but just the finished one sends an analytics event.
    static const std::vector<Sequence> all = {
        {"closed without playing", {}, Runtime::Phone, "C", RewardPop::UNDEFINED, 0, "", 0, 0},
        {"no video ready", {}, Runtime::Phone, "P", RewardPop::NO_AD, 0, "no_ad", 0, 0},
        {"a queued none", {"none", "finished"}, Runtime::Phone, "P", RewardPop::NO_AD, 0, "no_ad", 0, 0},
        {"stopped then finished", {"stopped", "finished"}, Runtime::Phone, "PP", RewardPop::VIDEO_FINISHED, 1, "",
         2, 1},
        {"stopped then closed", {"stopped"}, Runtime::Phone, "PC", RewardPop::VIDEO_STOPPED, 0, "", 1, 0},
        {"failed", {"failed"}, Runtime::Phone, "P", RewardPop::VIDEO_FAILED, 0, "failed", 1, 0},
        {"windows", {"failed"}, Runtime::Windows, "P", RewardPop::VIDEO_FINISHED, 1, "", 0, 0},
        {"the Linux desktop", {"failed"}, Runtime::LinuxDesktop, "P", RewardPop::VIDEO_FINISHED, 1, "", 0, 0},
        {"skip switch", {"failed"}, Runtime::SkipSwitch, "P", RewardPop::VIDEO_FINISHED, 1, "", 0, 0},
    };
    return all;
}

class RewardPopTest : public RewardFixture {
protected:
    // Closes whatever the presenter shows and plays on until it is idle.
    void settle() {
        // A popup is closed once its animation has reached "stop", not in mid-transition. An error
        // popup that follows is closed in the same way, and the limit of 200 steps turns a stuck
        // popup into a failure where the loop would otherwise hang.
        for (int i = 0; i < 200 && provider->isShowingPopup(); ++i) {
            if (provider->currentAnimation()->currentLabel() == "stop") provider->currentPopup()->close();
            step();
        }
        // A fatal assertion in a helper leaves the helper alone; the calling test goes on.
        ASSERT_FALSE(provider->isShowingPopup());
    }
    std::shared_ptr<platform::MovieClip> button(const char* name) {
        return child<platform::MovieClip>(*owner->pop, name);
    }
    platform::TextField* text(const platform::DisplayObjectContainer& in, const std::string& name) {
        // Gives nullptr if the child is missing or is no text field, so callers assert on it
        // before use.
        return dynamic_cast<platform::TextField*>(in.getChildByName(name).get());
    }
};

TEST_F(RewardPopTest, EveryKindThroughEveryOutcome) {
    // Eight kinds times nine sequences make 72 passes, told apart in a failure by the trace line.
    for (const Kind& kind : kinds()) {
        for (const Sequence& seq : sequences()) {
            SCOPED_TRACE(std::string(kind.mode) + ", " + seq.name);
            platform::Log::clearHistory();
            // The passes off the phone leave their outcome in the queue, and the next pass would
            // use it for its own video.
            platform::AdSimulation::instance().clear();
            queueAds(seq.outcomes);
            platform::Device::instance().configure(seq.runtime == Runtime::Windows        ? "windows"
                                                   : seq.runtime == Runtime::LinuxDesktop ? ""
                                                                                          : "android:13");
            system::OSInfo::refresh();
            pro().developer().setDebugRewardSkip(seq.runtime == Runtime::SkipSwitch);
            pro().adState().setFinishedFirstTimeInterstitial(false);
            owner->grants = 0;
            owner->starts = 0;
            owner->callbackSaw = {};
            // This count runs on through the passes, so it is compared with its value from before
            // the opening.
            const int disappearedBefore = owner->disappeared;

            owner->open(kind.initialise, true);
            EXPECT_EQ(owner->pop->mode, kind.mode);
            EXPECT_EQ(owner->pop->currentLabel(), kind.mode);
            EXPECT_EQ(owner->pop->result, RewardPop::UNDEFINED);
            untilShown();
            for (size_t i = 0; i < seq.taps.size(); ++i) {
                tapOn(button(seq.taps[i] == 'P' ? "rewardButton" : "closeButton"));
                // A play tap that is not the last one must have met a stopped video: in "PP" this
                // checks the first tap, and the lines after the loop check the second.
                if (seq.taps[i] == 'P' && i + 1 < seq.taps.size()) {
                    EXPECT_EQ(owner->pop->result, RewardPop::VIDEO_STOPPED);
                    EXPECT_FALSE(owner->pop->shouldClose()) << "a stopped video leaves the offer open";
                }
            }
            EXPECT_EQ(owner->pop->result, seq.result);
            // The tap plays frames as well, so the popup may be gone already by the time this is
            // checked.
            EXPECT_TRUE(owner->pop->shouldClose() || !owner->pop->isShowing());
            step(30);
            EXPECT_EQ(owner->disappeared, disappearedBefore + 1);
            EXPECT_EQ(owner->pop->result, seq.result) << "closing keeps the code";
            EXPECT_EQ(owner->grants, seq.grants);
            EXPECT_EQ(owner->starts, std::count(seq.taps.begin(), seq.taps.end(), 'P')) << "one start per play tap";
            EXPECT_EQ(pro().adState().isFinishedFirstTimeInterstitial(), seq.grants == 1);
            // callbackSaw holds what the owner saw while its callback was running. That proves the
            // order: result set, callback, interstitial state, close.
            if (seq.grants == 1) {
                EXPECT_EQ(owner->callbackSaw.result, RewardPop::VIDEO_FINISHED);
                EXPECT_FALSE(owner->callbackSaw.interstitialUpdated) << "the callback runs before the interstitial call";
                EXPECT_FALSE(owner->callbackSaw.closing) << "the callback runs before the close";
            }
            // Checks for a popup first, since with none showing and no error popup made, two null
            // pointers would compare equal.
            const bool errorShown = provider->currentPopup() && provider->currentPopup() == owner->errorPop;
            EXPECT_EQ(errorShown, std::string(seq.errorTitle) != "");
            if (errorShown) {
                EXPECT_EQ(owner->errorPop->titleLabel(), seq.errorTitle);
            }
            // The comma after the tag makes the whole tag match, so a longer tag with the same
            // beginning would not be counted.
            EXPECT_EQ(logCount(std::string("[AdManager] playRewardedAd() @ event: ") + kind.tag + ","), seq.taggedPlays);
            EXPECT_EQ(logCount("[AdManager] playRewardedAd() @ event: ,"), 0) << "no play goes untagged";
            EXPECT_EQ(logCount(std::string("Event: RV-") + kind.tag), seq.analyticsEvents);
            if (seq.runtime != Runtime::Phone) {
                EXPECT_EQ(platform::AdSimulation::instance().queued(), 1u) << "no video is asked for";
            }
            settle();
        }
    }
}

TEST_F(RewardPopTest, ANewInitialiserStartsOverButKeepsTheAmountOfKindsWithout) {
    queueAds({"stopped"});
    owner->open([](RewardPop& p) { p.initializeForToami(3); }, false);
    untilShown();
    tapOn(button("rewardButton"));
    ASSERT_EQ(owner->pop->result, RewardPop::VIDEO_STOPPED);
    tapOn(button("closeButton"));
    settle();
    owner->open([](RewardPop& p) { p.initializeForMix(); }, false);
    // The result of the stopped video is gone with the new initialiser, but initializeForMix()
    // takes no amount, so the 3 from the earlier kind stays in tmp.
    EXPECT_EQ(owner->pop->result, RewardPop::UNDEFINED);
    EXPECT_EQ(owner->pop->eventTag(), "MixBoost");
    EXPECT_DOUBLE_EQ(owner->pop->tmp, 3);
    settle();
}

TEST_F(RewardPopTest, UnknownResultsAndLateOrRepeatedAnswersChangeNothing) {
    queueAds({"finished"});
    owner->open([](RewardPop& p) { p.initializeForGachaTicket(3); }, true);
    untilShown();
    // Handed to the popup directly, without a play: a text it does not know leaves both the result
    // and the offer as they were.
    owner->pop->finishedCallback("timeout");
    EXPECT_EQ(owner->pop->result, RewardPop::UNDEFINED);
    EXPECT_FALSE(owner->pop->shouldClose());
    // Two taps before the answer arrives between frames start one video only.
    tapBeforeAnswer(button("rewardButton"));
    // No frame runs between the taps, so the first one has to block the second by itself; the
    // answer is delivered by the steps that follow.
    tapBeforeAnswer(button("rewardButton"));
    step(2);
    EXPECT_EQ(logCount("[AdManager] playRewardedAd() @ event: GachaTicketGet,"), 1);
    EXPECT_EQ(owner->grants, 1);
    // Gives a repeated answer time to arrive; the grant must not be given twice.
    step(30);
    EXPECT_EQ(owner->grants, 1);
    settle();
}

TEST_F(RewardPopTest, TapsDuringTheTransitionDoNothing) {
    queueAds({"finished"});
    owner->open([](RewardPop& p) { p.initializeForToami(3); }, true);
    // One step leaves the popup in its opening transition, which the next line makes sure of.
    step();
    ASSERT_NE(provider->currentAnimation()->currentLabel(), "stop");
    tapOn(button("rewardButton"));
    tapOn(button("closeButton"));
    EXPECT_EQ(owner->pop->result, RewardPop::UNDEFINED);
    EXPECT_FALSE(owner->pop->shouldClose());
    // The outcome is still queued, so the play tap did not start a video.
    EXPECT_EQ(platform::AdSimulation::instance().queued(), 1u);
    settle();
}

TEST_F(RewardPopTest, AVideoAnswerAfterDisposeIsSkipped) {
    queueAds({"finished"});
    owner->open([](RewardPop& p) { p.initializeForMix(); }, true);
    untilShown();
    tapBeforeAnswer(button("rewardButton"));
    // The popup ends after the tap but before the frame that delivers "finished", so the owner
    // must get no grant.
    owner->pop->dispose();
    frame();
    EXPECT_EQ(owner->grants, 0);
    EXPECT_EQ(owner->pop->result, RewardPop::UNDEFINED);
    EXPECT_TRUE(platform::Log::contains("for an ended play; skipped"));
}

TEST_F(RewardPopTest, TheMoneyCountdownRunsOnTheClockUntilTheChargeShowsThePlayButton) {
    pro().goldenSheepUsed();
    // Moves the time of use 240 seconds back, in milliseconds. Of the ten-minute charge, 600 - 240
    // = 360 seconds are left, shown as 06:00. refreshTimers() has to follow before the popup is
    // opened, so that it sees the shortened time.
    pro().charges().setLastGoldenSheepUsedAt(pro().charges().lastGoldenSheepUsedAt() - (240 * 1000));
    pro().refreshTimers();
    owner->open([this](RewardPop& p) { p.initializeForMoney(pro().rewardedMoney()); }, true);
    auto* timeText = text(*child<platform::MovieClip>(*owner->pop, "recastTime"), "timeText");
    ASSERT_NE(timeText, nullptr);
    EXPECT_TRUE(owner->pop->isCountingDown());
    EXPECT_FALSE(button("rewardButton")->visible());
    EXPECT_EQ(timeText->text(), "06:00");
    untilShown();
    // Frames in one second, rounded to the nearest whole number: a period of 33.3 ms gives 30.03,
    // and adding 0.5 before the cut gives 30.
    const int perSecond = static_cast<int>(1000 / driver->framePeriodMs() + 0.5);
    step(perSecond + 1);
    EXPECT_EQ(timeText->text(), "05:59");
    // Cuts the wait to two seconds: after one the text reads 00:01, after the next the play button
    // replaces the countdown in the popup still on show.
    pro().charges().setGoldenSheepChargeRemainingSec(2);
    step(perSecond);
    EXPECT_TRUE(owner->pop->isCountingDown());
    EXPECT_EQ(timeText->text(), "00:01");
    step(perSecond);
    EXPECT_FALSE(owner->pop->isCountingDown());
    EXPECT_TRUE(button("rewardButton")->visible());
    EXPECT_TRUE(owner->pop->isShowing()) << "revealed without reopening";
    settle();
}

TEST_F(RewardPopTest, TheStoneCountdownShowsMinutesAndSecondsOnly) {
    pro().amagoiUsed();
    pro().refreshTimers();
    owner->open([](RewardPop& p) { p.initializeForRainbowStone(20); }, true);
    auto* timeText = text(*child<platform::MovieClip>(*owner->pop, "recastTime"), "timeText");
    ASSERT_NE(timeText, nullptr);
    // The charge has just begun, so the full 600 seconds are shown, without an hours part.
    EXPECT_EQ(timeText->text(), "10:00");
    EXPECT_TRUE(owner->pop->isCountingDown());
    settle();
}

TEST_F(RewardPopTest, DisposeClearsBothChargeSlotsAndALateSlotCallIsSkipped) {
    pro().amagoiUsed();
    pro().refreshTimers();
    auto pop = std::make_shared<RewardPop>();
    pop->initializeForRainbowStone(10);
    ASSERT_TRUE(static_cast<bool>(pro().charges().amagoiChargedCallback()));
    // A copy of the callback outlives the emptied slot and stands for a charge that fires after
    // the popup has ended.
    const auto late = pro().charges().amagoiChargedCallback();
    pro().charges().setGoldenSheepChargedCallback([] {});  // filled by someone else
    pop->dispose();
    // This popup filled the amagoi slot, yet dispose() empties the other one too, even though
    // someone else had set it.
    EXPECT_FALSE(static_cast<bool>(pro().charges().amagoiChargedCallback()));
    EXPECT_FALSE(static_cast<bool>(pro().charges().goldenSheepChargedCallback()));
    late();
    EXPECT_TRUE(platform::Log::contains("amagoiChargedCallback after the offer ended; skipped"));
}

TEST_F(RewardPopTest, TheStonePanelsAreSizedToTheirTextAroundFixedCentres) {
    // The expected bonuses fit a fifth rounded down and never below 1: 14 gives 2, 1234 gives 246
    // and 3 gives 1.
    const std::vector<std::pair<uint32_t, std::string>> cases = {{3, "1"}, {14, "2"}, {1234, "246"}};
    for (const auto& [count, bonus] : cases) {
        auto pop = std::make_shared<RewardPop>();
        pop->initializeForRainbowStoneAuto(count);
        auto content = child<platform::MovieClip>(*pop, "content");
        ASSERT_NE(content, nullptr);
        double centres[2];
        int i = 0;
        for (const char* name : {"numMc", "bonusNumMc"}) {
            auto mc = child<platform::MovieClip>(*content, name);
            ASSERT_NE(mc, nullptr);
            auto* field = text(*mc, "numText");
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), i == 0 ? std::to_string(count) : bonus);
            EXPECT_LT(field->boxWidth(), field->textWidth() + 10) << "sized to its text";
            // The centre is the panel's x plus the field's x plus half the box width. It must stay
            // at -110 and 110 while the box grows from one digit to four.
            centres[i++] = mc->x() + field->x() + field->boxWidth() / 2;
        }
        EXPECT_NEAR(centres[0], -110, 0.5);
        EXPECT_NEAR(centres[1], 110, 0.5);
        pop->dispose();
    }
}

TEST_F(RewardPopTest, TheBackgroundInUseIsTheLayerHandedToThePresenter) {
    auto pop = std::make_shared<RewardPop>();
    auto white = child<platform::MovieClip>(*pop, "whiteBackground");
    auto blur = child<platform::MovieClip>(*pop, "blurBackground");
    // bgLayer() must follow the switch to the blurred background, and the one not in use is hidden
    // so the two do not lie on top of each other.
    EXPECT_EQ(pop->bgLayer(), white);
    EXPECT_FALSE(blur->visible());
    pop->useBlurBackground();
    EXPECT_EQ(pop->bgLayer(), blur);
    EXPECT_TRUE(blur->visible());
    EXPECT_FALSE(white->visible());
    pop->dispose();
}

}  // namespace
}  // namespace tovinka::testing
