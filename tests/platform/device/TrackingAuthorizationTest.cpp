/*
 * Runs the tracking permission service through its cycle: device and knob words decide the status,
 * a question may be put to the player, and the answer is written to storage and read again after a
 * reset. Answers to a fetch arrive when the event queue is drained, and the delayed system dialog
 * moves with the test clock, so the tests advance those two by hand. The service, device,
 * lifecycle and files are shared singletons, which is why the fixture resets the platform around
 * the tests and gives them a temporary storage folder.
 */
#include "platform/device/TrackingAuthorization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/lifecycle/Lifecycle.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "support/ClockSteps.h"

namespace tovinka::platform {
namespace {

using Status = TrackingAuthorization::Status;

// The folder is a member, so it exists before SetUp hands its path to Files and is removed after
// TearDown has reset the platform. A kept answer from one test therefore cannot be read by the
// next.
class TrackingAuthorizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::instance().configure(folder.path(), folder.path());
        testing::resetPlatform(0);
    }
    void TearDown() override { testing::resetPlatform(0); }
    static TrackingAuthorization& service() { return TrackingAuthorization::instance(); }
    // ASSERT_TRUE returns from this helper alone: a refused knob marks the test as failed, but the
    // caller carries on.
    static void knob(const std::string& word) {
        std::string error;
        ASSERT_TRUE(service().configure(word, error)) << error;
    }
    testing::TempFolder folder{"tovinka-tracking"};
};

TEST_F(TrackingAuthorizationTest, TheStatusAndIdFollowTheDeviceAndTheKnobs) {
    struct Row {
        const char* device;
        std::vector<const char*> knobs;
        bool supported;
        Status status;
        const char* id;  // nullptr: the fetch fails
        bool limited;
    } rows[] = {
        {"ios:17.2", {}, true, Status::Authorized, TrackingAuthorization::DEFAULT_ID, false},
        {"ios:17.2", {"status=not-determined"}, true, Status::NotDetermined, TrackingAuthorization::ZERO_ID, true},
        {"ios:17.2", {"status=authorized"}, true, Status::Authorized, TrackingAuthorization::DEFAULT_ID, false},
        {"ios:17.2", {"status=denied"}, true, Status::Denied, TrackingAuthorization::ZERO_ID, true},
        {"android:13", {}, true, Status::Authorized, TrackingAuthorization::DEFAULT_ID, false},
        {"android:13", {"id="}, true, Status::Authorized, "", false},
        {"android:13", {"id=00000000-0000-0000-0000-000000000000"}, true, Status::Authorized,
         TrackingAuthorization::ZERO_ID, false},
        {"android:13", {"error"}, true, Status::Authorized, nullptr, false},
        {"android:13", {"unsupported"}, false, Status::Authorized, nullptr, false},
        {"", {}, false, Status::Authorized, nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.device) + (row.knobs.empty() ? "" : std::string(" ") + row.knobs[0]));
        // The reset comes first because knobs outlive a row: the "error" set for one Android row
        // would otherwise also fail the fetch of a later one. Device and knobs are then applied on
        // top of the defaults.
        service().reset();
        Device::instance().configure(row.device);
        for (const char* k : row.knobs) knob(k);
        EXPECT_EQ(service().isSupported(), row.supported);
        EXPECT_EQ(service().status(), row.status);
        std::vector<std::string> seen;
        // Success and failure push into the same list, so its size also proves that exactly one of
        // the two callbacks ran, and ran once. The limit flag is compared on success alone, since
        // a failure carries just a message.
        service().fetchAdvertisingId(
            [&](const TrackingAuthorization::Completion& c) {
                seen.push_back(c.id);
                EXPECT_EQ(c.limitAdTracking, row.limited);
            },
            [&](const std::string& message) { seen.push_back("error: " + message); });
        EXPECT_TRUE(seen.empty()) << "answered between frames";
        EventQueue::instance().drain();
        ASSERT_EQ(seen.size(), 1u);
        // This tests the pointer, not the text: the "id=" row has an empty but non-null id and so
        // expects a successful fetch with an empty string.
        if (row.id) {
            EXPECT_EQ(seen[0], row.id);
        } else {
            EXPECT_EQ(seen[0].rfind("error: ", 0), 0u) << seen[0];
        }
    }
}

