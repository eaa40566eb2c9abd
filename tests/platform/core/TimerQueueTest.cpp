/*
 * Runs a timer queue of its own by hand: the virtual clock is moved first, then runDue is called
 * with the new time, so nothing fires in between. Callbacks append to fired, and the tests compare
 * its order.
 */
#include "platform/core/TimerQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"

namespace tovinka::platform {
namespace {

class TimerQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().reset(Clock::Mode::Virtual);
        timers.clear();
    }
    void advanceTo(int64_t ms) {
        // The target is an absolute time, so the step is the difference: from 9, advanceTo(100)
        // moves by 91.
        Clock::instance().advance(ms - Clock::instance().monotonicMs());
        timers.runDue(Clock::instance().monotonicMs());
    }
    TimerQueue timers;
    std::vector<std::string> fired;
};

TEST_F(TimerQueueTest, FiresInDueOrderThenCreationOrder) {
    timers.startOneShot(30, [&] { fired.push_back("c30"); });
    timers.startOneShot(10, [&] { fired.push_back("a10"); });
    timers.startOneShot(10, [&] { fired.push_back("b10"); });
    advanceTo(9);
    EXPECT_TRUE(fired.empty());
    advanceTo(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"a10", "b10", "c30"}));
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimerQueueTest, RepeatingFiresOncePerElapsedIntervalAndInterleaves) {
    timers.startRepeating(100, [&] { fired.push_back("r"); });
    timers.startOneShot(150, [&] { fired.push_back("o"); });
    // One late call catches up on the repeats due at 100, 200 and 300, with the one-shot at 150
    // between them.
    advanceTo(350);
    EXPECT_EQ(fired, (std::vector<std::string>{"r", "o", "r", "r"}));
}

TEST_F(TimerQueueTest, CallbacksMayCancelAndStartTimers) {
    TimerQueue::TimerId self = 0;
    TimerQueue::TimerId victim = timers.startOneShot(20, [&] { fired.push_back("victim"); });
    self = timers.startRepeating(10, [&] {
        fired.push_back("self");
        timers.cancel(victim);
        // Without this the timer would fire five times by 50. The one-shot of 0 ms below still
        // fires within the same runDue call.
        timers.cancel(self);
        timers.startOneShot(0, [&] { fired.push_back("new"); });
    });
    advanceTo(50);
    EXPECT_EQ(fired, (std::vector<std::string>{"self", "new"}));
    EXPECT_FALSE(timers.isPending(self));
}

}  // namespace
}  // namespace tovinka::platform
