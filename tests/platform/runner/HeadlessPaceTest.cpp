#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/runner/HeadlessBackend.h"
#include "platform/runner/WirePace.h"

namespace tovinka::platform {
namespace {

// A wire the test drives: a transfer is out while `out` holds, and the wall clock moves only when the
// test moves it or the backend waits. A wait lasts what it was asked for, or `activityAfterMs` when
// something comes in sooner; `onWait` runs after each wait (a reply that ends the transfer).
struct Wire {
    bool out = false;
    int64_t wallMs = 1'000'000;
    std::optional<int64_t> activityAfterMs;
    std::vector<int64_t> waits;
    std::function<void()> onWait;
};

class FakeWirePace : public WirePace {
public:
    explicit FakeWirePace(Wire& wire) : wire_(wire) {}
    bool transferring() override { return wire_.out; }
    int64_t wallMs() override { return wire_.wallMs; }
    void waitForActivity(int64_t ms) override {
        wire_.waits.push_back(ms);
        wire_.wallMs += wire_.activityAfterMs ? std::min(ms, *wire_.activityAfterMs) : ms;
        if (wire_.onWait) wire_.onWait();
    }

private:
    Wire& wire_;
};

// The headless backend's frames against a wire on a clock of the test's own.
class HeadlessPaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().reset(Clock::Mode::Virtual);
        TimerQueue::instance().clear();
        EventQueue::instance().clear();
        stage = std::make_shared<Stage>();
        stage->setFrameRate(30);
        backend = std::make_unique<HeadlessBackend>(*stage, std::make_unique<FakeWirePace>(wire));
    }
    void TearDown() override {
        TimerQueue::instance().clear();
        EventQueue::instance().clear();
    }
    static int64_t virtualMs() { return Clock::instance().monotonicMs(); }
    // Runs frames, calling `each` before every frame.
    void run(long long frames, const std::function<void()>& each = nullptr) {
        backend->run(RunLimits{frames, std::nullopt}, [&] {
            if (each) each();
            return true;
        });
    }

    Wire wire;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<HeadlessBackend> backend;
};

TEST_F(HeadlessPaceTest, WhileATransferIsOutTheGameClockNeverRunsAheadOfTheWallClock) {
    // Activity on the wire now and then wakes a wait early; the frame still waits out its time.
    for (const std::optional<int64_t> activity : {std::optional<int64_t>{}, std::optional<int64_t>{5}}) {
        SCOPED_TRACE(activity ? *activity : -1);
        wire = Wire{};
        wire.out = true;
        wire.activityAfterMs = activity;
        backend = std::make_unique<HeadlessBackend>(*stage, std::make_unique<FakeWirePace>(wire));
        const int64_t virtualStart = virtualMs();
        const int64_t wallStart = wire.wallMs;
        int64_t mostAhead = 0;
        run(60, [&] { mostAhead = std::max(mostAhead, (virtualMs() - virtualStart) - (wire.wallMs - wallStart)); });
        EXPECT_EQ(virtualMs() - virtualStart, 2000);
        EXPECT_EQ(wire.wallMs - wallStart, 2000) << "two seconds of game time took two seconds of wall time";
        EXPECT_LE(mostAhead, 0);
        EXPECT_GE(wire.waits.size(), activity ? 60u * 6 : 60u);
    }
}

TEST_F(HeadlessPaceTest, WithNothingOnTheWireFramesNeverWait) {
    const int64_t wallStart = wire.wallMs;
    run(1800);
    EXPECT_EQ(virtualMs(), 60'000) << "a minute of game time";
    EXPECT_TRUE(wire.waits.empty());
    EXPECT_EQ(wire.wallMs, wallStart);
}

TEST_F(HeadlessPaceTest, FramesSlowerThanTheWallClockAreNotHeldBack) {
    wire.out = true;
    run(30, [&] { wire.wallMs += 100; });
    EXPECT_LE(wire.waits.size(), 1u) << "at most the frame the transfer began in waits";
    EXPECT_EQ(virtualMs(), 1000) << "the game clock still moves one frame period a frame";
}

TEST_F(HeadlessPaceTest, AReplyDuringAWaitEndsTheWaitAndTheFramesRunFreeAgain) {
    wire.out = true;
    wire.onWait = [&] { wire.out = false; };
    run(31);
    EXPECT_EQ(wire.waits.size(), 1u);
    EXPECT_EQ(virtualMs(), 1033);
}

TEST_F(HeadlessPaceTest, ANewTransferOwesNothingForTheTimeBetween) {
    wire.out = true;
    run(30);
    wire.out = false;
    run(300);
    wire.waits.clear();
    wire.out = true;
    const int64_t wallStart = wire.wallMs;
    const int64_t virtualStart = virtualMs();
    run(3);
    // Ten game seconds ran free in between; the new transfer only holds its own frames to wall time.
    EXPECT_EQ(wire.wallMs - wallStart, virtualMs() - virtualStart);
    for (const int64_t wait : wire.waits) EXPECT_LE(wait, 34);
}

}  // namespace
}  // namespace tovinka::platform
