/*
 * Drives the consent dialog from the first start to the answer: agreeing, refusing, repeated calls
 * and scrolling the text. bootAs() chooses a device and boots to the point where the dialog may
 * show; the tests then release its buttons or press on the stage. Results are read from the saved
 * "consentAccepted" value, the banner, the log and the journal of native calls. consentDialog()
 * gives null once the dialog is hidden, so a test that needs it afterwards must keep its own
 * pointer.
 */
#include <gtest/gtest.h>

#include "ConsentPop.h"
#include "lib/TextScrollBar.h"
#include "platform/sdk/NativeJournal.h"
#include "support/ShellFixture.h"
#include "system/AdManager.h"

namespace tovinka::testing {
namespace {

class ConsentDialogTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::NativeJournal::instance().clear();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        // Device and journal are shared by the process, so they are reset for the next test; the
        // OS info is refreshed after the device it reflects.
        platform::Device::instance().configure("");
        system::OSInfo::refresh();
        platform::NativeJournal::instance().clear();
    }
    void bootAs(const std::string& device) {
        platform::Device::instance().configure(device);
        system::OSInfo::refresh();
        bootToConsent();
    }
    system::MyOptIn& optIn() { return *main->mainShori->optIn; }
    static size_t calls(const std::string& function) {
        size_t n = 0;
        // Adds 1 for each entry whose function name is exactly the one asked for.
        for (const auto& entry : platform::NativeJournal::instance().entries()) n += entry.function == function;
        return n;
    }
};

TEST_F(ConsentDialogTest, ANewProfileGetsTheDialogOnTopOfTheTitleAndNoBanner) {
    for (const char* device : {"", "android:13", "ios:14.4"}) {
        SCOPED_TRACE(device);
        bootAs(device);
        ConsentPop* dialog = consentDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parent(), main.get());
        EXPECT_EQ(main->getChildAt(main->numChildren() - 1).get(), dialog) << "the dialog is the topmost child";
        EXPECT_NE(dialog->agreeButton(), nullptr);
        EXPECT_NE(dialog->disagreeButton(), nullptr);
        EXPECT_FALSE(main->adManager->isShownFooter());
        // No value at all, which is different from the "0" a refusal stores.
        EXPECT_EQ(savedValue("consentAccepted"), std::nullopt);
        shutDown();
        // Empties the save folder, so that the next device also starts as a new profile.
        folder_.clear();
    }
}

TEST_F(ConsentDialogTest, AgreeingStoresTheConsentShowsTheBannerAndTheNextStartAsksNoMore) {
    bootAs("android:13");
    // Gives the start-up time to call the ad SDK too early, if it were going to.
    frames(3);
    EXPECT_EQ(calls("KSVMaxInitializeSdk"), 0u) << "no ad SDK before consent";
    releaseOn(consentDialog()->agreeButton());
    EXPECT_EQ(consentDialog(), nullptr);
    EXPECT_EQ(savedValue("consentAccepted"), "1") << "flushed at once";
    EXPECT_TRUE(main->adManager->isShownFooter());
    EXPECT_EQ(calls("KSVMaxInitializeSdk"), 1u) << "the held id went to the ad SDK on agreeing";
    EXPECT_TRUE(platform::Log::contains("TAP AGREE!!!"));
    frames(10);
    EXPECT_FALSE(platform::Log::contains("[Zengamen] _start()")) << "the promotion waits for a later title start";

    shutDown();
    // The save is kept but the log is emptied, so the "NO NEEDED" line below can come only from
    // the second start.
    platform::Log::clearHistory();
    bootToConsent();
    EXPECT_EQ(consentDialog(), nullptr);
    EXPECT_TRUE(platform::Log::contains("MyOptIn > Show Consent Dialog > NO NEEDED"));
    EXPECT_TRUE(main->adManager->isShownFooter());
}

TEST_F(ConsentDialogTest, DisagreeingEndsTheAppOnlyAfterStoringTheRefusalAndAskingForTheTitle) {
    bootAs("");
    releaseOn(consentDialog()->disagreeButton());
    // The release asks for the exit and stores "0" at once; exitCode is still unset until the next
    // frame has run.
    EXPECT_FALSE(exitCode) << "the exit takes effect after the step";
    EXPECT_EQ(savedValue("consentAccepted"), "0");
    EXPECT_EQ(consentDialog(), nullptr);
    EXPECT_TRUE(platform::Log::contains("TAP DISAGREE!!!"));
    frame();
    EXPECT_EQ(exitCode, 0);
    // Where the platform keeps the app running, the title comes back with the dialog.
    ASSERT_TRUE(runUntil([this] { return consentDialog() != nullptr; }, 300));
    EXPECT_EQ(startedScene(), "TitleScene");
}

