/*
 * Drives the simulated ad plug-in through its context, as the game would, and checks the status
 * events it sends back. A test queues outcome words in AdSimulation, makes a call, then moves the
 * virtual clock with step(), which fires timers and drains events into the events list. The clock,
 * queues, journal and view layer are singletons shared by the whole process, so the fixture clears
 * them before and after a test. Nearly every test begins with initialise(), which leaves both
 * units set up and the list empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/AdSimulation.h"
#include "platform/sdk/ExtensionContext.h"
#include "platform/sdk/MaxSimulation.h"
#include "platform/sdk/NativeJournal.h"
#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {
namespace {

// The two units need different ids, so that an event or a journal line can be tied to the unit it
// came from.
const std::string kUnitIS = "00000000000000aa";
const std::string kUnitRV = "00000000000000bb";

// The simulated plug-in behind a context, on the virtual clock: time passes only in step().
class MaxSimulationTest : public ::testing::Test {
protected:
    // One test also calls this by hand between its cases, so it must work on a used fixture: the
    // old timers, events and views go first, then a new context takes the place of the old one.
    void SetUp() override {
        Clock::instance().reset(Clock::Mode::Virtual);
        TimerQueue::instance().clear();
        EventQueue::instance().clear();
        AdSimulation::instance().clear();
        AdSimulation::instance().resetTimings();
        NativeJournal::instance().clear();
        NativeViewLayer::instance().clear();
        Log::setEchoToStderr(false);
        context = ExtensionContext::create(MaxSimulation::EXTENSION_ID);
        ASSERT_TRUE(context);
        // The listener writes into this fixture through this, so the context must not deliver
        // anything after the fixture is gone.
        context->setStatusListener([this](const std::string& code, const std::string& level) {
            events.emplace_back(code, level);
        });
    }
    void TearDown() override {
        // The context goes first, while the queues and layers it works with are still there to be
        // cleared after it.
        context.reset();
        TimerQueue::instance().clear();
        EventQueue::instance().clear();
        AdSimulation::instance().clear();
        AdSimulation::instance().resetTimings();
        NativeJournal::instance().clear();
        NativeViewLayer::instance().clear();
    }
    // Moves the program clock and delivers what became due, as frames do.
    void step(int64_t ms) {
        // The order matters: timers are judged against the new time, and the events they post are
        // drained in the same step. Draining first would hold those events back until the next
        // step.
        Clock::instance().advance(ms);
        TimerQueue::instance().runDue(Clock::instance().monotonicMs());
        EventQueue::instance().drain();
    }
    void initialise() {
        context->call("KSVMaxInitializeSdk", {false});
        // The units are set up only once the start delay has run out and the plug-in counts as
        // initialised.
        step(AdSimulation::instance().initDelayMs);
        context->call("KSVMaxInitInterstitialAd", {kUnitIS});
        context->call("KSVMaxInitRewardedAd", {kUnitRV});
        // Drops didInitializeSdk, so that a test compares only the events of its own calls.
        events.clear();
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& [code, level] : events) out.push_back(code);
        return out;
    }

    std::shared_ptr<ExtensionContext> context;
    std::vector<std::pair<std::string, std::string>> events;
};

// The start delay is met from both sides: one millisecond short of it nothing has come, and the
// next millisecond brings the event. The ready query changes over at the same point, not at the
// call.
TEST_F(MaxSimulationTest, EventsArriveBetweenFramesNeverInsideTheCall) {
    context->call("KSVMaxInitializeSdk", {false});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(context->call("KSVMaxIsInitializedSdk"));
    step(AdSimulation::instance().initDelayMs - 1);
    EXPECT_TRUE(events.empty());
    step(1);
    ASSERT_EQ(codes(), std::vector<std::string>{"didInitializeSdk"});
    EXPECT_TRUE(context->call("KSVMaxIsInitializedSdk"));
}

// Follows the shared queue through its queries. With none and finished queued, the first query
// uses up none and says no, and the second sees finished and says yes without taking it.
TEST_F(MaxSimulationTest, TheQueueHeadDecidesStockAndANoneIsUsedUpByTheQuery) {
    initialise();
    auto& simulation = AdSimulation::instance();
    EXPECT_FALSE(context->call("KSVMaxIsReadyInterstitialAd")) << "an empty queue has no stock";
    simulation.pushOutcome("none");
    simulation.pushOutcome("finished");
    EXPECT_FALSE(context->call("KSVMaxIsReadyInterstitialAd"));
    EXPECT_TRUE(context->call("KSVMaxIsReadyInterstitialAd")) << "the none was used up";
    EXPECT_TRUE(context->call("KSVMaxIsReadyRewardedAd")) << "the shared queue serves both units";
    simulation.pushOutcome("stopped", AdSimulation::Unit::Rewarded);
    // The rewarded unit has its own word, stopped, and the show takes that one. The shared
    // finished is left for the interstitial query below.
    EXPECT_TRUE(context->call("KSVMaxShowRewardedAd"));
    EXPECT_TRUE(context->call("KSVMaxIsReadyInterstitialAd")) << "the unit's own queue went first";
    // An unknown word is refused and not queued, so the count stays at the one finished.
    EXPECT_FALSE(simulation.pushOutcome("sometimes"));
    EXPECT_EQ(simulation.queued(), 1u);
}

TEST_F(MaxSimulationTest, LoadsEndOkFailOrHangAfterTheLoadDelay) {
    initialise();
    auto& simulation = AdSimulation::instance();
    // An empty list of words means no stock, and an empty list of expected events means the load
    // never reports. In the load-fail case the finished behind it does not rescue the load.
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> expected;
    } cases[] = {
        {{"finished"}, {"didLoad"}},
        {{}, {"didFailToLoad"}},
        {{"none"}, {"didFailToLoad"}},
        {{"load-fail", "finished"}, {"didFailToLoad"}},
        {{"load-hang"}, {}},
    };
    for (const auto& c : cases) {
        simulation.clear();
        events.clear();
        for (const auto& word : c.words) simulation.pushOutcome(word);
        context->call("KSVMaxLoadInterstitialAd");
        step(simulation.loadDelayMs - 1);
        EXPECT_TRUE(events.empty());
        // A full minute goes by, so the empty result for load-hang is a load that stays silent and
        // not one that is merely late.
        step(60000);
        EXPECT_EQ(codes(), c.expected) << ::testing::PrintToString(c.words);
        if (!c.expected.empty()) {
            // The event's level text carries the id of the unit that was loaded.
            EXPECT_NE(events[0].second.find("AdUnitID:" + kUnitIS), std::string::npos);
        }
    }
}

// Stock is judged when the load ends, not when it starts. The queue is empty at the call, the word
// arrives halfway through the delay, and the load still succeeds.
TEST_F(MaxSimulationTest, AWordQueuedWhileALoadRunsFillsIt) {
    initialise();
    context->call("KSVMaxLoadRewardedAd");
    step(AdSimulation::instance().loadDelayMs / 2);
    AdSimulation::instance().pushOutcome("finished");
    step(AdSimulation::instance().loadDelayMs);
    EXPECT_EQ(codes(), std::vector<std::string>{"didLoad"});
    EXPECT_EQ(AdSimulation::instance().queued(), 1u) << "a load uses no show word";
}

TEST_F(MaxSimulationTest, EachShowWordEndsTheVideoItsWay) {
    // The reward events belong to the rewarded unit alone: finished gives five events there and
    // two for an interstitial. A stopped video hides without completing or rewarding.
    const struct {
        std::string word;
        bool rewarded;
        std::vector<std::string> expected;
    } cases[] = {
        {"finished", true, {"didDisplay", "didStartRewardedVideo", "didCompleteRewardedVideo", "didRewardUser", "didHide"}},
        {"finished", false, {"didDisplay", "didHide"}},
        {"stopped", true, {"didDisplay", "didStartRewardedVideo", "didHide"}},
        {"clicked", false, {"didDisplay", "didClick", "didHide"}},
        {"failed", true, {"didFailToDisplay"}},
        {"hang", false, {"didDisplay"}},
    };
    for (const auto& c : cases) {
        // A fresh context and empty layers for each case, since hang leaves its card up and its
        // show open.
        SetUp();
        initialise();
        AdSimulation::instance().pushOutcome(c.word);
        // The show is accepted even for the word failed; that failure comes later, as an event.
        EXPECT_TRUE(context->call(c.rewarded ? "KSVMaxShowRewardedAd" : "KSVMaxShowInterstitialAd"));
        step(AdSimulation::instance().videoMs * 2);
        EXPECT_EQ(codes(), c.expected) << c.word;
        // Twice the video's length has passed, so a card still up belongs to a show that does not
        // end by itself.
        const bool cardLeft = !NativeViewLayer::instance().views().empty();
        EXPECT_EQ(cardLeft, c.word == "hang") << c.word;
    }
}

TEST_F(MaxSimulationTest, AShowWithoutStockFailsToDisplay) {
    initialise();
    // The refusal is told twice: at once by the return value, and after the next step by an event.
    EXPECT_FALSE(context->call("KSVMaxShowInterstitialAd"));
    step(1);
    EXPECT_EQ(codes(), std::vector<std::string>{"didFailToDisplay"});
    EXPECT_TRUE(NativeViewLayer::instance().views().empty());
}

// Presses are given in the pixels of the screen whose size goes with them. The first lands on the
// body and counts as a click, the second on the close mark and ends the show before the video is
// over.
TEST_F(MaxSimulationTest, TheCardTakesPressesItsCloseMarkStopsItsBodyClicks) {
    initialise();
    AdSimulation::instance().pushOutcome("finished");
    context->call("KSVMaxShowRewardedAd");
    step(1);
    auto& layer = NativeViewLayer::instance();
    ASSERT_EQ(layer.views().size(), 1u);
    EXPECT_EQ(layer.views()[0].label, "Rewarded video");
    EXPECT_TRUE(layer.press(500, 1200, 1080, 2400));
    const Rect mark = NativeViewLayer::closeMark(1080, 2400);
    // One pixel in from the corner, so the press is inside the mark whatever its size.
    EXPECT_TRUE(layer.press(mark.x + 1, mark.y + 1, 1080, 2400));
    step(AdSimulation::instance().videoMs * 2);
    // didCompleteRewardedVideo and didRewardUser are absent although the clock has run past the
    // video's end, so closing also stops what was still to come.
    EXPECT_EQ(codes(), (std::vector<std::string>{"didDisplay", "didStartRewardedVideo", "didClick", "didHide"}))
        << "closed early: no reward";
    EXPECT_TRUE(layer.views().empty());
    EXPECT_FALSE(layer.press(500, 1200, 1080, 2400));
}

TEST_F(MaxSimulationTest, BannerAndMRecAreBoxesAtTheirPixelRectangles) {
    initialise();
    // The window height used below depends on the device, so it is fixed before the banner is
    // made.
    Device::instance().configure("android:13");
    context->call("KSVMaxCreateBanner", {std::string("b"), std::string("bottom_center")});
    context->call("KSVMaxCreateMRec", {std::string("m")});
    // The numbers are the width and then the centre: 600 wide around x 540 puts the left edge at
    // 240.
    context->call("KSVMaxShowMRec", {std::string("m"), 600.0, 540.0, 1000.0});
    context->call("KSVMaxShowBanner", {std::string("b")});
    auto& layer = NativeViewLayer::instance();
    // Views stand in the order they were shown, not created: the banner was created first but
    // shown last, so it is at index 1.
    ASSERT_EQ(layer.views().size(), 2u);
    const Rect mrec = layer.views()[0].rect;
    EXPECT_DOUBLE_EQ(mrec.width, 600);
    EXPECT_DOUBLE_EQ(mrec.x + mrec.width / 2, 540);
    EXPECT_DOUBLE_EQ(mrec.y + mrec.height / 2, 1000);
    EXPECT_DOUBLE_EQ(layer.views()[1].rect.bottom(), Device::instance().windowHeight());
    context->call("KSVMaxHideMRec", {std::string("m")});
    ASSERT_EQ(layer.views().size(), 1u);
    EXPECT_EQ(layer.views()[0].label, "Banner");
    Device::instance().configure("");
}

TEST_F(MaxSimulationTest, DisposeDropsQueuedEventsViewsAndLaterCalls) {
    initialise();
    AdSimulation::instance().pushOutcome("finished");
    context->call("KSVMaxShowInterstitialAd");
    context->call("KSVMaxLoadRewardedAd");
    // A show and a load are both under way here. Disposing must silence them, take the card down
    // and make later calls answer false.
    context->dispose();
    step(AdSimulation::instance().videoMs * 2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(NativeViewLayer::instance().views().empty());
    EXPECT_FALSE(context->call("KSVMaxIsInitializedSdk"));
}

TEST_F(MaxSimulationTest, TheJournalRecordsCallsAndEventsInOrderWithSecretsByRole) {
    auto& journal = NativeJournal::instance();
    // The role is registered before the first call that carries the id, so that no entry is
    // written with the id in the open.
    journal.maskAs(kUnitIS, "interstitial unit");
    initialise();
    AdSimulation::instance().pushOutcome("finished");
    context->call("KSVMaxLoadInterstitialAd");
    step(AdSimulation::instance().loadDelayMs);
    std::vector<std::string> lines;
    for (const auto& entry : journal.entries()) lines.push_back(entry.function + "(" + entry.arguments + ")");
    // Four calls and two events: three calls and one event from initialise(), then the load and
    // its didLoad. Clearing the events list does not touch the journal.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "KSVMaxInitializeSdk(false)");
    EXPECT_EQ(lines[1], "status:didInitializeSdk()");
    EXPECT_EQ(lines[2], "KSVMaxInitInterstitialAd(\"<interstitial unit>\")");
    EXPECT_EQ(lines[4], "KSVMaxLoadInterstitialAd()");
    // Finding the text from position 0 with the result 0 means the line starts with it; what
    // follows the unit is left open.
    EXPECT_EQ(lines[5].rfind("status:didLoad(AdUnitID:<interstitial unit>,", 0), 0u) << lines[5];
    // Entries are stamped from the virtual clock, so the gap between call and event is exactly the
    // load delay.
    EXPECT_EQ(journal.entries()[5].wallMs - journal.entries()[4].wallMs, AdSimulation::instance().loadDelayMs);
    for (const auto& line : lines) EXPECT_EQ(line.find(kUnitIS), std::string::npos) << line;
}

TEST_F(MaxSimulationTest, TheRendererDrawsNativeViewsAboveTheStageAlsoWhileFramesAreOff) {
    Stage stage;
    stage.setViewport(640, 1120);
    stage.setFrameRate(0);
    Renderer renderer;
    renderer.render(stage);
    EXPECT_EQ(renderer.pixel(320, 560), 0xFFFFFFFFu) << "an empty stage is white";
    initialise();
    AdSimulation::instance().pushOutcome("finished");
    context->call("KSVMaxShowInterstitialAd");
    // No step lies between the show and this drawing: the card is up as soon as the call returns,
    // though its didDisplay event still waits.
    renderer.render(stage);
    EXPECT_NE(renderer.pixel(20, 560), 0xFFFFFFFFu) << "the card covers the stage";
    // Exactly the video's length is enough for the card to go.
    step(AdSimulation::instance().videoMs);
    renderer.render(stage);
    EXPECT_EQ(renderer.pixel(20, 560), 0xFFFFFFFFu) << "the card left with the video";
}

TEST_F(MaxSimulationTest, AnUnknownPlugInHasNoContext) {
    EXPECT_EQ(ExtensionContext::create("jp.example.Nothing"), nullptr);
}

}  // namespace
}  // namespace tovinka::platform
