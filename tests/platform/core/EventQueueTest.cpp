/*
 * Checks what a drain does when the callbacks it runs change the queue. Pollers and events added
 * during a drain wait for the next one, while a poller removed before its turn is skipped at once.
 * The queue is a singleton, so it is cleared before and after each test, and the callbacks note
 * their names in seen.
 */
#include "platform/core/EventQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovinka::platform {
namespace {

class EventQueueTest : public ::testing::Test {
protected:
    void SetUp() override { queue.clear(); }
    void TearDown() override { queue.clear(); }

    EventQueue& queue = EventQueue::instance();
    std::vector<std::string> seen;
};

TEST_F(EventQueueTest, PollersChangingThePollersRunAsTheDrainFoundThem) {
    // Declared ahead because the lambdas capture them by reference; the real ids are assigned only
    // as the pollers are added.
    EventQueue::PollerId second = 0, self = 0;
    queue.addPoller([&] {
        seen.push_back("first");
        queue.removePoller(second);  // removed before its turn: skipped
        queue.addPoller([&] { seen.push_back("added"); });  // from the next drain on
    });
    second = queue.addPoller([&] { seen.push_back("second"); });
    self = queue.addPoller([&] {
        seen.push_back("self");
        queue.removePoller(self);
    });
    queue.drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "self"}));
    seen.clear();
    queue.drain();
    // The poller added in the first drain runs now; the one that first adds in this drain does
    // not.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventQueueTest, EventsPostedWhileDrainingWaitForTheNextDrainInOrder) {
    queue.post([&] {
        seen.push_back("one");
        queue.post([&] { seen.push_back("three"); });
    });
    queue.post([&] { seen.push_back("two"); });
    queue.drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(queue.pending(), 1u);
    queue.post([&] { seen.push_back("four"); });
    queue.drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(queue.pending(), 0u);
    queue.drain();
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
}  // namespace tovinka::platform
