/*
 * Checks how a fade provider changes a sprite's opacity and visibility pass by pass and when it
 * runs the completion callbacks. A fade of d passes reaches its end value in pass d and finishes
 * in pass d + 1, where the callback runs. Other tests replace a running fade, start one from a
 * callback, and dispose or destroy the provider in the middle of its work.
 */
#include "lib/FadeProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/Sprite.h"

namespace tovinka::lib {
namespace {

class FadeProviderTest : public ::testing::Test {
protected:
    std::function<void()> record(const std::string& name) {
        return [this, name] { calls.push_back(name + "@" + std::to_string(pass)); };
    }
    void step() {
        // Counted first, so a callback logs the pass it runs in; one run directly by fadeIn() or
        // fadeOut() logs the last pass done.
        ++pass;
        provider->playLoop();
    }

    std::unique_ptr<FadeProvider> provider = std::make_unique<FadeProvider>();
    std::shared_ptr<platform::Sprite> object = std::make_shared<platform::Sprite>();
    std::vector<std::string> calls;
    int pass = 0;
};

TEST_F(FadeProviderTest, FadeOutFollowsTheCurveAndEndsInPassDPlusOne) {
    object->setAlpha(0.8);
    provider->fadeOut(object, 10, record("out"));
    EXPECT_DOUBLE_EQ(object->alpha(), 0.8);
    for (int k = 1; k <= 10; ++k) {
        step();
        const double t = k / 10.0;
        // Quadratic ease: in pass 5, t is 0.5 and the opacity 0.8 * 0.25 = 0.2.
        EXPECT_NEAR(object->alpha(), 0.8 * (1 - t) * (1 - t), 1e-12) << "pass " << k;
        EXPECT_TRUE(object->visible());
    }
    EXPECT_EQ(object->alpha(), 0);
    EXPECT_TRUE(calls.empty());
    step();
    EXPECT_FALSE(object->visible());
    // The finished fade-out hides the object and gives it back its opacity, so it is not left
    // transparent when shown again.
    EXPECT_DOUBLE_EQ(object->alpha(), 0.8);
    EXPECT_EQ(calls, std::vector<std::string>{"out@11"});
    EXPECT_EQ(provider->count(), 0u);
}

TEST_F(FadeProviderTest, FadeInStartsAtZeroAndReachesFullOpacity) {
    object->setVisible(false);
    object->setAlpha(0.5);
    provider->fadeIn(object, 4, record("in"));
    EXPECT_TRUE(object->visible());
    EXPECT_EQ(object->alpha(), 0);
    // The share still missing is (1 - t) squared: in pass 1, t is 0.25, so the opacity is 0.5 * (1
    // - 0.5625) = 0.21875.
    const double expected[] = {0.5 * (1 - 0.75 * 0.75), 0.5 * (1 - 0.25), 0.5 * (1 - 0.0625), 0.5};
    for (double e : expected) {
        step();
        EXPECT_NEAR(object->alpha(), e, 1e-12);
    }
    step();
    EXPECT_TRUE(object->visible());
    EXPECT_EQ(object->alpha(), 0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"in@5"});
}

TEST_F(FadeProviderTest, ZeroDurationEndsInTheFirstPass) {
    provider->fadeOut(object, 0, record("out"));
    step();
    EXPECT_FALSE(object->visible());
    EXPECT_EQ(object->alpha(), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"out@1"});
}

TEST_F(FadeProviderTest, ReplacingFadeCallsTheOldCallbackAtOnceAndKeepsTheFullOpacity) {
    object->setAlpha(0.8);
    provider->fadeOut(object, 10, record("out"));
    step();
    step();
    // Two passes in, the opacity is 0.8 * 0.64 = 0.512. The new fade must aim at the 0.8 from
    // before the fade-out, not at that value.
    provider->fadeIn(object, 2, record("in"));
    EXPECT_EQ(calls, std::vector<std::string>{"out@2"});
    EXPECT_TRUE(object->visible());
    EXPECT_EQ(object->alpha(), 0);
    EXPECT_EQ(provider->count(), 1u);
    step();
    step();
    EXPECT_DOUBLE_EQ(object->alpha(), 0.8);
    step();
    EXPECT_TRUE(object->visible());
    EXPECT_EQ(calls, (std::vector<std::string>{"out@2", "in@5"}));
}

TEST_F(FadeProviderTest, FadeStartedByACompletionCallbackStepsInTheSamePass) {
    auto other = std::make_shared<platform::Sprite>();
    provider->fadeOut(object, 1, [&] { provider->fadeIn(object, 2); });
    provider->fadeOut(other, 3);
    step();  // fade-out at 0
    step();  // fade-out ends, fade-in starts and takes its first step
    EXPECT_TRUE(object->visible());
    // First of two passes: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(object->alpha(), 0.75, 1e-12);
    step();
    EXPECT_EQ(object->alpha(), 1);
}

TEST_F(FadeProviderTest, DisposeLeavesObjectsAndDropsCallbacks) {
    provider->fadeOut(object, 4, record("out"));
    step();
    const double frozen = object->alpha();
    provider->dispose();
    for (int k = 0; k < 6; ++k) step();
    EXPECT_EQ(object->alpha(), frozen);
    EXPECT_TRUE(calls.empty());
    platform::Log::clearHistory();
    provider->fadeIn(object);
    EXPECT_TRUE(platform::Log::contains("FadeProvider.fadeIn(): already disposed"));
}

TEST_F(FadeProviderTest, DisposingOrDestroyingFromACallbackIsSafe) {
    auto second = std::make_shared<platform::Sprite>();
    // A duration of 0 ends both fades in the same pass, so the first callback disposes before the
    // second fade has its turn.
    provider->fadeOut(object, 0, [&] {
        calls.push_back("first");
        provider->dispose();
    });
    provider->fadeOut(second, 0, record("second"));
    step();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_TRUE(second->visible());

    provider = std::make_unique<FadeProvider>();
    provider->fadeIn(object, 0, [&] {
        calls.push_back("destroyer");
        // Leaves the fixture's pointer null while playLoop() is still on the stack.
        provider.reset();
    });
    provider->fadeIn(second, 0, record("never"));
    step();
    EXPECT_EQ(provider, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "destroyer"}));
}

TEST_F(FadeProviderTest, ReplacedCallbackThatDisposesStopsTheNewFade) {
    // fadeIn() runs this callback at once, before the new fade takes effect, so the provider is
    // already disposed when the call goes on.
    provider->fadeOut(object, 5, [&] { provider->dispose(); });
    provider->fadeIn(object, 5, record("never"));
    step();
    EXPECT_TRUE(calls.empty());
}

TEST_F(FadeProviderTest, NullObjectIsLoggedAndSkipped) {
    platform::Log::clearHistory();
    provider->fadeOut(nullptr, 3, record("never"));
    step();
    EXPECT_TRUE(platform::Log::contains("FadeProvider.fadeOut(): no object"));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tovinka::lib