// The dialog takes focus from the app, so the expected order is deactivate, answer, activate. With
// a delay of 500, the clock at 400 has produced the deactivation alone, and at 600 the rest has
// happened.
TEST_F(TrackingAuthorizationTest, TheQuestionIsASystemDialogAnsweredAfterTheDelayAndKept) {
    Device::instance().configure("ios:17.2");
    knob("status=not-determined");
    knob("answer=denied");
    knob("delay=500");
    std::vector<std::string> order;
    auto& lifecycle = Lifecycle::instance();
    auto off = lifecycle.addListener(Lifecycle::Event::Deactivate, [&] { order.push_back("deactivate"); });
    auto on = lifecycle.addListener(Lifecycle::Event::Activate, [&] { order.push_back("activate"); });
    service().requestAuthorization([&](Status s) { order.push_back(TrackingAuthorization::toString(s)); });
    // A request made while the question is open is dropped: its callback never shows up in the
    // order below.
    service().requestAuthorization([&](Status) { order.push_back("second request"); });
    EXPECT_TRUE(service().isAsking());
    testing::runClockFor(400);
    EXPECT_EQ(order, (std::vector<std::string>{"deactivate"}));
    testing::runClockFor(200);
    // The listeners hold references to the local vector while Lifecycle outlives this test, so
    // they have to be taken off before it ends.
    lifecycle.removeListener(off);
    lifecycle.removeListener(on);
    EXPECT_EQ(order, (std::vector<std::string>{"deactivate", "denied", "activate"}));
    EXPECT_FALSE(service().isAsking());
    EXPECT_EQ(service().status(), Status::Denied);
    // The next launch of the app reads the kept answer and is not asked again.
    service().reset();
    Device::instance().configure("ios:17.2");
    EXPECT_EQ(service().status(), Status::Denied);
    std::vector<Status> again;
    service().requestAuthorization([&](Status s) { again.push_back(s); });
    // A settled status opens no dialog, yet the callback is still delivered through the queue,
    // hence the drain before the comparison.
    EXPECT_FALSE(service().isAsking());
    EventQueue::instance().drain();
    EXPECT_EQ(again, (std::vector<Status>{Status::Denied}));
}

TEST_F(TrackingAuthorizationTest, AWindowCardAnswersWithThePlayersChoiceAndAnUnreadableKeptAnswerAsksAgain) {
    Device::instance().configure("ios:17.2");
    knob("status=not-determined");
    std::function<void(Status)> card;
    // With a presenter set, the timed answer is replaced by a callback the presenter may keep and
    // call whenever the player decides. The test stores it in a local to play the part of the
    // card.
    service().setQuestionPresenter([&](std::function<void(Status)> answer) { card = std::move(answer); });
    std::vector<Status> heard;
    service().requestAuthorization([&](Status s) { heard.push_back(s); });
    testing::runClockFor(5000);
    EXPECT_TRUE(heard.empty()) << "the card waits for the player";
    ASSERT_TRUE(card);
    // The answer reaches the requester inside this call, with no drain needed. The second call
    // must change nothing, as a double click on a card would make it.
    card(Status::Authorized);
    card(Status::Denied);
    EXPECT_EQ(heard, (std::vector<Status>{Status::Authorized})) << "a second click answers nothing";
    // The presenter refers to the local card, so it is dropped before that goes out of scope.
    service().setQuestionPresenter(nullptr);
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the reset makes the service read it again.
    std::ofstream(Files::instance().storagePath("tracking-authorization.txt")) << "maybe\n";
    service().reset();
    EXPECT_EQ(service().status(), Status::Authorized) << "the default, with a log line";
    EXPECT_TRUE(Log::contains("the kept answer \"maybe\" is unreadable"));
}

TEST_F(TrackingAuthorizationTest, UnknownKnobsAreRefusedWithTheirWord) {
    // Valid words in the wrong place count as unknown too: "not-determined" is a status but no
    // answer, "error" takes no value, and "id" needs its equals sign, though nothing has to follow
    // it.
    for (const char* bad : {"status=maybe", "answer=not-determined", "delay=-4", "delay=soon", "loud", "error=1", "id"}) {
        std::string error;
        EXPECT_FALSE(TrackingAuthorization::check(bad, error)) << bad;
        // The message must quote the start of the word: "delay=soon" is looked up as "dela", while
        // "id" is shorter than four letters and is used whole.
        EXPECT_NE(error.find(std::string(bad).substr(0, 4)), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(TrackingAuthorization::check("id=", error));
}

}  // namespace
}  // namespace tovinka::platform
