/*
 * Runs the game shell on a simulated device and checks when the system's tracking question, the
 * game's own consent dialog and the advertising id appear, and in which order. The device and the
 * tracking knobs are set first, then the shell boots and the opt-in object reads the status. An
 * undecided status on iOS 14.5 or 17.2 holds the question back until the title is left, and its
 * answer brings the consent dialog; otherwise the title shows that dialog directly. The id reaches
 * the ad manager only after consent. The device and the authorization are process-wide singletons,
 * so tests that boot several times shut down and reset between rounds.
 */
#include <gtest/gtest.h>

#include "ConsentPop.h"
#include "platform/device/TrackingAuthorization.h"
#include "platform/sdk/NativeJournal.h"
#include "support/ShellFixture.h"
#include "system/AdManager.h"

namespace tovinka::testing {
namespace {

using platform::TrackingAuthorization;

class TrackingConsentTest : public ShellFixture {
protected:
    void TearDown() override {
        // The shell goes down while the test's device is still configured; only then is the
        // default device restored for later tests.
        ShellFixture::TearDown();
        platform::Device::instance().configure("");
        // The OS information is refreshed after each change of device, here and in bootAs, so that
        // it follows the new configuration.
        system::OSInfo::refresh();
    }
    // Boots as the device with the tracking knobs, leaving the consent dialog unanswered.
    void bootAs(const std::string& device, std::initializer_list<const char*> knobs = {}) {
        platform::Device::instance().configure(device);
        system::OSInfo::refresh();
        for (const char* knob : knobs) {
            std::string error;
            // A failed assertion returns from this helper only, not from the test, so a caller
            // that must stop has to check HasFatalFailure.
            ASSERT_TRUE(TrackingAuthorization::instance().configure(knob, error)) << error;
        }
        // The knobs have to be in place by now, because the status is looked at during the start.
        bootToConsent();
    }
    // The reference belongs to the running shell, so it is fetched anew after each boot rather
    // than kept across shutDown.
    system::MyOptIn& optIn() { return *main->mainShori->optIn; }
    // Counts lines that contain the text, not occurrences, so that a test can require a message
    // exactly once.
    static size_t logCount(const std::string& text) {
        size_t n = 0;
        for (const auto& line : platform::Log::history()) n += line.find(text) != std::string::npos;
        return n;
    }
};

// What each OS, version and status gives at the start and at the title.
TEST_F(TrackingConsentTest, TheStartAndTheTitleFollowTheDeviceAndTheStatus) {
    // The rows for 14.4 and 14.5 mark the boundary: with the same undecided status, 14.5 waits
    // with the question while 14.4 goes straight to the consent dialog.
    struct Row {
        const char* device;
        const char* status;  // the status knob, "" for the device's own
        bool pending;        // the question waits for the title to be left
        bool dialog;         // the title shows the consent dialog
        const char* statusLine;
    } rows[] = {
        {"ios:17.2", "status=not-determined", true, false, "まだ認証要求をしていないので要求ダイアログを表示。"},
        {"ios:14.5", "status=not-determined", true, false, "まだ認証要求をしていないので要求ダイアログを表示。"},
        {"ios:17.2", "status=authorized", false, true, "IDFA の使用が許可された"},
        {"ios:17.2", "status=denied", false, true, "IDFA の使用が拒否された。"},
        {"ios:17.2", "status=restricted", false, true, "IDFA へのアクセスが制限されている。"},
        {"ios:14.4", "status=not-determined", false, true, "まだ認証要求をしていないので要求ダイアログを表示。"},
        {"android:13", "", false, true, "IDFA の使用が許可された"},
        {"", "", false, true, "IDFA の使用が許可された"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.device) + " " + row.status);
        // An empty status sets no knob at all, which leaves the device's own status in force.
        if (*row.status) {
            bootAs(row.device, {row.status});
        } else {
            bootAs(row.device);
        }
        ASSERT_FALSE(HasFatalFailure());
        frames(3);
        EXPECT_TRUE(platform::Log::contains(row.statusLine));
        EXPECT_EQ(optIn().shouldShowOptInDialogs(), row.pending);
        // The id is there exactly when no question is pending, also for a denied or restricted
        // status.
        EXPECT_EQ(optIn().hasIDFA(), !row.pending) << "the id waits for the question's answer";
        EXPECT_EQ(consentDialog() != nullptr, row.dialog);
        EXPECT_FALSE(main->adManager->isShownFooter());
        // Among the rows that are already decided, only those for 17.2 write the mark; 14.4,
        // Android and the default device leave it unset.
        const bool determinedOnNewIos = !row.pending && std::string(row.device) == "ios:17.2";
        EXPECT_EQ(savedValue("idfaauthorized"), determinedOnNewIos ? std::optional<std::string>("1") : std::nullopt)
            << "a status decided before the first start is marked, or the title would never ask for consent";
        shutDown();
        // The next row must start as a first launch, so the saved data go after the shutdown, and
        // the log is emptied so that an earlier status line cannot satisfy the next check.
        folder_.clear();
        platform::Log::clearHistory();
        TrackingAuthorization::instance().reset();
    }
}

TEST_F(TrackingConsentTest, TheQuestionComesAfterTheTitleAndItsAnswerBringsTheConsentDialog) {
    for (const char* answer : {"answer=authorized", "answer=denied"}) {
        SCOPED_TRACE(answer);
        // The delay keeps the question open long enough to see the states between asking and
        // answering.
        bootAs("ios:17.2", {"status=not-determined", answer, "delay=2000"});
        ASSERT_TRUE(curtainGone());
        EXPECT_FALSE(platform::Log::contains("the system asks whether the app may track"));
        // Leaving the title triggers the question; the scene change itself is finished only after
        // the answer, as the startedScene check further down shows.
        main->sceneController->toScene("GameScene");
        ASSERT_TRUE(runUntil([this] { return TrackingAuthorization::instance().isAsking(); }, 200));
        EXPECT_TRUE(optIn().dialogDisplayed);
        EXPECT_FALSE(optIn().shouldShowOptInDialogs());
        ASSERT_TRUE(runUntil([this] { return main->chudanFlg == 1; }, 5)) << "the system dialog suspends the app";
        // Asking alone stores nothing, so an app closed during the question has no mark saved.
        EXPECT_EQ(savedValue("idfaauthorized"), std::nullopt);
        ASSERT_TRUE(runUntil([this] { return consentDialog() != nullptr; }, 200));
        EXPECT_EQ(savedValue("idfaauthorized"), "1") << "stored and flushed with the answer";
        ASSERT_TRUE(runUntil([this] { return main->chudanFlg == 0; }, 5));
        frames(2);
        EXPECT_TRUE(optIn().hasIDFA());
        // A denied request still yields an id, the all-zero one, so having an id says nothing
        // about permission.
        EXPECT_EQ(*optIn().idfa(), std::string(answer) == "answer=authorized" ? TrackingAuthorization::DEFAULT_ID
                                                                              : TrackingAuthorization::ZERO_ID);
        EXPECT_FALSE(optIn().dialogDisplayed) << "the resume after the question cleared it";
        EXPECT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 200));
        // The resume that follows the system dialog must not show an interstitial; the log line is
        // the evidence that it was skipped.
        EXPECT_EQ(logCount("showResumeInterstitial() @ トラッキングの確認の直後のためスキップします。"), 1u);
        // Only the first resume is spared its interstitial.
        platform::Lifecycle::instance().requestDeactivate();
        frames(2);
        platform::Lifecycle::instance().requestActivate();
        frames(2);
        // After an ordinary suspend and resume the count is still 1, so the exemption was used up
        // by the first one.
        EXPECT_EQ(logCount("showResumeInterstitial() @ トラッキングの確認の直後のためスキップします。"), 1u);
        shutDown();
        folder_.clear();
        platform::Log::clearHistory();
        TrackingAuthorization::instance().reset();
    }
}

