/*
 * Checks when time passes for a Pro and in which order its observers hear about changes. Observers
 * and charge callbacks write names into a journal, a vector of strings, which the tests clear
 * before an action and then compare, so both order and number of calls are fixed. The clock tests
 * drive seconds directly or through the game manager's timer; the observer tests cover
 * registration, removal and the limit on money notices. That limit counts frames, not seconds, so
 * it needs playLoop to run.
 */
#include <string>
#include <vector>

#include "scenes/IFEverySecCallback.h"
#include "scenes/IFGachaTicketChangedCallback.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "scenes/IFNormalGachaStateChangedCallback.h"
#include "scenes/IFRainbowStonePopCallback.h"
#include "scenes/IFSalesPerDayChangedCallback.h"
#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

// One observer of every kind that writes its name into a shared journal.
struct Recorder : scenes::IFEverySecCallback,
                  scenes::IFMoneyAndStoneChangedCallback,
                  scenes::IFSalesPerDayChangedCallback,
                  scenes::IFRainbowStonePopCallback,
                  scenes::IFGachaTicketChangedCallback,
                  scenes::IFNormalGachaStateChangedCallback {
    // The journal is held by reference and must outlive the recorder; several recorders share one
    // so that their calls interleave in a single list. The entries do not tell which kind of
    // notice came, apart from the suffix for free pulls.
    Recorder(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void everySecCallback() override { journal.push_back(name); }
    void moneyAndStoneChangedCallback() override { journal.push_back(name); }
    void salesPerDayChangedCallback() override { journal.push_back(name); }
    void rainbowStoneChangedCallback() override { journal.push_back(name); }
    void gachaTicketChangedCallback() override { journal.push_back(name); }
    void normalGachaStateChangedCallback(bool available) override {
        journal.push_back(name + (available ? ":true" : ":false"));
    }
    std::string name;
    std::vector<std::string>& journal;
};

using ClockTest = ProFixture;

TEST_F(ClockTest, GameDayShowsZeroToThreeHundredAndWrapsAfter301Ticks) {
    // A game day shows 301 values, 0 to 300, so tick 300 still reads 300 and tick 301 starts again
    // at 0, while the total keeps counting.
    for (int i = 0; i < 300; ++i) pro_->everySecCallback();
    EXPECT_EQ(pro_->clock().elapsedSec(), 300);
    pro_->everySecCallback();
    EXPECT_EQ(pro_->clock().elapsedSec(), 0);
    EXPECT_EQ(pro_->clock().totalElapsedSec(), 301);
}

TEST_F(ClockTest, CountdownsRunInOrderAndNotifyOnTheTickFromOneToZero) {
    std::vector<std::string> journal;
    Recorder gacha("gacha", journal);
    pro_->addNormalGachaStateChangedCallbacks(&gacha);
    // Both stocks are emptied first so that the tick under test has something to refill.
    for (int i = 0; i < 5; ++i) pro_->amiUsed();
    for (int i = 0; i < 3; ++i) pro_->normalGachaUsed();
    // Every charge started one second short of its interval ago.
    const int64_t now = platform::LocalDate::nowMs();
    pro_->charges().setLastAmiEmptiedAt(now - 899'000);
    pro_->charges().setLastNormalGachaEmptyAt(now - 299'000);
    pro_->charges().setLastFeverAt(now - 3599'000);
    pro_->charges().setLastAmagoiUsedAt(now - 599'000);
    pro_->charges().setLastGoldenSheepUsedAt(now - 599'000);
    pro_->refreshTimers();
    ASSERT_EQ(pro_->amiChargeRemainingSec(), 1);
    ASSERT_EQ(pro_->normalGachaRemainingSec(), 1u);
    ASSERT_EQ(pro_->charges().feverChargeRemainingSec(), 1u);
    // The callbacks are set after refreshTimers and the journal is cleared afterwards, which also
    // drops the notice sent when the free pulls ran out. What remains comes from the one tick.
    pro_->charges().setAmiChargeCallback([&] { journal.push_back("ami"); });
    pro_->charges().setFeverChargedCallback([&] { journal.push_back("fever"); });
    pro_->charges().setAmagoiChargedCallback([&] { journal.push_back("amagoi"); });
    pro_->charges().setGoldenSheepChargedCallback([&] { journal.push_back("golden"); });
    journal.clear();
    // All five countdowns go from 1 to 0 in this tick, so the journal shows the order in which
    // they are handled.
    pro_->everySecCallback();
    EXPECT_EQ(journal, (std::vector<std::string>{"ami", "gacha:true", "fever", "amagoi", "golden"}));
    EXPECT_EQ(pro_->amiStock(), Pro::AMI_STOCK_MAX);
    EXPECT_EQ(pro_->normalGachaStock(), Pro::NORMAL_GACHA_STOCK_MAX);
    journal.clear();
    pro_->everySecCallback();
    EXPECT_TRUE(journal.empty()) << "a countdown at 0 is not touched again";
    // The dates lie one second short of their intervals and ticking counts down without reading
    // them. The wall clock has to move that last second before a recomputation also finds the
    // charges ready.
    advanceWallSec(1);
    pro_->refreshTimers();
    // A recomputation fires the single functions of the ready charges again, but no refill.
    EXPECT_EQ(journal, (std::vector<std::string>{"fever", "amagoi", "golden"}));
}

TEST_F(ClockTest, GameManagerTicksProFirstAndStandsStillWhileSuspended) {
    startPlay();
    std::vector<std::string> journal;
    Recorder header("header", journal);
    Recorder footer("footer", journal);
    gameManager_->addEverySecCallbacks(&header);
    gameManager_->addEverySecCallbacks(&footer);
    gameManager_->addEverySecCallbacks(&header);  // ignored
    auto& clock = platform::Clock::instance();
    auto& timers = platform::TimerQueue::instance();
    // The clock must move before the queue is asked for due timers, because runDue compares
    // against the monotonic time passed to it.
    const auto step = [&](int64_t ms) {
        clock.advance(ms);
        timers.runDue(clock.monotonicMs());
    };
    // Starting play may already have counted seconds, so the checks are relative to this value.
    const double before = pro_->clock().totalElapsedSec();
    step(1000);
    EXPECT_EQ(pro_->clock().totalElapsedSec(), before + 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"header", "footer"}));
    gameManager_->suspend();
    // A minute passes while suspended and must neither tick nor be made up for later.
    step(60'000);
    EXPECT_EQ(pro_->clock().totalElapsedSec(), before + 1);
    gameManager_->resume();
    // A second resume must not start a second timer: the two seconds that follow add 2, not 4,
    // giving before + 3.
    gameManager_->resume();
    step(2000);
    EXPECT_EQ(pro_->clock().totalElapsedSec(), before + 3);
    // One removal is enough, since the repeated registration was ignored; the Pro's own money list
    // instead keeps duplicates.
    gameManager_->removeEverySecCallbacks(&header);
    journal.clear();
    step(1000);
    EXPECT_EQ(journal, (std::vector<std::string>{"footer"}));
}

using ObserverTest = ProFixture;

// Money and sales observers are called from the last registered to the first, the other kinds from
// first to last. Code that relies on one observer running before another depends on this
// difference.
TEST_F(ObserverTest, MoneyAndSalesGoLastRegisteredFirstOthersInRegistrationOrder) {
    std::vector<std::string> journal;
    Recorder a("a", journal), b("b", journal), c("c", journal);
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&a);
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&b);
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&c);
    pro_->addSalesPerDayChangedCallbacks(&a);
    pro_->addSalesPerDayChangedCallbacks(&b);
    pro_->addSalesPerDayChangedCallbacks(&c);
    pro_->addRainbowStonePopCallbacks(&a);
    pro_->addRainbowStonePopCallbacks(&b);
    pro_->addRainbowStonePopCallbacks(&c);
    pro_->addGachaTicketChangedCallbacks(&a);
    pro_->addGachaTicketChangedCallbacks(&b);
    pro_->addGachaTicketChangedCallbacks(&c);
    pro_->addNormalGachaStateChangedCallbacks(&a);
    pro_->addNormalGachaStateChangedCallbacks(&b);

    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"stones", [&] { pro_->addRainbowStone(1); }, {"c", "b", "a"}},
        {"sales", [&] { pro_->updateSalesPerDayAndSheepSales(); }, {"c", "b", "a"}},
        {"stone drop", [&] { pro_->popFallingRainbowStone(true); }, {"a", "b", "c"}},
        {"tickets", [&] { pro_->addGachaTicket(1); }, {"a", "b", "c"}},
        {"free pulls",
         [&] {
             // Three pulls empty the stock, but only the one that reaches zero notifies, hence a
             // single "false" for each observer. The third recorder is not registered for this
             // kind.
             for (int i = 0; i < 3; ++i) pro_->normalGachaUsed();
         },
         {"a:false", "b:false"}},
    };
    for (const auto& testCase : cases) {
        journal.clear();
        testCase.act();
        EXPECT_EQ(journal, testCase.expected) << testCase.what;
    }
}

