/*
 * Plays rewarded and interstitial video ads through the ad manager against a simulated ad SDK and
 * checks what the requester and the game see at the end. Where a test scripts how a video ends, it
 * pushes an outcome word for that kind of ad before the play, then runs frames until the requester
 * holds a result. The pause state is read from chudanFlg and the stage's frame rate, 1 and 0
 * during a video, 0 and 30 once it is over. Log counts show which events were sent, so they depend
 * on what the history still holds.
 */
#include <gtest/gtest.h>

#include "Pro.h"
#include "game/ads/AdsFixture.h"

namespace tovinka::testing {
namespace {

using platform::AdSimulation;

// A requester that counts its callbacks.
struct Requester {
    // Every result is kept in order, so comparing the whole list catches a second callback as well
    // as a wrong word.
    std::vector<std::string> results;
    system::AdManager::VideoFinishedCallback callback() {
        // The lambda holds a pointer to this object, so a Requester must stay in place and outlive
        // the play it was given to.
        return [this](const std::string& result) { results.push_back(result); };
    }
};

class VideoPlayTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        bootAs("android:13");
        // 20 seconds, or 600 frames at 30 a second: the waits for a hung video have to be longer
        // than this.
        adapter().videoWatchdogMs = 20000;
    }
    // The result may already be there on return: a request that is refused calls back before any
    // frame runs.
    void play(bool rewarded, const std::string& tag, Requester& requester) {
        if (rewarded) {
            ads().playRewardedAd(tag, requester.callback());
        } else {
            ads().playInterstitial(tag, requester.callback(), "SceneChange");
        }
    }
};