TEST_F(ConsentDialogTest, OneDialogAtATimeAndAReleaseOnAHiddenOneDoesNothing) {
    bootAs("");
    ConsentPop* first = consentDialog();
    ASSERT_NE(first, nullptr);
    // True while consent is still to be asked for; after agreeing, the same call gives false at
    // the end of this test.
    EXPECT_TRUE(optIn().showConsentDialog());
    EXPECT_EQ(consentDialog(), first) << "a second call keeps the dialog that shows";
    int dialogs = 0;
    // The cast gives null for children of other types, so the sum is the number of dialogs on the
    // stage.
    for (int i = 0; i < main->numChildren(); ++i) dialogs += dynamic_cast<ConsentPop*>(main->getChildAt(i).get()) != nullptr;
    EXPECT_EQ(dialogs, 1);

    // Taken before agreeing, as the hidden dialog can no longer be had from consentDialog().
    const auto kept = optIn().concentPop;
    releaseOn(kept->agreeButton());
    releaseOn(kept->disagreeButton());
    frame();
    EXPECT_FALSE(exitCode) << "a release on the hidden dialog is ignored";
    // Had the second release counted, this would be "0" and the app would be ending.
    EXPECT_EQ(savedValue("consentAccepted"), "1");
    EXPECT_TRUE(platform::Log::contains("ConsentPop: a release on the hidden dialog's disagree button is ignored"));
    EXPECT_FALSE(optIn().showConsentDialog());
}

TEST_F(ConsentDialogTest, TheConsentTextScrollsWithItsBar) {
    bootAs("");
    lib::TextScrollBar* bar = consentDialog()->scrollBar();
    ASSERT_NE(bar, nullptr);
    // With a range of 0 the text could not move, and the comparisons below would prove nothing.
    ASSERT_GT(bar->scrollRange(), 0) << "the text is longer than its window";
    auto pop = consentDialog()->getChildAs<platform::MovieClip>("pop");
    auto text = pop->getChildByName("consentText");
    auto thumb = pop->getChildAs<platform::MovieClip>("scrollBar")->getChildByName("thumb");
    const double top = text->y();
    const double thumbTop = thumb->y();
    // Positions run from 0 to 1. At 1 the text has moved up by the full range while the thumb has
    // moved down.
    bar->scrollTo(1);
    EXPECT_DOUBLE_EQ(text->y(), top - bar->scrollRange());
    EXPECT_GT(thumb->y(), thumbTop);
    bar->scrollTo(7);
    EXPECT_DOUBLE_EQ(bar->position(), 1) << "clamped";
    // Clamped to 0, which must bring both text and thumb back to exactly where they began.
    bar->scrollTo(-1);
    EXPECT_DOUBLE_EQ(text->y(), top);
    EXPECT_DOUBLE_EQ(thumb->y(), thumbTop);
}

TEST_F(ConsentDialogTest, AFingerOnTheBarDragsTheTextAlong) {
    bootAs("");
    // The press goes through the stage by position here, so the curtain must be out of the way
    // first.
    ASSERT_TRUE(curtainGone());
    lib::TextScrollBar* bar = consentDialog()->scrollBar();
    auto pop = consentDialog()->getChildAs<platform::MovieClip>("pop");
    auto track = pop->getChildAs<platform::MovieClip>("scrollBar");
    const platform::Point top = track->localToGlobal({12, 0});
    const double height = track->height();
    // Two units above the foot of the track already gives the full 1.
    stage->pointerDown(0, top.x, top.y + height - 2);
    EXPECT_DOUBLE_EQ(bar->position(), 1) << "a press at the bottom of the track goes to the end";
    // The finger is now 150 units left of the bar; the drag goes on and only the height counts,
    // half of the track giving about 0.5.
    stage->pointerMove(0, top.x - 150, top.y + height / 2);
    EXPECT_NEAR(bar->position(), 0.5, 0.01) << "the thumb follows the finger over the panel";
    stage->pointerUp(0, top.x - 150, top.y + height / 2);
    // Moves to the top of the track after the lift; a drag still alive would take the position
    // towards 0.
    stage->pointerMove(0, top.x, top.y);
    EXPECT_NEAR(bar->position(), 0.5, 0.01) << "a lifted finger drags nothing";
    EXPECT_NE(consentDialog(), nullptr) << "scrolling answers nothing";
}

}  // namespace
}  // namespace tovinka::testing