TEST_F(ObserverTest, DuplicatesAreCalledTwiceAndRemovalTakesOffOneRegistration) {
    std::vector<std::string> journal;
    Recorder a("a", journal), b("b", journal);
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&a);
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&b);
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&a);
    pro_->addRainbowStone(1);
    // The order reads the same in both directions, so this checks the number of calls: an observer
    // registered twice is called twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
    // This takes off one of the two registrations, so "a" is still called once below. Removing "b"
    // a second time must leave the list as it is.
    pro_->removeMoneyAndRainbowStoneChangedCallbacks(&a);
    pro_->removeMoneyAndRainbowStoneChangedCallbacks(&b);
    pro_->removeMoneyAndRainbowStoneChangedCallbacks(&b);  // not registered any more: nothing
    journal.clear();
    pro_->addRainbowStone(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(ObserverTest, ObserversMayRegisterAndUnregisterFromInsideTheirCall) {
    std::vector<std::string> journal;
    // Changes the observer list while that list is being walked: it removes itself, then removes
    // and re-registers the other observer. A plain loop over the live list could skip an entry,
    // call it twice or use an invalid iterator.
    struct SelfRemover : scenes::IFMoneyAndStoneChangedCallback {
        Pro* pro;
        scenes::IFMoneyAndStoneChangedCallback* other;
        std::vector<std::string>* journal;
        void moneyAndStoneChangedCallback() override {
            journal->push_back("remover");
            pro->removeMoneyAndRainbowStoneChangedCallbacks(this);
            pro->removeMoneyAndRainbowStoneChangedCallbacks(other);
            pro->addMoneyAndRainbowStoneChangedCallbacks(other);
        }
    };
    Recorder other("other", journal);
    SelfRemover remover;
    // The raw pointers must be set before registration, as the callback uses all three without a
    // check.
    remover.pro = pro_.get();
    remover.other = &other;
    remover.journal = &journal;
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&other);
    // Registered last, the remover is called first, so its changes happen while "other" is still
    // waiting for its turn.
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&remover);
    pro_->addRainbowStone(1);
    // "other" was taken off and put back during the pass: it still hears this notice once.
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "other"}));
    journal.clear();
    pro_->addRainbowStone(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"other"}));
}

