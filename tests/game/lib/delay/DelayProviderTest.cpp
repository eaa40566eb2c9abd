/*
 * Checks in which pass a delay provider runs its callbacks, for single delays, for chains and for
 * delays registered from inside a callback. The fixture counts passes and logs a callback as
 * name@pass, so one list shows both order and timing. Further tests dispose or destroy the
 * provider in mid-pass, follow which delay objects are handed out again after firing, and run a
 * provider that is driven by frame events instead of playLoop() calls.
 */
#include "lib/delay/DelayProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace tovinka::lib::delay {
namespace {

// Drives a provider and records in which pass each named callback ran.
class DelayProviderTest : public ::testing::Test {
protected:
    std::function<void()> record(const std::string& name) {
        // The pass is read when the callback runs, not when it is made.
        return [this, name] { fired.push_back(name + "@" + std::to_string(pass)); };
    }
    void run(int passes) {
        for (int k = 0; k < passes; ++k) {
            // Counted before playLoop(), so the first pass is 1 and callbacks see the number of
            // the pass they run in.
            ++pass;
            provider->playLoop();
        }
    }

    std::unique_ptr<DelayProvider> provider = std::make_unique<DelayProvider>();
    std::vector<std::string> fired;
    int pass = 0;
};

TEST_F(DelayProviderTest, SingleDelaysFireInTheirPass) {
    // A wait of 0 is treated as 1, so the first two delays both fire in pass 1.
    provider->newDelay(0, record("zero"));
    provider->newDelay(1, record("one"));
    provider->newDelay(3, record("three"));
    provider->newDelay(2, record("two"));
    run(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"zero@1", "one@1", "two@2", "three@3"}));
}

TEST_F(DelayProviderTest, ChainAddedWholeFiresEachLinkItsWaitAfterThePrevious) {
    // chain() returns the new link and add() is given the last one, from which the whole chain is
    // registered. The waits add up: 13, 13 + 41 = 54, 54 + 13 = 67, 67 + 10 = 77.
    auto last = std::make_shared<Delay>(13, record("a"))->chain(41, record("b"))->chain(13, record("c"));
    last = last->chain(10, record("d"));
    provider->add(last);
    run(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@13", "b@54", "c@67", "d@77"}));
}

TEST_F(DelayProviderTest, ChainOnARegisteredDelayRunsOnlyItsFirstStep) {
    // newDelay() has registered the first link alone; the link chained on afterwards is never
    // passed to add(), so it does not run.
    provider->newDelay(2, record("first"))->chain(1, record("never"));
    run(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"first@2"}));
}

TEST_F(DelayProviderTest, DelayRegisteredDuringAPassCountsInThatPass) {
    // The pass that is under way counts as the first of the wait: from pass 2, a wait of 1 fires
    // in pass 2 and a wait of 3 in pass 4.
    provider->newDelay(2, [this] {
        fired.push_back("outer@" + std::to_string(pass));
        provider->newDelay(1, record("inner1"));
        provider->newDelay(3, record("inner3"));
    });
    run(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer@2", "inner1@2", "inner3@4"}));
}

TEST_F(DelayProviderTest, CallbacksOfOnePassRunInListOrder) {
    provider->newDelay(2, record("x"));
    provider->newDelay(1, record("y"));
    provider->newDelay(2, record("z"));
    run(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"y@1", "x@2", "z@2"}));
}

TEST_F(DelayProviderTest, DisposedProviderWarnsAndRunsNothing) {
    provider->newDelay(1, record("pending"));
    platform::Log::clearHistory();
    provider->dispose();
    EXPECT_TRUE(platform::Log::contains("DelayProvider.dispose()"));
    EXPECT_EQ(provider->newDelay(1, record("late")), nullptr);
    EXPECT_TRUE(platform::Log::contains("WARNING!!! おそらく DelayProvider はすでに dispose されている"));
    provider->add(std::make_shared<Delay>(1, record("added")));
    run(3);
    EXPECT_TRUE(fired.empty());
}

TEST_F(DelayProviderTest, DisposeFromItsOwnCallbackStopsThePass) {
    provider->newDelay(1, [this] {
        fired.push_back("disposer");
        // The other delay due in this pass comes later in the list and must not run any more.
        provider->dispose();
    });
    provider->newDelay(1, record("samePass"));
    provider->newDelay(2, record("later"));
    run(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"disposer"}));
}

TEST_F(DelayProviderTest, DestroyingTheProviderFromItsCallbackIsSafe) {
    provider->newDelay(1, [this] {
        fired.push_back("destroyer");
        provider.reset();
    });
    provider->newDelay(1, record("samePass"));
    ++pass;
    // The callback destroys the provider while its playLoop() is still running, so the loop must
    // not touch its members afterwards.
    provider->playLoop();
    EXPECT_EQ(provider, nullptr);
    EXPECT_EQ(fired, (std::vector<std::string>{"destroyer"}));
}

