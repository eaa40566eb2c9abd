/*
 * Plays small scripts and timers against a real stage on the headless backend, with a virtual
 * clock that advances by frames, so seconds or an hour of app time pass quickly. A test builds a
 * display tree and adds listeners, then either runs the backend directly or hands script text to
 * the fixture, which steps a runner once per frame until it stops reporting Running. Results are
 * read from what the listeners recorded, the runner's status and failure text, and the frame
 * count. Clock, timer queue, event queue, log, lifecycle and share sheet are process-wide, so
 * state left in them would reach the next test.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/desktop/ShareSheet.h"
#include "platform/files/Files.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/net/HttpClient.h"
#include "platform/runner/DisplayTreeDump.h"
#include "platform/runner/HeadlessBackend.h"
#include "platform/runner/ScriptRunner.h"

namespace tovinka::platform {
namespace {

// Members are destroyed in reverse order, so the runner goes before the backend and stage it was
// built on. Stage and backend live for a whole test: a second script sees the tree and listeners
// the first one left.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().reset(Clock::Mode::Virtual);
        TimerQueue::instance().clear();
        EventQueue::instance().clear();
        Log::setEchoToStderr(false);
        // The expect-log step searches this history, so lines from an earlier test could satisfy
        // it by accident.
        Log::clearHistory();
        stage = std::make_shared<Stage>();
        // A frame period is 33 1/3 ms; in whole milliseconds frames begin at 0, 33, 66, 100 and so
        // on. The frame counts and millisecond limits in the tests below depend on this rate.
        stage->setFrameRate(30);
        // No pace is passed in, so a request in flight is held to real wall time. The HTTP test
        // further down relies on that.
        backend = std::make_unique<HeadlessBackend>(*stage);
    }
    // Timers may still be queued here, such as a repeating one whose callback refers to locals of
    // the finished test. They must be dropped before another frame could fire them.
    void TearDown() override {
        TimerQueue::instance().clear();
        EventQueue::instance().clear();
        Log::setEchoToStderr(true);
    }

    // The rectangle is centred on the sprite's origin, so x and y are the middle of a 100 by 40
    // button and a tap there hits it. Buttons go on top of earlier children: a second one at the
    // same place covers the first.
    std::shared_ptr<Sprite> addButton(const std::string& name, double x, double y) {
        auto button = std::make_shared<Sprite>();
        button->setName(name);
        button->graphics().beginFill(0xff0000);
        button->graphics().drawRect(-50, -20, 100, 40);
        button->setX(x);
        button->setY(y);
        stage->addChild(button);
        return button;
    }

    // Runs a script to its end; returns the runner's last status.
    ScriptRunner::Status play(const std::string& text, long long frameLimit = 2000) {
        std::string error;
        auto script = Script::parse(text, "test.txt", error);
        EXPECT_TRUE(script) << error;
        // Kept in a member rather than a local so that a test can read failure() after play() has
        // returned.
        runner = std::make_unique<ScriptRunner>(std::move(*script), "test.txt", *stage, *backend);
        // Stays Running if the frame limit ends the run before the script does, which tells a
        // stuck script from a finished or failed one.
        ScriptRunner::Status last = ScriptRunner::Status::Running;
        backend->run(RunLimits{frameLimit, std::nullopt}, [&] {
            last = runner->step();
            // Returning false ends the run, so Finished, Failed and Quit all stop it at the step
            // that reported them.
            return last == ScriptRunner::Status::Running;
        });
        return last;
    }

    std::shared_ptr<Stage> stage;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(HeadlessRunTest, ThirtyFramesMakeOneSecondOfVirtualTime) {
    int64_t start = Clock::instance().monotonicMs();
    // With a limit in seconds and none in frames, 2.0 s at 30 frames a second is 60 frames, the
    // count run() returns.
    EXPECT_EQ(backend->run(RunLimits{std::nullopt, 2.0}, nullptr), 60);
    // Exactly 2000 shows that the fraction of each period is carried along; 60 periods cut to 33
    // ms would give only 1980.
    EXPECT_EQ(Clock::instance().monotonicMs() - start, 2000);
}

TEST_F(HeadlessRunTest, TimersFireBetweenFramesInDueOrder) {
    std::vector<std::string> order;
    long long frameAtFire = -1;
    TimerQueue::instance().startOneShot(100, [&] {
        order.push_back("100");
        frameAtFire = stage->frameCount();
    });
    TimerQueue::instance().startOneShot(1, [&] { order.push_back("1"); });
    // Due at 40, 80 and 120 ms. The 80 ms firing comes before the one-shot at 100 only because the
    // next due time counts from the last due time; counted from the frame at 66 ms it would be
    // 106.
    TimerQueue::instance().startRepeating(40, [&] { order.push_back("r"); });
    backend->run(RunLimits{5, std::nullopt}, nullptr);
    // Frames begin at 0, 33, 66, 100 and 133 ms.
    EXPECT_EQ(order, (std::vector<std::string>{"1", "r", "r", "100", "r"}));
    // The frames at 0, 33 and 66 ms have been counted by the time the 100 ms timer fires.
    EXPECT_EQ(frameAtFire, 3);
}

TEST_F(HeadlessRunTest, TapsByPositionAndByNameReachTheTarget) {
    auto ok = addButton("ok", 100, 100);
    auto popup = std::make_shared<Sprite>();
    popup->setName("pop");
    stage->addChild(popup);
    auto agree = addButton("agreeButton", 0, 0);
    // Moves the button from the stage into the popup. Its own position is 0, 0, so once the popup
    // is moved its centre lies at 300, 500 on the stage, and its script path becomes
    // @pop/agreeButton.
    popup->addChild(agree);
    popup->setX(300);
    popup->setY(500);
    std::vector<std::string> clicks;
    ok->addEventListener(MouseEvent::CLICK, [&](Event&) { clicks.push_back("ok"); });
    agree->addEventListener(MouseEvent::CLICK, [&](Event&) { clicks.push_back("agree"); });
    // The tap-if on a missing name is skipped without failing, so the last tap still runs.
    EXPECT_EQ(play("tap 100 100\ntap @pop/agreeButton\ntap-if @missing\ntap @ok\n"),
              ScriptRunner::Status::Finished);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "agree", "ok"}));
}

TEST_F(HeadlessRunTest, ADragCanStartOnANamedObjectAndFollowAnother) {
    auto handle = addButton("handle", 100, 900);
    auto target = std::make_shared<Sprite>();
    target->setName("target");
    // A move needs only a visible target, while a press needs one that accepts input. With the
    // mouse off, this sprite can be followed but not pressed.
    target->setMouseEnabled(false);
    target->setX(400);
    target->setY(300);
    stage->addChild(target);
    std::vector<std::pair<double, double>> seen;
    handle->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        const auto& m = static_cast<MouseEvent&>(e);
        seen.emplace_back(m.stageX(), m.stageY());
    });
    stage->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event& e) {
        const auto& m = static_cast<MouseEvent&>(e);
        seen.emplace_back(m.stageX(), m.stageY());
    });
    EXPECT_EQ(play("press 0 @handle\nwait 1\nmove 0 @target\nmove 0 @target 5 -75\nrelease 0 0 0\n"),
              ScriptRunner::Status::Finished);
    // The press lands on the handle's origin, the first move on the target's origin, and the
    // second adds the offset: 400 + 5 and 300 - 75. The release adds no move of its own.
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{100, 900}, {400, 300}, {405, 225}}));
    struct Case {
        const char* script;
        const char* reason;
    } failing[] = {
        {"press 0 @nowhere\n", "no visible, input-accepting, uncovered @nowhere"},
        {"move 0 @nowhere 1 2\n", "no visible @nowhere"},
    };
    for (const auto& c : failing) {
        EXPECT_EQ(play(c.script), ScriptRunner::Status::Failed) << c.script;
        EXPECT_NE(runner->failure().find(c.reason), std::string::npos) << runner->failure();
    }
}

TEST_F(HeadlessRunTest, WaitForSeesAnObjectThatAppearsLater) {
    // 500 ms is 15 frame periods, well inside the 30 frames the script is willing to wait.
    TimerQueue::instance().startOneShot(500, [&] { addButton("late", 50, 50); });
    EXPECT_EQ(play("wait-for @late 30\ntap @late\n"), ScriptRunner::Status::Finished);
    EXPECT_GE(stage->frameCount(), 15);
}

TEST_F(HeadlessRunTest, WaitForSeveralNamesEndsAtTheFirstThatCanBeTapped) {
    // The title's start button sits under a dialog that may or may not show: either ends the wait.
    auto start = addButton("start", 320, 560);
    // Added second at the same place, so it covers the start button, which cannot be tapped until
    // the dialog is gone.
    auto dialog = addButton("agree", 320, 560);
    int agreed = 0;
    dialog->addEventListener(MouseEvent::CLICK, [&](Event&) {
        ++agreed;
        // The sprite is removed during its own click; the test's shared pointer keeps it alive
        // until the dispatch is over.
        stage->removeChild(dialog.get());
    });
    // With the dialog up, the first wait ends at @agree and the tap removes it, which uncovers
    // @start. Without it, that wait ends at @start and tap-if does nothing.
    const std::string script = "wait-for @agree @start 30\ntap-if @agree\nwait-for @start 30\ntap @start\n";
    EXPECT_EQ(play(script), ScriptRunner::Status::Finished);
    EXPECT_EQ(agreed, 1);
    // Without the dialog the same lines go straight to the start button.
    EXPECT_EQ(play(script), ScriptRunner::Status::Finished);
    EXPECT_EQ(agreed, 1);
}

// Reasons are matched as parts of the failure text. The file name is the one play() passes in, and
// lines count from 1, so a failing second step reports test.txt:2.
TEST_F(HeadlessRunTest, FailedStepsNameTheLineAndTheReason) {
    struct Case {
        const char* script;
        const char* reason;
    } cases[] = {
        {"wait 1\ntap @nothing\n", "test.txt:2: step \"tap @nothing\" failed: no visible"},
        {"wait-for @never 5\n", "after 5 frames"},
        {"wait-for @never @nor 5\n", "no visible @never or @nor after 5 frames"},
        {"expect-log never written\n", "the log does not hold"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(play(c.script), ScriptRunner::Status::Failed) << c.script;
        EXPECT_NE(runner->failure().find(c.reason), std::string::npos) << runner->failure();
    }
    // Written before the script starts: expect-log looks back through the history and does not
    // wait for a new line.
    Log::write("[Main] hello");
    EXPECT_EQ(play("expect-log [Main] hello\n"), ScriptRunner::Status::Finished);
}

TEST_F(HeadlessRunTest, SuspendAdvanceAndResumeReachLifecycleListenersInOrder) {
    std::vector<std::string> seen;
    int64_t wallAtDeactivate = 0, monoAtDeactivate = 0;
    auto& lifecycle = Lifecycle::instance();
    auto off = lifecycle.addListener(Lifecycle::Event::Deactivate, [&] {
        seen.push_back("deactivate");
        wallAtDeactivate = Clock::instance().wallMs();
        monoAtDeactivate = Clock::instance().monotonicMs();
    });
    int64_t wallMoved = 0, monoMoved = 0;
    auto on = lifecycle.addListener(Lifecycle::Event::Activate, [&] {
        seen.push_back("activate");
        wallMoved = Clock::instance().wallMs() - wallAtDeactivate;
        monoMoved = Clock::instance().monotonicMs() - monoAtDeactivate;
    });
    EXPECT_EQ(play("suspend\nadvance-clock 3600\nresume\nwait 1\n"), ScriptRunner::Status::Finished);
    // The listeners refer to locals of this test, and the lifecycle object outlives it, so both
    // must be removed before returning.
    lifecycle.removeListener(off);
    lifecycle.removeListener(on);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
    // One hour away on the wall clock; only the frames in between on the monotonic clock.
    EXPECT_GE(wallMoved, 3600 * 1000);
    // The 200 ms of slack is six frames at this rate, room for the few frames between suspend and
    // resume.
    EXPECT_LT(wallMoved, 3600 * 1000 + 200);
    EXPECT_LT(monoMoved, 200);
}

TEST_F(HeadlessRunTest, ACoveredObjectIsNotTappedUntilItsCoverGoes) {
    auto start = addButton("start", 320, 560);
    int clicks = 0;
    start->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    auto curtain = addButton("curtain", 320, 560);
    // Scaled to 1000 by 1600 around 320, 560, the curtain hides the whole start button.
    curtain->setScaleX(10);
    curtain->setScaleY(40);
    TimerQueue::instance().startOneShot(300, [&] { stage->removeChild(curtain.get()); });
    EXPECT_EQ(play("tap-if @start\nwait-for @start 30\ntap @start\n"), ScriptRunner::Status::Finished);
    // One click, not two: the first tap-if found the button covered and was skipped. Only the tap
    // after the curtain went at 300 ms, nine frames in, got through.
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(stage->frameCount(), 9);
}

TEST_F(HeadlessRunTest, QuitSendsTheExitNotificationThenEndsTheRun) {
    int exits = 0;
    auto id = Lifecycle::instance().addListener(Lifecycle::Event::Exit, [&] { ++exits; });
    EXPECT_EQ(play("wait 2\nquit\nwait 100\n"), ScriptRunner::Status::Quit);
    Lifecycle::instance().removeListener(id);
    EXPECT_EQ(exits, 1);
    // Far fewer than the 100 frames of the last wait, so nothing after quit was played.
    EXPECT_LE(stage->frameCount(), 4);
}

TEST_F(HeadlessRunTest, WhileARequestIsOutTheVirtualClockKeepsToWallTime) {
    using namespace std::chrono_literals;
    httplib::Server server;
    server.Post("/late", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(300ms);
        res.set_content("ok=1", "text/plain");
    });
    // The connection closes after one reply, so no idle one is left open when the server stops.
    server.set_keep_alive_max_count(1);
    // Binding before the thread starts gives the port number here and lets the system choose a
    // free one.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    // Suspended (no stage frames), as when the reply comes while the app is in the background.
    stage->setFrameRate(0);
    std::optional<HttpResponse> reply;
    int64_t sentAt = 0;
    int64_t virtualMs = 0;
    int64_t wallMs = 0;
    std::chrono::steady_clock::time_point wallSent;
    long long frames = 0;
    backend->run(RunLimits{2000, std::nullopt}, [&] {
        // The request goes out from inside the first frame, with both clocks read just before it,
        // so the two durations share a starting point.
        if (frames++ == 0) {
            sentAt = Clock::instance().monotonicMs();
            wallSent = std::chrono::steady_clock::now();
            HttpClient::instance().postForm("http://127.0.0.1:" + std::to_string(port) + "/late", {}, 30000,
                                            [&](const HttpResponse& r) {
                                                reply = r;
                                                virtualMs = Clock::instance().monotonicMs() - sentAt;
                                                wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                             std::chrono::steady_clock::now() - wallSent)
                                                             .count();
                                            });
        }
        return !reply;
    });
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok()) << toString(reply->error) << " " << reply->detail;
    // The reply is delivered at the start of the frame after it came in: at most a frame ahead.
    EXPECT_GE(virtualMs, 300);
    // 34 ms is one frame period rounded up. A clock running free would pass far more virtual time
    // than this while the server sleeps.
    EXPECT_LE(virtualMs, wallMs + 34);
    // Stopping makes listen_after_bind return; joining first would wait forever.
    server.stop();
    thread.join();
}

// A finger reaches the game only inside the drawn stage and never while the share sheet lies over it;
// a script's tap follows the same rule, and `tap @name` finds nothing to tap under the sheet.
TEST_F(HeadlessRunTest, TapsOutsideTheStageOrUnderTheShareSheetReachNothing) {
    const std::string root = testing::TempDir() + "tovinka-pointer-gate";
    std::filesystem::create_directories(root);
    Files::instance().configure(root, root);
    ShareSheet::instance().reset();
    auto ground = addButton("ground", 320, 560);
    ground->graphics().clear();
    ground->graphics().beginFill(0x00ff00);
    // Reaches from -1680 to 2320 across and from -1440 to 2560 down, so each point tapped below
    // lies on it. A press that does not arrive was held back by the stage's edge or the sheet, not
    // by a missed shape.
    ground->graphics().drawRect(-2000, -2000, 4000, 4000);
    int presses = 0;
    ground->addEventListener(MouseEvent::MOUSE_DOWN, [&presses](Event&) { ++presses; });
    struct Case {
        const char* what;
        double stageHeight;
        std::string script;
        int presses;
    };
    // A tap by position that reaches nothing still finishes its script. The same point, 320, -40,
    // is outside at height 1120 and inside at 1422, so the taller stage must show some of its
    // extra height above zero.
    const Case cases[] = {
        {"inside the design area", 1120, "tap 320 560\nwait 2\n", 1},
        {"right of the stage", 1120, "tap 700 560\nwait 2\n", 0},
        {"above the design area", 1120, "tap 320 -40\nwait 2\n", 0},
        {"above the design area on a tall stage", 1422, "tap 320 -40\nwait 2\n", 1},
        {"a press beside the stage", 1120, "press 0 -5 560\nrelease 0 -5 560\nwait 2\n", 0},
    };
    for (const auto& c : cases) {
        presses = 0;
        stage->setStageHeight(c.stageHeight);
        EXPECT_EQ(play(c.script), ScriptRunner::Status::Finished) << c.what;
        EXPECT_EQ(presses, c.presses) << c.what;
    }
    // Back to the height at which 320, 560 was pressed, so only the sheet can explain the zero
    // below.
    stage->setStageHeight(1120);
    std::string error;
    ASSERT_TRUE(ShareSheet::instance().configure("none", error)) << error;
    ASSERT_TRUE(ShareSheet::instance().share("hello", {}, "", [](const ShareSheet::Event&) {}));
    presses = 0;
    EXPECT_EQ(play("tap 320 560\nwait 2\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(play("tap-if @ground\nwait 2\n"), ScriptRunner::Status::Finished);
    // Under the sheet the three forms differ: a tap by position finishes without a press, tap-if
    // is skipped, and a plain tap by name fails.
    EXPECT_EQ(play("tap @ground\n"), ScriptRunner::Status::Failed);
    EXPECT_EQ(presses, 0) << "the share sheet covers the game";
    // An open sheet would go on covering the stage in later tests.
    ShareSheet::instance().reset();
}

// The tree listing calls an object visible only when it is drawn: under a fully transparent or hidden
// parent it is hidden, whatever its own flag says.
TEST_F(HeadlessRunTest, TheTreeListingCallsVisibleOnlyWhatIsDrawn) {
    auto parent = addButton("parent", 100, 100);
    auto child = std::make_shared<Sprite>();
    child->setName("child");
    child->graphics().beginFill(0x0000ff);
    child->graphics().drawRect(0, 0, 10, 10);
    parent->addChild(child);
    const auto childRow = [this] {
        std::ostringstream out;
        DisplayTreeDump::write(*stage, out);
        std::istringstream rows(out.str());
        for (std::string row; std::getline(rows, row);) {
            // The tab after the path makes this an exact match on the first column, so a longer
            // name that begins the same is not taken.
            if (row.rfind("parent/child\t", 0) == 0) return row;
        }
        return std::string();
    };
    // The tabs on both sides match a whole column. If the row is missing, neither state is found
    // and the check fails.
    EXPECT_NE(childRow().find("\tvisible\t"), std::string::npos) << childRow();
    parent->setAlpha(0);
    EXPECT_NE(childRow().find("\thidden\t"), std::string::npos) << childRow();
    // Restored so that the next check depends on the parent's visible flag alone; the child's own
    // settings never change.
    parent->setAlpha(1);
    parent->setVisible(false);
    EXPECT_NE(childRow().find("\thidden\t"), std::string::npos) << childRow();
}

}  // namespace
}  // namespace tovinka::platform