TEST_F(TrackingConsentTest, ASecondAnswerAndAFailedFetchAreLoggedAndHandledOnce) {
    // Combines an answer delivered twice with a failing id fetch, so both faults meet in the same
    // run.
    bootAs("ios:17.2", {"status=not-determined", "twice", "error", "delay=100"});
    main->sceneController->toScene("GameScene");
    ASSERT_TRUE(runUntil([this] { return consentDialog() != nullptr; }, 300));
    frames(3);
    EXPECT_EQ(logCount("[OptIn] IDFAAuthorisationChangedHandler() @ status:"), 1u);
    EXPECT_EQ(logCount("[OptIn] <WARNING> IDFAAuthorisationChangedHandler() @ 2 度目の応答は無視します"), 1u);
    EXPECT_EQ(logCount("[OptIn] <ERROR> IDFAErrorHandler() @ IDFA の取得がエラーになった。"), 1u);
    // An empty text is a present value, which lets the rest of the start go on; nullopt would mean
    // that the id is still awaited.
    EXPECT_EQ(optIn().idfa(), std::optional<std::string>("")) << "a failed fetch stores \"\"";
    int dialogs = 0;
    // Counts the dialogs among the children of main, because consentDialog alone would not show a
    // second one opened by the repeated answer.
    for (int i = 0; i < main->numChildren(); ++i) dialogs += dynamic_cast<ConsentPop*>(main->getChildAt(i).get()) != nullptr;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(TrackingConsentTest, TheIdWaitsForConsentAndNeverReachesTheLog) {
    bootAs("android:13", {"id=AAAA1111-2222-3333-4444-555566667777"});
    frames(3);
    ASSERT_TRUE(optIn().hasIDFA());
    // The opt-in object already has the id at this point, so it is the ad manager that must still
    // be without it.
    EXPECT_FALSE(main->adManager->IDFA()) << "held until the player agrees";
    EXPECT_TRUE(platform::Log::contains("idfaCallback() @ IDFA: present"));
    releaseOn(consentDialog()->agreeButton());
    EXPECT_EQ(main->adManager->IDFA(), std::optional<std::string>("AAAA1111-2222-3333-4444-555566667777"));
    frames(30);
    for (const auto& line : platform::Log::history()) {
        // Searching for the first block of the id also catches a shortened or partly masked form
        // of it.
        EXPECT_EQ(line.find("AAAA1111"), std::string::npos) << line;
    }
    // The journal records the arguments of native calls, a second way for the id to get out
    // besides the log.
    for (const auto& entry : platform::NativeJournal::instance().entries()) {
        EXPECT_EQ(entry.arguments.find("AAAA1111"), std::string::npos) << entry.function << " " << entry.arguments;
    }
    // The next launch, consent given, hands the id over as soon as it comes.
    shutDown();
    // The folder is not cleared here, so the saved consent carries over and no button has to be
    // pressed.
    bootToConsent();
    ASSERT_TRUE(runUntil([this] { return main->adManager->IDFA().has_value(); }, 10));
}

TEST_F(TrackingConsentTest, EmptyAndZeroIdsAreDescribedNotShown) {
    EXPECT_EQ(system::MyOptIn::describeIdfa(""), "empty");
    EXPECT_EQ(system::MyOptIn::describeIdfa(TrackingAuthorization::ZERO_ID), "all zeros");
    // A single digit other than zero is enough for an id to count as present.
    EXPECT_EQ(system::MyOptIn::describeIdfa("0a000000-0000-0000-0000-000000000000"), "present");
    for (const char* id : {"id=", "id=00000000-0000-0000-0000-000000000000"}) {
        SCOPED_TRACE(id);
        bootAs("android:13", {id});
        frames(3);
        ASSERT_TRUE(optIn().hasIDFA());
        // Having an id and having a usable one are separate questions: an empty or zero id answers
        // the first with yes and the second with no.
        EXPECT_FALSE(optIn().hasValidIDFA());
        releaseOn(consentDialog()->agreeButton());
        EXPECT_TRUE(main->adManager->IDFA().has_value()) << "an empty or zero id starts the SDKs all the same";
        shutDown();
        folder_.clear();
        TrackingAuthorization::instance().reset();
    }
}

}  // namespace
}  // namespace tovinka::testing
