#include "lib/Queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tovinka::lib {
namespace {

struct Sheep {
    int kind;
};

TEST(QueueTest, FirstInFirstOut) {
    Queue<int> q;
    q.enqueue(1);
    q.enqueue(2);
    q.enqueue(3);
    EXPECT_EQ(q.count(), 3u);
    EXPECT_EQ(q.dequeue(), 1);
    EXPECT_EQ(q.dequeue(), 2);
    EXPECT_EQ(q.count(), 1u);
}

TEST(QueueTest, EmptyQueueGivesNull) {
    Queue<std::shared_ptr<Sheep>> q;
    EXPECT_EQ(q.dequeue(), nullptr);
    EXPECT_EQ(q.count(), 0u);
}

TEST(QueueTest, DuplicatesOnlyWhenAllowed) {
    auto a = std::make_shared<Sheep>(Sheep{1});
    auto twin = std::make_shared<Sheep>(Sheep{1});
    Queue<std::shared_ptr<Sheep>> q;
    q.enqueue(a);
    q.enqueue(a, false);
    EXPECT_EQ(q.count(), 1u);
    q.enqueue(twin, false);  // another object with the same contents is not the same entry
    EXPECT_EQ(q.count(), 2u);
    q.enqueue(a);
    EXPECT_EQ(q.count(), 3u);

    Queue<std::string> names;
    names.enqueue("x");
    names.enqueue(std::string("x"), false);
    EXPECT_EQ(names.count(), 1u);
}

TEST(QueueTest, AStreamThroughTheQueueKeepsItsOrderAcrossTheRingsEnd) {
    Queue<int> q;
    int next = 0, expected = 0;
    // Three in, two out, many times over: the entries wrap round the ring and the ring grows.
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 3; ++k) q.enqueue(next++);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(q.dequeue(), expected++);
    }
    EXPECT_EQ(q.count(), 40u);
    const int removed = expected + 5;
    q.remove(removed);
    q.enqueue(7, false);  // 7 was dequeued long ago
    EXPECT_EQ(q.count(), 40u);
    for (int k = 0; k < 39; ++k) {
        if (expected == removed) ++expected;
        EXPECT_EQ(q.dequeue(), expected++);
    }
    EXPECT_EQ(q.dequeue(), 7);
    EXPECT_EQ(q.dequeue(), 0) << "empty again";
}

TEST(QueueTest, RoomTakenWhileEntriesWrapRoundTheRingKeepsTheirOrder) {
    Queue<int> q;
    int next = 0, expected = 0;
    // Eight in, five out, three in: the ring of eight is full and its entries wrap round its end.
    for (int k = 0; k < 8; ++k) q.enqueue(next++);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(q.dequeue(), expected++);
    for (int k = 0; k < 5; ++k) q.enqueue(next++);
    q.reserve(100);
    q.reserve(3);  // less room than held: nothing changes
    for (int k = 0; k < 50; ++k) q.enqueue(next++);
    EXPECT_EQ(q.count(), 58u);
    while (q.count() > 0) EXPECT_EQ(q.dequeue(), expected++);
    EXPECT_EQ(expected, next);
}

TEST(QueueTest, RemoveTakesTheOldestEqualEntry) {
    Queue<std::string> q;
    for (const char* s : {"y", "x", "z", "x"}) q.enqueue(s);
    q.remove("x");
    q.remove("absent");
    EXPECT_EQ(q.count(), 3u);
    EXPECT_EQ(q.dequeue(), "y");
    EXPECT_EQ(q.dequeue(), "z");
    EXPECT_EQ(q.dequeue(), "x");
}

TEST(QueueTest, RemoveAllEntriesEqualToX) {
    Queue<std::string> q;
    for (const char* s : {"x", "x", "y", "x"}) q.enqueue(s);
    q.remove("x", true);
    EXPECT_EQ(q.count(), 1u);
    EXPECT_EQ(q.dequeue(), "y");
}

TEST(QueueTest, NullEntriesAndRemoveAll) {
    Queue<std::shared_ptr<Sheep>> q;
    q.enqueue(nullptr);
    q.enqueue(nullptr, false);
    EXPECT_EQ(q.count(), 1u);
    q.enqueue(std::make_shared<Sheep>(Sheep{2}));
    q.removeAll();
    EXPECT_EQ(q.count(), 0u);
}

}  // namespace
}  // namespace tovinka::lib
