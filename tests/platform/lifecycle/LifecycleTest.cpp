/*
 * Checks how requests to suspend, resume and end the app reach registered listeners, and how the
 * app's version is read from its manifest. A request only queues its notifications; draining the
 * event queue delivers them, as happens between frames. Listeners write what they hear into one
 * list, stamped with the virtual clock, so order and time are compared together. The Lifecycle
 * object is shared by all tests, so listeners and the terminate hook are taken off again after
 * each one.
 */
#include "platform/lifecycle/Lifecycle.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A virtual clock starts at zero and moves only when a test moves it, so the stamps in the
        // expected lists are exact.
        Clock::instance().reset(Clock::Mode::Virtual);
        EventQueue::instance().clear();
        Log::clearHistory();
    }
    // The listeners capture this fixture, and the Lifecycle object outlives it. One left
    // registered would write into a destroyed list at the next notification.
    void TearDown() override {
        for (auto id : ids) lifecycle.removeListener(id);
        lifecycle.setTerminateHook(nullptr);
    }
    void listenAll() {
        ids.push_back(lifecycle.addListener(Lifecycle::Event::Deactivate, [this] {
            seen.push_back("deactivate@" + std::to_string(Clock::instance().monotonicMs()));
        }));
        ids.push_back(lifecycle.addListener(Lifecycle::Event::Activate, [this] {
            seen.push_back("activate@" + std::to_string(Clock::instance().monotonicMs()));
        }));
        ids.push_back(lifecycle.addListener(Lifecycle::Event::Exit, [this] { seen.push_back("exit"); }));
    }
    Lifecycle& lifecycle = Lifecycle::instance();
    // The listeners that TearDown has to remove; a test that adds one and does not remove it
    // itself must put its id here.
    std::vector<Lifecycle::ListenerId> ids;
    std::vector<std::string> seen;
};

TEST_F(LifecycleTest, SuspendAnHourAwayAndResumeReachListenersInOrderBetweenFrames) {
    listenAll();
    Clock::instance().advance(1000);
    int64_t wallBefore = Clock::instance().wallMs();
    lifecycle.requestDeactivate();
    EXPECT_TRUE(seen.empty()) << "notifications wait for the frame's end";
    EventQueue::instance().drain();
    // Moves the wall clock alone, like an hour spent away. The monotonic clock stays at 1000, so
    // both notifications carry that stamp while the wall time differs by 3600000 ms.
    Clock::instance().moveWall(3600 * 1000);  // advance-clock 3600
    lifecycle.requestActivate();
    EventQueue::instance().drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate@1000", "activate@1000"}));
    EXPECT_EQ(Clock::instance().wallMs() - wallBefore, 3600 * 1000);
    EXPECT_EQ(Clock::instance().monotonicMs(), 1000);
}

TEST_F(LifecycleTest, AnExitIsPrecededByADeactivateAsOnAPhone) {
    listenAll();
    // No deactivate is requested here, yet the listeners must hear one first, so that work done on
    // suspending is also done on exit.
    lifecycle.requestExit();
    EventQueue::instance().drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate@0", "exit"}));
}

TEST_F(LifecycleTest, ATerminationSignalEndsTheAppLikeClosingTheWindowOnce) {
    listenAll();
    Lifecycle::catchTerminationSignals();
    // With no signal received, polling must not queue anything.
    lifecycle.pollTerminationSignal();
    EventQueue::instance().drain();
    EXPECT_TRUE(seen.empty());
    ::raise(SIGTERM);
    ::raise(SIGINT);
    // raise returns after the handler has run, so an empty list here shows that the handler itself
    // notifies nobody.
    EXPECT_TRUE(seen.empty()) << "the signal is turned into an exit between frames";
    // Two signals and two polls must still give a single deactivate and a single exit.
    lifecycle.pollTerminationSignal();
    lifecycle.pollTerminationSignal();
    EventQueue::instance().drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate@0", "exit"}));
    EXPECT_TRUE(Log::contains("a termination signal asks the app to end"));
}

TEST_F(LifecycleTest, ExitGoesOnlyToExitListenersAndRemovedListenersHearNothing) {
    listenAll();
    int removedCalls = 0;
    auto removed = lifecycle.addListener(Lifecycle::Event::Exit, [&] { ++removedCalls; });
    lifecycle.removeListener(removed);
    // A listener that removes another during delivery: the removed one is skipped.
    Lifecycle::ListenerId later = 0;
    // Registered before the listener it removes, so it runs first. It captures the variable by
    // reference because the id is known only after the next call; a copy would hold 0.
    ids.push_back(lifecycle.addListener(Lifecycle::Event::Exit, [&] { lifecycle.removeListener(later); }));
    later = lifecycle.addListener(Lifecycle::Event::Exit, [&] { ++removedCalls; });
    lifecycle.requestExit();
    EventQueue::instance().drain();
    // The exit listener from listenAll is still served, so removing others during delivery does
    // not stop the rest.
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate@0", "exit"}));
    EXPECT_EQ(removedCalls, 0);
}

TEST_F(LifecycleTest, SettingsAreRecordedAndTerminateUsesTheHook) {
    lifecycle.setKeepAwake(true);
    lifecycle.setAmbientAudio(true);
    EXPECT_TRUE(lifecycle.keepAwake());
    EXPECT_TRUE(lifecycle.ambientAudio());
    lifecycle.setKeepAwake(false);
    EXPECT_FALSE(lifecycle.keepAwake());
    int code = -1;
    // The hook takes the place of ending the process, so terminate returns and the test can look
    // at the code it passed.
    lifecycle.setTerminateHook([&](int c) { code = c; });
    lifecycle.terminate(0);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Log::contains("Lifecycle: the process ends with code 0"));
}

TEST_F(LifecycleTest, ManifestVersionFromTheInstallFolder) {
    auto& files = Files::instance();
    // Files supplies the install folder in which the manifest is looked up, so it is configured
    // before the version is asked for.
    files.configure(fs::temp_directory_path().string(), TOVINKA_TEST_ASSETS);
    EXPECT_EQ(lifecycle.appVersion(), "1.0.0");
    EXPECT_FALSE(lifecycle.manifestNamespace().empty());

    std::string pattern = (fs::temp_directory_path() / "tovinka-manifest-XXXXXX").string();
    std::string folder = mkdtemp(pattern.data());
    files.configure(folder, folder);
    EXPECT_EQ(lifecycle.appVersion(), "") << "missing manifest";
    // One text does not parse, one is an array instead of an object, and one holds a number where
    // text is expected. All three must give the same empty version and the same log line.
    for (const char* text : {"{ not json", "[1, 2]", R"({"versionNumber": 100})"}) {
        // Opening the stream truncates the file, so each round replaces the text of the one
        // before.
        std::ofstream(folder + "/manifest.json") << text;
        Log::clearHistory();
        EXPECT_EQ(lifecycle.appVersion(), "") << text;
        EXPECT_TRUE(Log::contains("holds no text \"versionNumber\"")) << text;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tovinka::platform