TEST_F(VideoPlayTest, EachOutcomeGivesOneResultAndTheGameComesBack) {
    // The kind of ad decides some results: "stopped" and "clicked" cancel a rewarded video but
    // count as finished for an interstitial.
    const struct {
        std::string word;
        bool rewarded;
        std::string result;
    } cases[] = {
        {"finished", true, "finished"},  {"stopped", true, "canceled"}, {"clicked", true, "canceled"},
        {"failed", true, "failed"},      {"none", true, "failed"},      {"hang", true, "failed"},
        {"finished", false, "finished"}, {"stopped", false, "finished"}, {"clicked", false, "finished"},
        {"failed", false, "failed"},     {"none", false, "failed"},     {"hang", false, "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word + (c.rewarded ? " rewarded" : " interstitial"));
        simulation().pushOutcome(c.word, c.rewarded ? AdSimulation::Unit::Rewarded : AdSimulation::Unit::Interstitial);
        // Cases share the tag and so the event names; without this, the event of an earlier case
        // would be counted again.
        platform::Log::clearHistory();
        Requester requester;
        play(c.rewarded, "MoneyGet", requester);
        // 1800 frames are 60 seconds, well past the watchdog that ends the "hang" cases.
        ASSERT_TRUE(runUntil([&] { return !requester.results.empty(); }, 30 * 60));
        // Leaves time for a wrongly repeated callback to arrive before the list is compared.
        frames(30);
        ASSERT_EQ(requester.results, std::vector<std::string>{c.result});
        EXPECT_EQ(main->chudanFlg, 0);
        EXPECT_EQ(stage->frameRate(), 30);
        EXPECT_FALSE(ads().isPlayingVideoAd());
        const std::string event = std::string(c.rewarded ? "RV-" : "IS-") + "MoneyGet";
        // The event follows the result, not the word: a stopped interstitial logs IS-MoneyGet, a
        // stopped rewarded video logs nothing.
        EXPECT_EQ(logCount("Event: " + event), c.result == "finished" ? 1u : 0u);
        EXPECT_EQ(logCount("[AdManager] -------------------- VIDEO AD TAP"), c.word == "clicked" ? 1u : 0u);
        platform::NativeViewLayer::instance().clear();
        simulation().clear();
        // A hung show keeps the simulated SDK busy; a new start of the SDK frees it.
        if (c.word == "hang") {
            ads().setIDFA(std::string("restart"));
            ASSERT_TRUE(runUntil([this] { return ads().isReadyRectan(); }, 300));
        }
    }
}

TEST_F(VideoPlayTest, FramesStopWhileTimersAndEventsRunAndNoIdleTimeIsStamped) {
    simulation().pushOutcome("finished", AdSimulation::Unit::Rewarded);
    const int64_t stampBefore = main->pro->idleBonus().lastChudanAt();
    Requester requester;
    play(true, "HouchiBonus", requester);
    EXPECT_TRUE(ads().isPlayingVideoAd());
    EXPECT_TRUE(ads().isPlayingInterstitial()) << "one playing flag for both kinds";
    EXPECT_EQ(main->chudanFlg, 1);
    EXPECT_EQ(stage->frameRate(), 0);
    EXPECT_EQ(main->pro->idleBonus().lastChudanAt(), stampBefore) << "a video is no time away";
    const auto framesBefore = stage->frameCount();
    const int64_t clockBefore = platform::Clock::instance().monotonicMs();
    // These frames move the clock and the ad forward, while the stage's own count must stand
    // still.
    frames(60);
    EXPECT_EQ(stage->frameCount(), framesBefore) << "no stage frame runs during the video";
    EXPECT_EQ(views("Rewarded video").size(), 1u);
    ASSERT_TRUE(runUntil([&] { return !requester.results.empty(); }, 30 * 20));
    EXPECT_GE(platform::Clock::instance().monotonicMs() - clockBefore, simulation().videoMs);
    EXPECT_EQ(requester.results, std::vector<std::string>{"finished"});
    EXPECT_EQ(logCount("sendEvent() @ Event: RV-HouchiBonus"), 1u);
    EXPECT_EQ(stage->frameRate(), 30);
}

TEST_F(VideoPlayTest, ASecondRequestFailsAtOnceAndThePlayingVideoKeepsItsRequester) {
    simulation().pushOutcome("finished", AdSimulation::Unit::Rewarded);
    simulation().pushOutcome("finished", AdSimulation::Unit::Interstitial);
    Requester first, second;
    play(true, "MixBoost", first);
    play(false, "SceneChange", second);
    EXPECT_EQ(second.results, std::vector<std::string>{"failed"});
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(main->chudanFlg, 1) << "the refusal resumed nothing";
    ASSERT_TRUE(runUntil([&] { return !first.results.empty(); }, 30 * 20));
    frames(10);
    EXPECT_EQ(first.results, std::vector<std::string>{"finished"});
    // The end of the first video must not reach the refused requester as a second result.
    EXPECT_EQ(second.results.size(), 1u);
    EXPECT_EQ(logCount("Event: RV-MixBoost"), 1u);
}

TEST_F(VideoPlayTest, AHungVideoEndsFailedByTheWatchdogAndItsLateEndChangesNothing) {
    simulation().pushOutcome("hang", AdSimulation::Unit::Interstitial);
    Requester requester;
    play(false, "FactoryGradeUp", requester);
    // With 20000 ms this is 630 frames, one second of slack; the check below wants more than 598,
    // so a watchdog that fires early fails too.
    const int limit = static_cast<int>(adapter().videoWatchdogMs / 1000 * 30 + 30);
    const int waited = framesUntil([&] { return !requester.results.empty(); }, limit);
    ASSERT_GT(waited, static_cast<int>(adapter().videoWatchdogMs / 1000 * 30) - 2);
    EXPECT_EQ(requester.results, std::vector<std::string>{"failed"});
    EXPECT_EQ(main->chudanFlg, 0);
    // The player closes the hung card late: its "didHide" finds no play.
    const auto cards = views("Interstitial video");
    ASSERT_EQ(cards.size(), 1u);
    const auto mark = platform::NativeViewLayer::closeMark(1080, 2400);
    platform::NativeViewLayer::instance().press(mark.x + 1, mark.y + 1, 1080, 2400);
    frames(5);
    EXPECT_EQ(requester.results.size(), 1u);
    EXPECT_EQ(logCount("[AppLovinMax] <WARNING> didHide @ 再生中でない動画の終了のため無視します。"), 1u);
    EXPECT_EQ(main->chudanFlg, 0);
}

TEST_F(VideoPlayTest, ARefusedPlayRunsTheEndStepsWithoutASuspendAndLoadsAgain) {
    const size_t loadsBefore = calls("KSVMaxLoadRewardedAd");
    Requester requester;
    play(true, "AmiCharge", requester);
    // Checked with no frame run since the play, so the refusal has to report at once.
    EXPECT_EQ(requester.results, std::vector<std::string>{"failed"});
    EXPECT_TRUE(platform::Log::contains("playRewardedAd() @ リワード在庫なし"));
    EXPECT_FALSE(platform::Log::contains("VIDEO AD START"));
    EXPECT_EQ(main->chudanFlg, 0);
    // The end handling asks for the next ad, unless a retry already waits for it.
    EXPECT_LE(calls("KSVMaxLoadRewardedAd"), loadsBefore + 1);
}

}  // namespace
}  // namespace tovinka::testing
