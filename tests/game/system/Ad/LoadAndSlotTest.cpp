/*
 * Tests how the ads facade loads its ads and shares out its banner and rectangle, with a simulated
 * ad SDK whose native calls are counted and timed from a journal. Outcomes are queued in the
 * simulation, and in these tests an interstitial load with nothing queued fails, which is what
 * sets off the retries. Time passes by stepping frames at 30 per second, so a limit such as 30 *
 * 40 stands for 40 seconds. The slot tests mostly look at the native views on screen, and the last
 * one swaps the simulation for a plug-in whose events it sends by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/system/Ad/AdsFixture.h"
#include "platform/display/Shape.h"

namespace tovinka::testing {
namespace {

using platform::AdSimulation;

class LoadTest : public AdsFixture {};

TEST_F(LoadTest, FailedLoadsRetryAfterTwoToSixteenSecondsAndASuccessResetsTheWait) {
    bootAs("android:13");
    // The back-off starts when a load fails, not when it starts, so two load calls lie the
    // simulated answer time plus the wait apart.
    const int64_t delay = simulation().loadDelayMs;
    // Six loads are needed for five intervals. Their waits alone add up to 46 seconds, so the
    // limit of 120 leaves room for the load times.
    ASSERT_TRUE(runUntil([] { return callTimes("KSVMaxLoadInterstitialAd").size() >= 6; }, 30 * 120))
        << calls("KSVMaxLoadInterstitialAd") << " loads";
    const auto times = callTimes("KSVMaxLoadInterstitialAd");
    // The wait doubles from 2 seconds and stays at 16, which the repeated last value checks.
    const int64_t waits[] = {2000, 4000, 8000, 16000, 16000};
    for (size_t i = 0; i < 5; ++i) {
        // The tolerance is one frame: timers are noticed on frames, which come about 33.3 ms
        // apart.
        EXPECT_NEAR(times[i + 1] - times[i], delay + waits[i], 34) << "retry " << i + 1;
    }
    // A success resets the back-off: the next failure waits 2 s again. The word is queued while
    // the sixth load runs, so that load ends well.
    simulation().pushOutcome("finished", AdSimulation::Unit::Interstitial);
    ASSERT_TRUE(runUntil([] { return loadsOf("interstitial unit") == 1; }, 30 * 2));
    bool ended = false;
    // Playing the ad uses up the stock, which makes the facade load again. With nothing queued for
    // it, that load fails.
    ads().playInterstitial("SceneChange", [&ended](const std::string&) { ended = true; });
    ASSERT_TRUE(runUntil([&] { return ended; }, 30 * 20));
    const size_t before = callTimes("KSVMaxLoadInterstitialAd").size();
    ASSERT_TRUE(runUntil([&] { return callTimes("KSVMaxLoadInterstitialAd").size() >= before + 1; }, 30 * 10));
    const auto after = callTimes("KSVMaxLoadInterstitialAd");
    // Index `before - 1` is the load that followed the playback and `before` is its retry. Without
    // the reset the gap would be 16000 ms plus the load time instead of 2000.
    EXPECT_NEAR(after[before] - after[before - 1], delay + 2000, 34);
}

TEST_F(LoadTest, ARetryDueDuringASuspendWaitsForTheResume) {
    bootAs("android:13");
    ASSERT_TRUE(runUntil([] { return calls("KSVMaxLoadRewardedAd") >= 1; }, 60));
    simulation().pushOutcome("load-fail", AdSimulation::Unit::Rewarded);
    // Wait for the first failure's retry timer, then suspend over its due time.
    frames(30);
    main->mainShori->deactivate(false);
    const size_t held = calls("KSVMaxLoadRewardedAd");
    // 40 seconds is longer than the longest wait of 16, so the retry surely falls due within the
    // suspension.
    frames(30 * 40);
    EXPECT_EQ(calls("KSVMaxLoadRewardedAd"), held) << "no load while suspended";
    main->mainShori->activate(false);
    // No frame runs after activate(), so the held-back load must start within that call and not
    // wait for a new timer.
    EXPECT_EQ(calls("KSVMaxLoadRewardedAd"), held + 1) << "the held-back load starts at the resume";
}

TEST_F(LoadTest, AReadyQueryWithoutStockStartsOneLoadAndAnswersFalse) {
    bootAs("android:13");
    // The first load has failed and the second is running by now, so the outcome queued next
    // belongs to the second.
    ASSERT_TRUE(runUntil([] { return calls("KSVMaxLoadInterstitialAd") == 2; }, 30 * 5));
    simulation().pushOutcome("finished", AdSimulation::Unit::Interstitial);
    ASSERT_TRUE(runUntil([] { return loadsOf("interstitial unit") == 1; }, 30 * 20));
    frames(2);
    // In stock, nothing loading or waiting; then the stock goes away.
    simulation().clear();
    simulation().pushOutcome("none", AdSimulation::Unit::Interstitial);
    const size_t loads = calls("KSVMaxLoadInterstitialAd");
    // The query has a side effect: finding no stock, it starts a load before it answers.
    EXPECT_FALSE(ads().isReadyInterstitial());
    EXPECT_EQ(calls("KSVMaxLoadInterstitialAd"), loads + 1);
    EXPECT_FALSE(ads().isReadyInterstitial());
    EXPECT_FALSE(ads().isReadyInterstitial());
    EXPECT_EQ(calls("KSVMaxLoadInterstitialAd"), loads + 1) << "a load is running: nothing more starts";
}

TEST_F(LoadTest, AnUnansweredLoadCountsAsFailedAfterItsWatchdog) {
    // Queued before the boot, because the first load can start as soon as the SDK is up.
    simulation().pushOutcome("load-hang", AdSimulation::Unit::Interstitial);
    bootAs("android:13");
    adapter().loadWatchdogMs = 60000;
    ASSERT_TRUE(runUntil([] { return calls("KSVMaxLoadInterstitialAd") >= 1; }, 60));
    // 59 seconds stay just under the watchdog's 60. The 5 seconds that follow cover both its
    // expiry and the 2 second wait after a first failure, which end at about 62.
    frames(30 * 59);
    EXPECT_EQ(calls("KSVMaxLoadInterstitialAd"), 1u);
    ASSERT_TRUE(runUntil([] { return calls("KSVMaxLoadInterstitialAd") >= 2; }, 30 * 5));
    EXPECT_EQ(logCount("[AppLovinMax] <WARNING> load() @ ロードの応答がないため失敗として扱います: interstitial_video"), 1u);
}

TEST_F(LoadTest, AThrowingLoadedHookIsLoggedAndTheLoadStateStaysRight) {
    bootAs("android:13");
    int hookCalls = 0;
    // The exception must not leave the load handler: the stock has to be recorded and the program
    // has to go on even though the hook fails.
    ads().setRewardedAdLoadCallback([&hookCalls](bool) {
        ++hookCalls;
        throw std::runtime_error("hook broke");
    });
    simulation().pushOutcome("finished", AdSimulation::Unit::Rewarded);
    ASSERT_TRUE(runUntil([&] { return hookCalls >= 1; }, 30 * 40));
    frames(2);
    EXPECT_TRUE(platform::Log::contains("ロード完了フックでエラー: hook broke"));
    EXPECT_TRUE(ads().isReadyRewardedAd());
}

TEST_F(LoadTest, TheMRecIsReadyOnceTheSdkIsUpBeforeItsLoad) {
    // The two delays open a gap: the SDK is up after 5 seconds, but a load takes 10 more, so
    // within the 6 seconds below nothing can have loaded.
    simulation().initDelayMs = 5000;
    simulation().loadDelayMs = 10000;
    platform::Device::instance().configure("android:13");
    system::OSInfo::refresh();
    boot();
    EXPECT_FALSE(ads().isReadyRectan());
    ASSERT_TRUE(runUntil([] { return calls("KSVMaxCreateMRec") == 1; }, 30 * 6));
    // The rectangle counts as ready from its creation on, while the footer waits for a finished
    // load.
    EXPECT_TRUE(ads().isReadyRectan());
    EXPECT_TRUE(ads().isReadyInterAdRectan());
    EXPECT_FALSE(ads().isReadyFooter()) << "the banner has not loaded yet";
}

class SlotTest : public AdsFixture {
protected:
    // The drawing starts at the shape's own origin and the shape is then moved, so its place on
    // the stage comes from x and y alone. It must be on the stage for the facade to work out that
    // place.
    std::shared_ptr<platform::Shape> placeholder(double x, double y, double w, double h) {
        auto shape = std::make_shared<platform::Shape>();
        shape->graphics().beginFill(0x808080);
        shape->graphics().drawRect(0, 0, w, h);
        shape->graphics().endFill();
        shape->setX(x);
        shape->setY(y);
        stage->addChild(shape);
        return shape;
    }
    // Gives an empty rectangle when no MRec is on screen, so isEmpty() doubles as the test for
    // hidden. Callers compare y to tell which slot holds the view.
    platform::Rect mrec() {
        const auto boxes = views("MRec");
        return boxes.empty() ? platform::Rect{} : boxes[0].rect;
    }
};

TEST_F(SlotTest, BannerCallsBeforeTheSdkAreRefusedAndAnAskedForBannerShowsOnceCreated) {
    // A start-up of 60 seconds leaves time to call the facade while no banner exists yet.
    simulation().initDelayMs = 60000;
    platform::Device::instance().configure("android:13");
    system::OSInfo::refresh();
    boot();
    ads().showFooter();
    // The wish is remembered although the call is refused, and it decides later whether the banner
    // is created visible.
    EXPECT_TRUE(ads().isShownFooter());
    EXPECT_TRUE(views("Banner").empty());
    EXPECT_TRUE(platform::Log::contains("showBanner() @ バナーは利用できません。"));
    ASSERT_TRUE(runUntil([] { return calls("KSVMaxCreateBanner") == 1; }, 30 * 70));
    // Consent starts the SDK and asks for the banner in one step: the banner must not wait for a resume.
    EXPECT_EQ(views("Banner").size(), 1u) << "the footer was asked for";
    ads().hideAllAds();
    EXPECT_EQ(views("Banner").size(), 1u) << "hiding all ads never hides the banner";
}

TEST_F(SlotTest, ABannerNobodyAskedForIsCreatedHiddenAndTheNextUnhideLeavesItHidden) {
    simulation().initDelayMs = 60000;
    platform::Device::instance().configure("android:13");
    system::OSInfo::refresh();
    boot();
    // Withdraws the wish before the banner exists. unHideAllAds() below must respect that and
    // bring back only what was asked for.
    ads().closeFooter();
    ASSERT_TRUE(runUntil([] { return calls("KSVMaxCreateBanner") == 1; }, 30 * 70));
    EXPECT_TRUE(views("Banner").empty()) << "created hidden";
    ads().unHideAllAds();
    EXPECT_TRUE(views("Banner").empty());
    ads().showFooter();
    EXPECT_EQ(views("Banner").size(), 1u);
}

TEST_F(SlotTest, TheOverlaySlotWinsAndClosingOneSlotShowsTheOther) {
    bootAs("android:13");
    // There is one native MRec for both slots. The placeholders lie far apart vertically, at 100
    // and 600, so its y tells which slot owns it.
    auto page = placeholder(20, 100, 300, 250);
    auto overlay = placeholder(170, 600, 300, 250);
    ads().showRectan(page.get());
    const platform::Rect atPage = mrec();
    ASSERT_FALSE(atPage.isEmpty());
    ads().showInterAdRectan(overlay.get());
    const platform::Rect atOverlay = mrec();
    EXPECT_GT(atOverlay.y, atPage.y);
    ads().unHideAllAds();
    EXPECT_EQ(mrec().y, atOverlay.y) << "unhide shows the overlay place only";
    // Closing the page slot clears only that slot's flag, since the overlay holds the view at this
    // moment.
    ads().closeRectan();
    EXPECT_EQ(mrec().y, atOverlay.y) << "the overlay slot keeps the view";
    // Without a target the slot reuses the place it last had. The overlay still holds the view, so
    // the page place shows only after the next line.
    ads().showRectan();
    ads().closeInterAdRectan();
    EXPECT_EQ(mrec().y, atPage.y) << "the page slot kept its place";
    ads().hideAllAds();
    EXPECT_TRUE(mrec().isEmpty());
    EXPECT_TRUE(ads().isShownRectan()) << "hiding changes no flag";
    ads().unHideAllAds();
    EXPECT_EQ(mrec().y, atPage.y);
    ads().closeAllAdsAndJisha();
    EXPECT_TRUE(mrec().isEmpty());
}

TEST_F(SlotTest, APageSlotWithoutTargetBeforeAnyStartsAtTheOriginWithWidthZero) {
    bootAs("android:13");
    // Counted from a baseline, as booting may have shown the view already. No frame runs between
    // the call and the check, so the journal's last entry is this call.
    const size_t before = calls("KSVMaxShowMRec");
    ads().showRectan();
    ASSERT_EQ(calls("KSVMaxShowMRec"), before + 1);
    EXPECT_EQ(platform::NativeJournal::instance().entries().back().arguments, "\"<MRec unit>\", 0, 0, 255");
}

TEST_F(SlotTest, TheHoldRestartsOnlyByResetInterAdCondition) {
    bootAs("android:13");
    EXPECT_EQ(ads().getLastInterSec(), 0);
    // Only the wall clock moves and no frame runs, so the 90 seconds show that the hold is
    // measured in wall time.
    platform::Clock::instance().moveWall(90 * 1000);
    EXPECT_EQ(ads().getLastInterSec(), 90);
    ads().resetRectanAdCondition();
    ads().addSceneChangeCnt();
    EXPECT_EQ(ads().getLastInterSec(), 90);
    ads().resetInterAdCondition();
    EXPECT_EQ(ads().getLastInterSec(), 0);
    EXPECT_EQ(ads().getLastInterChangeCnt(), 0);
}

TEST_F(SlotTest, TheSameOrNoAdvertisingIdStartsNothingNew) {
    bootAs("android:13");
    const size_t starts = calls("KSVMaxInitializeSdk");
    ASSERT_EQ(starts, 1u);
    const auto stored = ads().IDFA();
    ASSERT_TRUE(stored.has_value());
    ads().setIDFA(stored);
    EXPECT_EQ(calls("KSVMaxInitializeSdk"), starts) << "the stored id";
    // A different id initialises the SDK again, where the stored one was ignored.
    ads().setIDFA(std::string("another"));
    EXPECT_EQ(calls("KSVMaxInitializeSdk"), starts + 1);
    // A facade that has no id yet ignores a null one.
    system::AdManager fresh;
    fresh.setIDFA(std::nullopt);
    EXPECT_EQ(calls("KSVMaxInitializeSdk"), starts + 1);
    EXPECT_FALSE(fresh.IDFA().has_value());
}

// A plug-in whose events the test sends itself.
class ScriptedMax : public platform::NativePlugin {
public:
    // The program creates the plug-in itself, so the sink goes into a static where the test can
    // reach it. A later instance would replace it.
    explicit ScriptedMax(StatusSink sink) { sinkOut() = std::move(sink); }
    bool call(const std::string& function, const std::vector<platform::NativeArg>& args) override {
        // Reports the start-up from within the call itself, so the program gets the event before
        // its own call has returned.
        if (function == "KSVMaxInitializeSdk") sinkOut()("didInitializeSdk", "");
        if (function == "KSVMaxInitInterstitialAd") units().first = std::get<std::string>(args[0]);
        if (function == "KSVMaxInitRewardedAd") units().second = std::get<std::string>(args[0]);
        // Only the rewarded query answers true, which gives that ad stock without a load event;
        // the other calls return false.
        return function == "KSVMaxIsReadyRewardedAd";
    }
    void dispose() override {}
    static StatusSink& sinkOut() {
        static StatusSink sink;
        return sink;
    }
    // The interstitial and rewarded units the adapter registered.
    static std::pair<std::string, std::string>& units() {
        static std::pair<std::string, std::string> ids;
        return ids;
    }
};

TEST_F(SlotTest, MalformedOrStrayEventsAreLoggedAndSkipped) {
    // Registered before the boot, because the program creates its plug-in while starting.
    platform::ExtensionContext::registerPlugin(platform::MaxSimulation::EXTENSION_ID,
                                               [](platform::NativePlugin::StatusSink sink) {
                                                   return std::make_unique<ScriptedMax>(std::move(sink));
                                               });
    bootAs("android:13");
    auto& send = ScriptedMax::sinkOut();
    const std::string interstitialUnit = ScriptedMax::units().first;
    const std::string rewardedUnit = ScriptedMax::units().second;
    ASSERT_FALSE(rewardedUnit.empty());
    // The empty items around the unit are skipped and the unit is recognised, but nothing is
    // playing, so this one is logged. The four events after it have an unknown unit, an empty
    // unit, no code, and no unit key.
    send("didHide", ",,AdUnitID:" + interstitialUnit + ",,");
    send("didHide", "AdUnitID:ffffffffffffffff");
    send("didLoad", "AdUnitID:");
    send("", "AdUnitID:" + interstitialUnit);
    send("didFailToDisplay", "garbage without keys, ErrorMessage:x,y");
    frames(2);
    EXPECT_EQ(logCount("[AppLovinMax] <WARNING> didHide @ 再生中でない動画の終了のため無視します。"), 1u)
        << "an unknown unit is ignored silently";
    std::vector<std::string> results;
    ads().playRewardedAd("ToamiGet", [&results](const std::string& r) { results.push_back(r); });
    EXPECT_TRUE(ads().isPlayingVideoAd());
    send("didClick", "AdUnitID:" + rewardedUnit);
    // The ad ends without a reward event before it, so the result is a cancellation.
    send("didHide", "AdUnitID:" + rewardedUnit);
    frames(2);
    EXPECT_EQ(results, std::vector<std::string>{"canceled"}) << "a click alone earns no reward";
    // The play has already reported its result, so a second end must not call the callback again.
    send("didHide", "AdUnitID:" + rewardedUnit);
    frames(2);
    EXPECT_EQ(results.size(), 1u);
}

}  // namespace
}  // namespace tovinka::testing
