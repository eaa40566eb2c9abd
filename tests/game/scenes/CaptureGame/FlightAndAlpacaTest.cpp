/*
 * Drives a FlyingObject and a Veradi by hand, one update or frame at a time, and compares
 * counters, positions and animation labels with expected values. In FlightTest the callbacks copy
 * the running counter into startedAt and finishedAt, and fly() plays a flight to its end while it
 * collects the carrier's positions. AlpacaTest fixes the random draw before it builds the Veradi,
 * then mixes taps and nets with counted frames to see which of them are accepted while it cries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "data/FlyingObject.h"
#include "scenes/CaptureGame/Veradi.h"

namespace tovinka::testing {
namespace {

using data::FlyingObject;
using scenes::CaptureGame::Veradi;

class FlightTest : public CaptureFixture {
protected:
    void SetUp() override {
        CaptureFixture::SetUp();
        layer = std::make_shared<platform::Sprite>();
        thing = std::make_shared<platform::Sprite>();
        flight = std::make_unique<FlyingObject>(layer, thing);
        // Runs inside update(), after fly() has raised the counter, so the number noted is that of
        // the running update, counted from 1.
        flight->startCallback = [this](FlyingObject& f) {
            EXPECT_EQ(&f, flight.get());
            startedAt.push_back(updates);
        };
        // The order held here: the object leaves the carrier, the callback runs, and after that
        // canReuse turns true.
        flight->finishedCallback = [this](FlyingObject& f) {
            EXPECT_FALSE(f.canReuse) << "idle only after the callback";
            EXPECT_EQ(f.object->parent(), nullptr) << "it left with the carrier";
            finishedAt.push_back(updates);
        };
    }
    // Updates until the flight ends; the carrier's position before each update that did not end it.
    std::vector<platform::Point> fly(int limit = 100) {
        // The limit is compared with the running total in updates, not with the updates of this
        // call, so flights played without a reset share one allowance of 100. It also ends the
        // loop for a flight that does not finish.
        std::vector<platform::Point> drawn;
        while (!flight->canReuse && updates < limit) {
            ++updates;
            flight->update();
            if (!flight->canReuse) drawn.push_back({flight->carrierSprite()->x(), flight->carrierSprite()->y()});
        }
        return drawn;
    }

    std::shared_ptr<platform::Sprite> layer;
    std::shared_ptr<platform::Sprite> thing;
    std::unique_ptr<FlyingObject> flight;
    int updates = 0;
    std::vector<int> startedAt, finishedAt;
};

TEST_F(FlightTest, DelayAndDurationGiveTheUpdatesAndTheStartCallbackItsSample) {
    struct Case {
        uint32_t delay;
        int total, start;
    };
    // The total is max(delay, 1) + 10 and the start is delay + 1. Delay 5 gives 15 and 6; delays 0
    // and 1 both end at 11 and differ in the start callback alone.
    for (const auto& c : std::vector<Case>{{0, 11, 1}, {1, 11, 2}, {5, 15, 6}}) {
        // One flight serves the three cases, so the counter and both lists must start afresh.
        updates = 0;
        startedAt.clear();
        finishedAt.clear();
        flight->add(100, 200, 0.5, 300, 200, 1.5, 10, c.delay);
        EXPECT_FALSE(flight->canReuse);
        EXPECT_EQ(thing->parent(), flight->carrierSprite().get());
        EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), flight->carrierSprite());
        // Makes delay - 1 updates, four for delay 5 and none for 0 or 1; fly() then carries on
        // with the same counter.
        for (uint32_t i = 1; i < c.delay; ++i) {
            flight->update();
            ++updates;
            EXPECT_DOUBLE_EQ(flight->carrierSprite()->x(), 100) << "waiting at the start";
            EXPECT_DOUBLE_EQ(flight->carrierSprite()->scaleX(), 0.5);
            EXPECT_TRUE(flight->carrierSprite()->visible());
        }
        const auto drawn = fly();
        EXPECT_EQ(updates, c.total) << "delay " << c.delay;
        EXPECT_EQ(startedAt, std::vector<int>{c.start}) << "delay " << c.delay;
        EXPECT_EQ(finishedAt, std::vector<int>{c.total});
        EXPECT_TRUE(flight->canReuse);
        EXPECT_EQ(flight->carrierSprite()->parent(), nullptr);
        EXPECT_DOUBLE_EQ(thing->x(), 300) << "at the end point's coordinates";
        EXPECT_DOUBLE_EQ(thing->y(), 200);
        EXPECT_LT(drawn.back().x, 300) << "the end point itself is never drawn";
    }
}

TEST_F(FlightTest, AStraightFlightKeepsToTheLineEasedOut) {
    // The last argument is what makes the path straight: the test of the control point leaves it
    // at its default and gets a bulge for either turn.
    flight->add(0, 0, 1, 100, 50, 1, 4, 0, false, false);
    const auto drawn = fly();
    ASSERT_EQ(drawn.size(), 4u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        // For i = 1, u is 0.25 and s = 1 - 0.75 * 0.75 = 0.4375, which puts the carrier at (43.75,
        // 21.875). The fifth update ends the flight and leaves no entry in drawn.
        const double u = static_cast<double>(i) / 4, s = 1 - (1 - u) * (1 - u);
        EXPECT_NEAR(drawn[i].x, 100 * s, 1e-9) << i;
        EXPECT_NEAR(drawn[i].y, 50 * s, 1e-9) << i;
    }
}

TEST_F(FlightTest, TheControlPointBulgesByDirectionAndTurn) {
    struct Case {
        double ax, ay, bx, by;
        bool clockwise;
        double cx, cy;
    };
    // The control point lies half the chord's length from the chord's midpoint, at a right angle
    // to it. From (0, 100) to (200, 100) the midpoint is (100, 100) and the offset 100, hence y =
    // 0 or y = 200.
    const std::vector<Case> cases = {
        {0, 100, 200, 100, true, 100, 0},     // rightward, clockwise: up, half the chord away
        {0, 100, 200, 100, false, 100, 200},  // rightward: down
        {200, 100, 0, 100, true, 100, 200},   // leftward, clockwise: down
        {200, 100, 0, 100, false, 100, 0},    // leftward: up
        {100, 0, 100, 200, true, 0, 100},     // straight down, equal heights: P1 with the turn
        {100, 0, 100, 200, false, 200, 100},
        {100, 200, 100, 0, true, 200, 100},   // straight up
    };
    for (const auto& c : cases) {
        flight->add(c.ax, c.ay, 1, c.bx, c.by, 1, 5, 0, c.clockwise);
        EXPECT_NEAR(flight->controlPoint().x, c.cx, 1e-9) << c.ax << "," << c.ay << " to " << c.bx << "," << c.by;
        EXPECT_NEAR(flight->controlPoint().y, c.cy, 1e-9) << c.ax << "," << c.ay << " to " << c.bx << "," << c.by;
        // Plays the flight out so that the next add() meets an idle one. Six updates a case make
        // 42 for the seven, below the limit of fly().
        fly();
    }
}

TEST_F(FlightTest, AFlightThatStartsWhereItEndsStandsStillWithItsFramesAndCallbacks) {
    flight->add(120, 80, 1, 120, 80, 2, 6, 1);
    const auto drawn = fly();
    EXPECT_EQ(updates, 7);
    EXPECT_EQ(startedAt, std::vector<int>{2});
    EXPECT_EQ(finishedAt, std::vector<int>{7});
    for (const auto& p : drawn) {
        EXPECT_DOUBLE_EQ(p.x, 120);
        EXPECT_DOUBLE_EQ(p.y, 80);
    }
    // A chord of length zero has no direction, and dividing zero by that length would give NaN.
    EXPECT_FALSE(std::isnan(flight->controlPoint().x));
    EXPECT_DOUBLE_EQ(thing->x(), 120);
}

TEST_F(FlightTest, APoolLooksForAnIdleFlightInsideTheCallbackAndDoesNotFindThisOne) {
    std::vector<std::unique_ptr<FlyingObject>> pool;
    pool.push_back(std::make_unique<FlyingObject>(layer));
    pool.push_back(std::make_unique<FlyingObject>(layer));
    FlyingObject* found = nullptr;
    pool[0]->finishedCallback = [&](FlyingObject&) {
        for (const auto& f : pool) {
            if (f->canReuse) found = f.get();
        }
    };
    pool[0]->add(0, 0, 1, 10, 0, 1, 2);
    // Duration 2 without delay takes 1 + 2 = 3 updates, so the callback runs in the last of them.
    for (int i = 0; i < 3; ++i) pool[0]->update();
    EXPECT_EQ(found, pool[1].get());
}

class AlpacaTest : public CaptureFixture {
protected:
    std::shared_ptr<Veradi> made(uint32_t happyTiming) {
        // The happy tap is 3 plus the first draw, so made(3) needs a draw of 0 and made(6) a draw
        // of 3. The seed has to be set before the Veradi is built, or its draw would not be the
        // chosen one.
        seedWhoseFirstDraw(0, 3, [happyTiming](int32_t v) { return static_cast<uint32_t>(v) + 3 == happyTiming; });
        auto veradi = std::make_shared<Veradi>();
        veradi->happyCallback = [this] { ++happyCalls; };
        stage->addChild(veradi);
        return veradi;
    }
    void frames(Veradi& veradi, int n) {
        for (int i = 0; i < n; ++i) {
            tick();
            veradi.playLoop();
        }
    }
    int happyCalls = 0;
};

TEST_F(AlpacaTest, TheHappyTapCountsOnlyAcceptedTapsAndComesOnce) {
    auto veradi = made(3);
    EXPECT_EQ(veradi->happyTiming(), 3u);
    EXPECT_EQ(logLines("Veradi: the happy tap is tap 3"), 1u);
    for (int accepted = 1; accepted <= 5; ++accepted) {
        veradi->tap();
        EXPECT_TRUE(veradi->isPlayingAnimation);
        EXPECT_EQ(veradi->cryEffect1->currentLabel(), "start");
        // Five frames leave the cry running, so the two taps that follow are refused; the 13
        // further down complete the 18 frames after which it is over.
        frames(*veradi, 5);
        veradi->tap();
        veradi->tap();
        EXPECT_EQ(veradi->tapCount(), static_cast<uint32_t>(accepted)) << "taps while crying do not count";
        EXPECT_EQ(happyCalls, accepted >= 3 ? 1 : 0) << accepted;
        if (accepted == 3) {
            EXPECT_EQ(veradi->happyEffect->currentLabel(), "start");
        }
        frames(*veradi, 13);
        EXPECT_FALSE(veradi->isPlayingAnimation) << "the cry ends when its effect shows finished";
        EXPECT_EQ(veradi->cryEffect1->currentLabel(), "init");
    }
    EXPECT_EQ(happyCalls, 1);
}

TEST_F(AlpacaTest, ANetMakesItAngryUnlessItCries) {
    // With the happy tap at 6, the single tap accepted here cannot set off the happy reaction.
    auto veradi = made(6);
    veradi->tap();
    veradi->capturedAnimation();
    EXPECT_EQ(veradi->angryEffect->currentLabel(), "init") << "a net on a crying alpaca";
    frames(*veradi, 18);
    ASSERT_FALSE(veradi->isPlayingAnimation);
    veradi->capturedAnimation();
    EXPECT_TRUE(veradi->isPlayingAnimation);
    EXPECT_EQ(veradi->angryEffect->currentLabel(), "start");
    EXPECT_EQ(veradi->cryEffect2->currentLabel(), "start");
    veradi->tap();
    EXPECT_EQ(veradi->tapCount(), 1u) << "only the first tap counted";
    frames(*veradi, 18);
    EXPECT_FALSE(veradi->isPlayingAnimation);
    EXPECT_EQ(veradi->cryEffect2->currentLabel(), "init");
}

}  // namespace
}  // namespace tovinka::testing
