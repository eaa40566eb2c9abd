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
    std::vector<std::string> ran;
};

TEST_F(EventQueueTest, PollersThatChangeTheListRunAsTheListStoodWhenTheDrainBegan) {
    EventQueue::PollerId second = 0;
    EventQueue::PollerId self = 0;
    bool added = false;
    queue.addPoller([&] { ran.push_back("first"); });
    self = queue.addPoller([&] {
        ran.push_back("removes itself and the next");
        queue.removePoller(self);
        queue.removePoller(second);
    });
    second = queue.addPoller([&] { ran.push_back("removed before its turn"); });
    queue.addPoller([&] {
        ran.push_back("last");
        if (added) return;
        added = true;
        queue.addPoller([&] { ran.push_back("added"); });
    });
    queue.drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "removes itself and the next", "last"}));
    ran.clear();
    queue.drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last", "added"}));
}

TEST_F(EventQueueTest, EventsRunInPostingOrderAndThosePostedWhileDrainingWaitForTheNextDrain) {
    for (int round = 0; round < 3; ++round) {
        queue.post([&] {
            ran.push_back("a");
            queue.post([&] { ran.push_back("posted by a"); });
        });
        queue.post([&] { ran.push_back("b"); });
        queue.drain();
        EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"})) << round;
        EXPECT_EQ(queue.pending(), 1u) << round;
        ran.clear();
        queue.drain();
        EXPECT_EQ(ran, (std::vector<std::string>{"posted by a"})) << round;
        EXPECT_EQ(queue.pending(), 0u) << round;
        ran.clear();
    }
}

}  // namespace
}  // namespace tovinka::platform