TEST_F(DelayProviderTest, NullFunctionIsSkipped) {
    provider->newDelay(1, nullptr);
    provider->newDelay(1, record("after"));
    run(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"after@1"}));
}

TEST_F(DelayProviderTest, FiredDelaysNobodyHoldsAreReusedAndKeepTheirTiming) {
    // Only the raw address is kept, for comparing; no shared_ptr outside the provider holds this
    // delay, which is what makes it reusable once fired.
    const Delay* first = provider->newDelay(2, record("a")).get();
    const std::shared_ptr<Delay> held = provider->newDelay(1, record("held"));
    run(2);
    // "a" comes back for the next request; the held one is never handed out again.
    const std::shared_ptr<Delay> again = provider->newDelay(0, record("b"));
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->wait, 1u);
    EXPECT_FALSE(again->prev);
    const std::shared_ptr<Delay> fresh = provider->newDelay(3, record("c"));
    EXPECT_NE(fresh.get(), held.get());
    // Registered after pass 2, b fires in pass 3 and c in pass 5.
    run(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"held@1", "a@2", "b@3", "c@5"}));
}

TEST_F(DelayProviderTest, ChainsMadeOutsideTheProviderAreNotAllKeptAfterFiring) {
    // A vehicle's cycle: a two-link chain made and added anew every few passes, for a long run.
    std::vector<std::weak_ptr<Delay>> made;
    for (int cycle = 0; cycle < 500; ++cycle) {
        auto first = std::make_shared<Delay>(1, record("a"));
        auto second = first->chain(1, record("b"));
        made.push_back(first);
        made.push_back(second);
        provider->add(second);
        // The links fire in the first and second of these passes, so both are spent before the
        // next cycle.
        run(3);
    }
    EXPECT_EQ(fired.size(), 1000u);
    size_t kept = 0;
    // Weak pointers do not keep the delays alive, so an unexpired one is still held by the
    // provider.
    for (const auto& delay : made) kept += !delay.expired();
    EXPECT_LE(kept, 100u) << "fired delays pile up in the provider";
}

TEST_F(DelayProviderTest, ChainBuiltFromSpareDelaysFiresLikeANewChainAndReturnsToThePool) {
    // Four spares, one of them fired as the head of a chain of two.
    std::set<const Delay*> spares;
    auto head = provider->chainLink(nullptr, 1, record("old-head"));
    auto tail = provider->chainLink(head, 1, record("old-tail"));
    provider->add(tail);
    spares.insert(head.get());
    spares.insert(tail.get());
    spares.insert(provider->newDelay(1, record("old-1")).get());
    spares.insert(provider->newDelay(2, record("old-2")).get());
    // A delay held here would not be reused, so the handles go before the delays fire.
    head.reset();
    tail.reset();
    run(2);
    fired.clear();
    const int start = pass;

    std::set<const Delay*> links;
    auto link = provider->chainLink(nullptr, 13, record("a"));
    links.insert(link.get());
    for (const auto& [wait, name] : {std::pair{41u, "b"}, std::pair{13u, "c"}, std::pair{10u, "d"}}) {
        link = provider->chainLink(link, wait, record(name));
        links.insert(link.get());
    }
    EXPECT_EQ(links, spares) << "the chain is not built from the spare delays";
    provider->add(link);
    link.reset();
    run(100);
    const auto at = [start](const std::string& name, int passes) { return name + "@" + std::to_string(start + passes); };
    EXPECT_EQ(fired, (std::vector<std::string>{at("a", 13), at("b", 54), at("c", 67), at("d", 77)}));
    EXPECT_TRUE(links.count(provider->chainLink(nullptr, 1, nullptr).get())) << "fired links are not reused";
}

TEST(StandaloneDelayProviderTest, DrivesItselfFromFrameEvents) {
    int calls = 0;
    {
        DelayProvider standalone(true);
        standalone.newDelay(2, [&] { ++calls; });
        platform::EventDispatcher::broadcastEnterFrame();
        EXPECT_EQ(calls, 0);
        platform::EventDispatcher::broadcastEnterFrame();
        EXPECT_EQ(calls, 1);
        standalone.newDelay(1, [&] { ++calls; });
        standalone.dispose();
        platform::EventDispatcher::broadcastEnterFrame();
        EXPECT_EQ(calls, 1);
        DelayProvider destroyed(true);
        // Still pending when the block ends; the broadcast after it must not reach the destroyed
        // provider.
        destroyed.newDelay(1, [&] { ++calls; });
    }
    platform::EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tovinka::lib::delay
