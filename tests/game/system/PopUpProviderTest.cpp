/*
 * Drives PopUpProvider frame by frame and checks which popup is current, when the lifecycle calls
 * come and where the background layer sits. The popups write their calls into one journal that the
 * fixture's callback writes to as well, so a single list gives the order across popups. show
 * either plays a popup over the current one, which is then covered, or lets it wait when its last
 * argument is true; a closed popup makes room first for a waiting one and then for a covered one.
 * Transitions need frames: close only sets a request that a later playLoop acts on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "support/ServicesBundle.h"

namespace tovinka::testing {
namespace {

using lib::PopUp::IFPopUp;
using lib::PopUp::PopUpProvider;
using lib::PopUp::PopUpType;

// A popup that records its lifecycle calls.
class TestPop : public lib::PopUp::BasePopUp {
public:
    TestPop(const common::Services& services, std::string tag, std::vector<std::string>& journal)
        : BasePopUp(services), tag(std::move(tag)), journal(journal) {}
    // The note comes before the base call, so anything the base call triggers is journalled after
    // it.
    void willAppear() override { note("willAppear"), BasePopUp::willAppear(); }
    void didAppear() override { note("didAppear"), BasePopUp::didAppear(); }
    void willDisappear() override { note("willDisappear"), BasePopUp::willDisappear(); }
    void didDisappear() override { note("didDisappear"), BasePopUp::didDisappear(); }
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return layer; }
    std::shared_ptr<platform::MovieClip> layer;
    std::string tag;

private:
    void note(const char* what) { journal.push_back(tag + "." + what); }
    std::vector<std::string>& journal;
};

class PopUpProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setEchoToStderr(false);
        // Loads the art once per process; the stored result still fails each test's SetUp when the
        // load failed.
        static bool loaded = platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art");
        ASSERT_TRUE(loaded);
        stage = std::make_shared<platform::Stage>();
        bundle = std::make_unique<ServicesBundle>(*stage, "tovinka-popups");
        owner = std::make_shared<platform::MovieClip>();
        stage->addChild(owner);
        provider = std::make_unique<PopUpProvider>(owner.get());
        // A test that sets its own callback replaces this one and loses the cb entries.
        provider->didDisappearCallback = [this](IFPopUp& p) { journal.push_back("cb.didDisappear"); };
    }
    std::shared_ptr<TestPop> pop(const std::string& tag) {
        return std::make_shared<TestPop>(bundle->services(), tag, journal);
    }
    // One owner frame: the clips advance, then the provider steps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage->tickFrame();
            provider->playLoop();
        }
    }
    std::string label() const {
        return provider->currentAnimation() ? provider->currentAnimation()->currentLabel() : "";
    }
    // Twenty frames are enough for a show or a close with each of the seven transitions, as the
    // first test checks. The frames left over run what follows, such as the close of a covered
    // popup.
    void openFully() { frames(20); }
    void closeFully(const std::shared_ptr<TestPop>& p) {
        p->close();
        frames(20);
    }

    // Popups hold a reference to this list. Declared first, it is destroyed last, after the
    // provider and the popups it may still hold.
    std::vector<std::string> journal;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<ServicesBundle> bundle;
    std::shared_ptr<platform::MovieClip> owner;
    std::unique_ptr<PopUpProvider> provider;
};

TEST_F(PopUpProviderTest, EverySevenTransitionClipHasWhatTheProviderNeeds) {
    for (const char* type : {PopUpType::NONE, PopUpType::FADE_IN_OUT, PopUpType::FADE_IN_OUT_QUICK,
                             PopUpType::FADE_AND_UP_DOWN, PopUpType::FADE_AND_UP_DOWN_QUICK,
                             PopUpType::FADE_AND_LEFT_TO_RIGHT, PopUpType::MASK_LEFT_TO_RIGHT}) {
        journal.clear();
        auto a = pop("a");
        provider->show(a, type);
        openFully();
        EXPECT_EQ(label(), "stop") << type;
        EXPECT_TRUE(a->isShowing()) << type;
        closeFully(a);
        EXPECT_FALSE(provider->isShowingPopup()) << type;
        EXPECT_EQ(journal, (std::vector<std::string>{"a.willAppear", "a.didAppear", "a.willDisappear",
                                                     "a.didDisappear", "cb.didDisappear"}))
            << type;
        EXPECT_EQ(owner->numChildren(), 0) << type;
    }
}

TEST_F(PopUpProviderTest, ACoveredPopupGetsNoCallAndComesBackAtStop) {
    auto b = pop("b"), c = pop("c");
    provider->show(b, PopUpType::FADE_AND_UP_DOWN_QUICK);
    openFully();
    journal.clear();
    provider->show(c, PopUpType::FADE_AND_UP_DOWN_QUICK);
    b->close();  // asked while covered: takes effect once b is current again
    openFully();
    EXPECT_EQ(provider->coveredCount(), 1u);
    closeFully(c);
    // b is restored without a second willAppear or didAppear. Its pending close then runs within
    // the frames left over from c's.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.willAppear", "c.didAppear", "c.willDisappear",
                                                 "c.didDisappear", "cb.didDisappear", "b.willDisappear",
                                                 "b.didDisappear", "cb.didDisappear"}));
    EXPECT_FALSE(provider->isShowingPopup());
}

TEST_F(PopUpProviderTest, WaitingPopupsAreServedLastInFirstOut) {
    auto a = pop("a"), b = pop("b"), c = pop("c");
    provider->show(a, PopUpType::FADE_IN_OUT, nullptr, true);  // nothing current: shown at once
    EXPECT_EQ(provider->currentPopup(), a);
    // b and c both wait behind a. The one added last, c, comes up first and b follows once c has
    // closed.
    provider->show(b, PopUpType::FADE_IN_OUT, nullptr, true);
    provider->show(c, PopUpType::FADE_IN_OUT, nullptr, true);
    openFully();
    closeFully(a);
    EXPECT_EQ(provider->currentPopup(), c);
    openFully();
    closeFully(c);
    EXPECT_EQ(provider->currentPopup(), b);
}

TEST_F(PopUpProviderTest, ACloseDuringTheShowTakesEffectAsTheShowEnds) {
    auto a = pop("a");
    a->close();  // before show: cleared by willAppear
    provider->show(a, PopUpType::FADE_AND_UP_DOWN);
    EXPECT_FALSE(a->shouldClose());
    // Two frames leave the show unfinished, so the close below arrives in the middle of it.
    frames(2);
    a->close();
    // Drops the willAppear from show, so index 0 is the first call after the close.
    journal.clear();
    openFully();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "a.didAppear");
    EXPECT_EQ(journal[1], "a.willDisappear");
    EXPECT_FALSE(provider->isShowingPopup());
}

TEST_F(PopUpProviderTest, CancelCloseFromTheWillDisappearCallbackKeepsThePopupOpen) {
    auto a = pop("a");
    provider->willDisappearCallback = [](IFPopUp& p) { p.cancelClose(); };
    provider->show(a, PopUpType::FADE_AND_UP_DOWN_QUICK);
    openFully();
    a->close();
    a->close();  // a second close changes nothing
    // The callback withdraws the close during these frames, so the clip is still at stop and both
    // flags read as before the close.
    frames(10);
    EXPECT_EQ(label(), "stop");
    EXPECT_FALSE(a->shouldClose());
    EXPECT_TRUE(a->isShowing());
}

TEST_F(PopUpProviderTest, APopupShownFromTheDidDisappearCallbackCoversTheRestoredOne) {
    auto b = pop("b"), c = pop("c"), d = pop("d");
    provider->show(b, PopUpType::FADE_IN_OUT_QUICK);
    openFully();
    provider->show(c, PopUpType::FADE_IN_OUT_QUICK);
    openFully();
    provider->didDisappearCallback = [&](IFPopUp& p) {
        // The address check limits this to c; without it d's own disappearance would show d again.
        if (&p == c.get()) provider->show(d, PopUpType::FADE_IN_OUT_QUICK);
    };
    closeFully(c);
    EXPECT_EQ(provider->currentPopup(), d);
    EXPECT_EQ(provider->coveredCount(), 1u);
    closeFully(d);
    EXPECT_EQ(provider->currentPopup(), b);
    closeFully(b);
    EXPECT_FALSE(provider->isShowingPopup());
    EXPECT_EQ(owner->numChildren(), 0);
}

TEST_F(PopUpProviderTest, APopupShownFromTheDidAppearCallbackLeavesTheCoveredOneAtStop) {
    auto a = pop("a"), b = pop("b");
    provider->didAppearCallback = [&](IFPopUp& p) {
        // Runs when a has just reached stop, so a is covered at once and b is current by the end
        // of the same frames.
        if (&p == a.get()) provider->show(b, PopUpType::FADE_IN_OUT_QUICK);
    };
    provider->show(a, PopUpType::FADE_IN_OUT_QUICK);
    openFully();
    EXPECT_EQ(provider->currentPopup(), b);
    closeFully(b);
    EXPECT_EQ(provider->currentPopup(), a);
    EXPECT_EQ(label(), "stop");
    // Coming back from under b must not count as appearing again.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.didAppear"), 1);
}

TEST_F(PopUpProviderTest, APopupShownFromTheWillDisappearCallbackLetsTheClosingOneHideOnce) {
    auto a = pop("a"), b = pop("b");
    int willDisappearCalls = 0;
    provider->willDisappearCallback = [&](IFPopUp& p) {
        // The count makes only the first call show b. A repeated call for a would then be caught
        // by the count below, not hidden by another b.
        if (&p == a.get() && ++willDisappearCalls == 1) provider->show(b, PopUpType::FADE_IN_OUT_QUICK);
    };
    provider->show(a, PopUpType::FADE_IN_OUT_QUICK);
    openFully();
    closeFully(a);
    EXPECT_EQ(provider->currentPopup(), b);
    // Closing b lets a go on with its interrupted close: one willDisappear, one didDisappear and
    // no second close call from the test.
    closeFully(b);
    EXPECT_EQ(willDisappearCalls, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.willDisappear"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.didDisappear"), 1);
    EXPECT_FALSE(a->isShowing());
    EXPECT_FALSE(provider->isShowingPopup());
    EXPECT_EQ(owner->numChildren(), 0);
}

TEST_F(PopUpProviderTest, TheBackgroundLayerMovesIntoTheTransitionsBackground) {
    auto a = pop("a");
    a->setX(100);
    a->setY(50);
    a->layer = std::make_shared<platform::MovieClip>();
    a->addChild(a->layer);
    provider->show(a, PopUpType::FADE_IN_OUT);
    auto background =
        provider->currentAnimation()->getChildAs<platform::DisplayObjectContainer>("background");
    ASSERT_NE(background, nullptr);
    // Outside the popup the layer no longer follows the popup's position, so it has to take over
    // the 100 and 50 itself.
    EXPECT_EQ(a->layer->parent(), background.get());
    EXPECT_EQ(a->layer->x(), 100);
    EXPECT_EQ(a->layer->y(), 50);

    auto b = pop("b");
    b->layer = std::make_shared<platform::MovieClip>();
    b->addChild(b->layer);
    provider->show(b, PopUpType::MASK_LEFT_TO_RIGHT);  // no background child
    EXPECT_EQ(b->layer->parent(), b.get());
}

TEST_F(PopUpProviderTest, AKeptPopupShownAgainFindsItsBackgroundWhereTheArtPutIt) {
    auto a = pop("a");
    a->setX(100);
    a->setY(50);
    a->layer = std::make_shared<platform::MovieClip>();
    // An offset of its own shows whether each showing starts from the same place: 7 + 100 = 107
    // while open and 7 again after. Without that return the second showing would give 207.
    a->layer->setX(7);
    a->addChild(a->layer);
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        provider->show(a, PopUpType::FADE_IN_OUT);
        openFully();
        EXPECT_EQ(a->layer->x(), 107);
        EXPECT_EQ(a->layer->y(), 50);
        closeFully(a);
        EXPECT_EQ(a->layer->x(), 7);
        EXPECT_EQ(a->layer->y(), 0);
    }
}

// Each showing carries its own hooks: a covered popup's and a waiting popup's hooks run for them alone,
// when they come up and go, ahead of the provider-wide callbacks.
TEST_F(PopUpProviderTest, EachShowingsHooksRunForItsPopupAloneBeforeTheProviderWideCallbacks) {
    auto a = pop("a"), b = pop("b"), c = pop("c");
    // The tag is captured by copy because the hooks run long after this call has returned. The
    // part before the colon names the hook set, the part after it the popup passed in.
    auto hooksOf = [this](const std::string& tag) {
        return PopUpProvider::Hooks<TestPop>{
            .appearing = [this, tag](TestPop& p) { journal.push_back(tag + ".appearing:" + p.tag); },
            .closing = [this, tag](TestPop& p) { journal.push_back(tag + ".closing:" + p.tag); },
            .closed = [this, tag](TestPop& p) { journal.push_back(tag + ".closed:" + p.tag); }};
    };
    provider->show(a, PopUpType::FADE_IN_OUT_QUICK, hooksOf("a"));
    openFully();
    provider->show(b, PopUpType::FADE_IN_OUT_QUICK, hooksOf("b"));  // covers a
    provider->show(c, PopUpType::FADE_IN_OUT_QUICK, hooksOf("c"), nullptr, true);  // waits
    openFully();
    journal.clear();
    // a is covered here, so its close waits until both b and c are gone.
    a->close();
    closeFully(b);
    openFully();
    closeFully(c);
    // Waiting c comes up before covered a is restored. In each showing appearing follows
    // willAppear, closing comes before willDisappear, and closed falls between didDisappear and
    // the provider-wide callback.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "b.closing:b", "b.willDisappear", "b.didDisappear", "b.closed:b", "cb.didDisappear",
                           "c.willAppear", "c.appearing:c", "c.didAppear", "c.closing:c", "c.willDisappear",
                           "c.didDisappear", "c.closed:c", "cb.didDisappear", "a.closing:a", "a.willDisappear",
                           "a.didDisappear", "a.closed:a", "cb.didDisappear"}));
}

TEST_F(PopUpProviderTest, AClosingHookMayWithdrawTheCloseAndAShowingAgainForgetsTheOldHooks) {
    auto a = pop("a");
    int closings = 0, closed = 0;
    // The first close is withdrawn and the second goes through, so closings ends at 2 and closed
    // at 1. The hookless showing at the end leaves both counts alone.
    provider->show(a, PopUpType::FADE_AND_UP_DOWN_QUICK, {.closing = [&](TestPop& p) {
                                                              if (++closings == 1) p.cancelClose();
                                                          },
                                                          .closed = [&](TestPop&) { ++closed; }});
    openFully();
    a->close();
    frames(10);
    EXPECT_EQ(label(), "stop");
    EXPECT_TRUE(a->isShowing());
    closeFully(a);
    EXPECT_EQ(closed, 1);
    provider->show(a, PopUpType::FADE_AND_UP_DOWN_QUICK);
    openFully();
    closeFully(a);
    EXPECT_FALSE(provider->isShowingPopup());
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopUpProviderTest, DisposeDropsWaitingPopupsAndCallsNoOne) {
    auto a = pop("a"), b = pop("b");
    provider->show(a, PopUpType::FADE_IN_OUT);
    provider->show(b, PopUpType::FADE_IN_OUT, nullptr, true);
    // Clears a's willAppear, so the journal shows only what dispose and the frames after it add.
    journal.clear();
    provider->dispose();
    frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(provider->isShowingPopup());
    EXPECT_EQ(provider->waitingCount(), 0u);
}

}  // namespace
}  // namespace tovinka::testing