TEST_F(ObserverTest, MoneyGainsNotifyAtMostOnceEveryTenFrames) {
    std::vector<std::string> journal;
    Recorder header("header", journal);
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&header);
    startGameManager();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) gameManager_->playLoop();
    };
    frames(10);  // the field's start may have notified; let the interval run out
    journal.clear();

    // The first gain notifies and starts the hold of ten frames; the next two change the money at
    // once but only mark a notice as waiting. Nine frames stay silent, and the tenth sends one
    // notice for both.
    pro_->addMoney(1, true);
    pro_->addMoney(1, true);
    pro_->addMoney(1, true);
    EXPECT_EQ(journal.size(), 1u) << "the first gain notifies at once";
    EXPECT_TRUE(pro_->wallet().isNoticeWaiting());
    frames(9);
    EXPECT_EQ(journal.size(), 1u);
    frames(1);
    EXPECT_EQ(journal.size(), 2u) << "the held gains arrive together on the 10th frame";
    EXPECT_FALSE(pro_->wallet().isNoticeWaiting());
    EXPECT_EQ(pro_->money(), 3);
    EXPECT_EQ(pro_->records().total(Total::FactoryProcessed), 3u);

    // The notice just sent starts a new hold, which has to run out before the next first gain can
    // notify at once.
    frames(10);
    journal.clear();
    pro_->addMoney(5);
    pro_->addMoney(5);
    frames(3);
    // The first gain of 5 made one notice and the second is held. The spend makes the second
    // notice, which covers the held gain, and sets the hold back to its full length instead of
    // leaving the seven frames that remained.
    EXPECT_TRUE(pro_->subMoney(2)) << "a spend notifies at once and releases the held gain";
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FALSE(pro_->wallet().isNoticeWaiting());
    EXPECT_EQ(pro_->wallet().noticeHoldFrames(), Pro::MONEY_CALLBACK_INTERVAL_FRAMES);

    frames(10);
    journal.clear();
    // With the last argument false the gain neither notifies nor marks a notice as waiting, so
    // twenty frames, twice the interval, bring nothing.
    pro_->addMoney(7, false, false);
    frames(20);
    EXPECT_TRUE(journal.empty()) << "a gain without notification is never announced";
    EXPECT_FALSE(pro_->wallet().isNoticeWaiting());
}

TEST_F(ObserverTest, AHeldGainWaitsWhileTheFrameLoopStops) {
    std::vector<std::string> journal;
    Recorder header("header", journal);
    pro_->addMoneyAndRainbowStoneChangedCallbacks(&header);
    pro_->addMoney(1);
    pro_->addMoney(1);
    ASSERT_EQ(journal.size(), 1u);
    // Ticks do not shorten the hold; without playLoop the second gain would stay unannounced
    // however many seconds pass.
    for (int i = 0; i < 50; ++i) pro_->everySecCallback();  // seconds pass, no frames
    EXPECT_EQ(journal.size(), 1u);
    // A stone gain is not held back: it notifies the same observers at once and clears the waiting
    // money notice, so the two changes share one call.
    pro_->addRainbowStone(1);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FALSE(pro_->wallet().isNoticeWaiting());
}

}  // namespace
}  // namespace tovinka::testing
