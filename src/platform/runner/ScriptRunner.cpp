/*
 * Carries a script through the running program: each call of step() does one frame's share of the
 * work and tells the caller whether the run goes on. A step that needs a frame returns Running;
 * the others are worked through in the same call until one needs a frame, one fails or the script
 * ends. next_ marks the current step and waited_ the frames spent on it, so waited_ goes back to 0
 * before another step begins. A tap leaves its release in releasePending_, which the following
 * call sends before it looks at any step.
 */
#include "platform/runner/ScriptRunner.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/desktop/ShareSheet.h"
#include "platform/desktop/WebView.h"
#include "platform/device/TrackingAuthorization.h"
#include "platform/display/ScreenAudit.h"
#include "platform/display/Stage.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/runner/Backend.h"
#include "platform/runner/DisplayTreeDump.h"
#include "platform/runner/PointerGate.h"
#include "platform/sdk/AdSimulation.h"

namespace tovinka::platform {

ScriptRunner::ScriptRunner(Script script, std::string fileName, Stage& stage, Backend& backend)
    : script_(std::move(script)), fileName_(std::move(fileName)), stage_(stage), backend_(backend) {}

// Leaves next_ on the failing step and puts the same text in the log and in failure(), so callers
// can simply return the result.
ScriptRunner::Status ScriptRunner::fail(const ScriptStep& step, const std::string& why) {
    failure_ = fileName_ + ":" + std::to_string(step.line) + ": step \"" + step.source + "\" failed: " + why;
    Log::write("[Script] " + failure_);
    return Status::Failed;
}

// While the share sheet is open nothing counts as reachable, so a WaitFor keeps waiting and a
// TapName fails. Callers may use `centre` only when the result is not null.
std::shared_ptr<DisplayObject> ScriptRunner::reachable(const std::string& path, Point& centre) {
    auto target = stage_.findVisibleByPath(path);
    if (!target || ShareSheet::instance().isOpen()) return nullptr;
    // Covered by something in front (a curtain, a popup), a finger there would not reach it.
    if (!stage_.reachesCentre(*target, centre)) return nullptr;
    return target;
}

// Sends the press now and keeps its point for the release, so both land on the same spot even if
// the object moves in between. PointerGate is not asked here, because reachable() has already
// tested the centre.
bool ScriptRunner::tapCentreOf(const std::string& path) {
    Point centre;
    if (!reachable(path, centre)) return false;
    stage_.pointerDown(0, centre.x, centre.y);
    releasePending_ = true;
    releaseX_ = centre.x;
    releaseY_ = centre.y;
    return true;
}

void ScriptRunner::press(int finger, double x, double y) {
    if (PointerGate::reachesGame(stage_, x, y)) stage_.pointerDown(finger, x, y);
}

// Appends, so several audits share one file; with the screen "menu" and two findings it adds two
// lines that begin with "menu ". No findings still count as success.
bool ScriptRunner::writeAudit(const std::string& screen) {
    std::ofstream out(AUDIT_FILE, std::ios::binary | std::ios::app);
    const auto findings = ScreenAudit(stage_).run();
    for (const auto& finding : findings) out << screen << ' ' << finding.line() << '\n';
    // Flushing brings a failed write into the stream's state before the return value reads it; a
    // file that did not open gives false the same way.
    out.flush();
    Log::write("[Script] audit " + screen + ": " + std::to_string(findings.size()) + " problems");
    return static_cast<bool>(out);
}

ScriptRunner::Status ScriptRunner::step() {
    // `quit` sent the exit notification a frame ago; now the run ends.
    if (quitting_) return Status::Quit;
    // A tap is a press in one frame and a release in the next.
    if (releasePending_) {
        // The flag is cleared first so that the next call goes on with the script. The release
        // takes this whole frame, and no step runs beside it.
        releasePending_ = false;
        stage_.pointerUp(0, releaseX_, releaseY_);
        return Status::Running;
    }
    while (next_ < script_.steps.size()) {
        const ScriptStep& s = script_.steps[next_];
        using Kind = ScriptStep::Kind;
        switch (s.kind) {
            case Kind::Wait:
                // With a count of 2, two calls return Running and the third falls through to the
                // next step within the same call.
                if (waited_ < s.count) {
                    ++waited_;
                    return Status::Running;
                }
                break;
            case Kind::WaitFor: {
                Point centre;
                // Any one of the names is enough. The point is not used here, since this step only
                // waits and a later tap looks its target up again.
                const bool any = std::any_of(s.names.begin(), s.names.end(),
                                             [&](const std::string& path) { return reachable(path, centre); });
                if (!any) {
                    // The look comes before this limit, so a count of 2 gives three looks: two
                    // that wait and a last one that fails. A count of 0 demands the object at
                    // once.
                    if (waited_ >= s.count) {
                        std::string names;
                        for (const auto& path : s.names) names += (names.empty() ? "@" : " or @") + path;
                        return fail(s, "no visible " + names + " after " + std::to_string(s.count) + " frames");
                    }
                    ++waited_;
                    return Status::Running;
                }
                break;
            }
            case Kind::Tap:
                // The release is scheduled even when press() drops the press. next_ moves on here
                // because this case returns before the common code below the switch.
                press(0, s.x, s.y);
                releasePending_ = true;
                releaseX_ = s.x;
                releaseY_ = s.y;
                ++next_;
                waited_ = 0;
                return Status::Running;
            case Kind::TapName:
                if (!tapCentreOf(s.text)) return fail(s, "no visible, input-accepting, uncovered @" + s.text);
                ++next_;
                waited_ = 0;
                return Status::Running;
            case Kind::TapIfName:
                // A missing target is no failure: the step is passed over and the next one runs in
                // this same call, without costing a frame.
                if (tapCentreOf(s.text)) {
                    ++next_;
                    waited_ = 0;
                    return Status::Running;
                }
                break;
            case Kind::Press:
                // A name takes precedence over coordinates. Unlike a tap, this leaves the finger
                // down until the script has a Release for it.
                if (!s.text.empty()) {
                    Point centre;
                    if (!reachable(s.text, centre)) return fail(s, "no visible, input-accepting, uncovered @" + s.text);
                    stage_.pointerDown(s.finger, centre.x, centre.y);
                    break;
                }
                press(s.finger, s.x, s.y);
                break;
            case Kind::Move:
                if (!s.text.empty()) {
                    // The pointer may go over things that take no input (a walking sheep).
                    auto target = stage_.findVisibleByPath(s.text, false);
                    if (!target) return fail(s, "no visible @" + s.text);
                    // With a name, x and y are an offset from the object's own origin, not its
                    // centre: an origin at (100, 50) and an offset of (10, -5) move the pointer to
                    // (110, 45).
                    const Point origin = target->localToGlobal({0, 0});
                    stage_.pointerMove(s.finger, origin.x + s.x, origin.y + s.y);
                    break;
                }
                stage_.pointerMove(s.finger, s.x, s.y);
                break;
            case Kind::Release:
                stage_.pointerUp(s.finger, s.x, s.y);
                break;
            case Kind::ExpectLog:
                // The log is tested once, without waiting. After a tap, the frames of both the
                // press and the release have already run by then.
                if (!Log::contains(s.text)) return fail(s, "the log does not hold \"" + s.text + "\"");
                break;
            case Kind::Suspend:
                Lifecycle::instance().requestDeactivate();
                break;
            case Kind::Resume:
                Lifecycle::instance().requestActivate();
                break;
            case Kind::AdvanceClock:
                // Seconds become whole milliseconds, with any rest cut off: 1.5 gives 1500.
                Clock::instance().moveWall(static_cast<int64_t>(s.seconds * 1000.0));
                break;
            case Kind::Ad:
                AdSimulation::instance().pushOutcome(s.text);
                break;
            case Kind::Tracking:
            case Kind::Share: {
                std::string why;
                // Both simulations share this form: they take the text or explain in `why` what
                // was wrong, and that becomes the failure text.
                const bool applied = s.kind == Kind::Tracking ? TrackingAuthorization::instance().configure(s.text, why)
                                                              : ShareSheet::instance().configure(s.text, why);
                if (!applied) return fail(s, why);
                break;
            }
            case Kind::Screenshot:
                if (!backend_.screenshot(s.text)) return fail(s, "cannot write " + s.text);
                break;
            case Kind::DumpTree:
                if (!DisplayTreeDump::write(stage_, s.text)) return fail(s, "cannot write " + s.text);
                break;
            case Kind::Audit:
                // The three outputs are written in turn, and the first failure ends the step, so
                // earlier ones may already be on disk.
                if (!backend_.screenshot(s.text + ".png")) return fail(s, "cannot write " + s.text + ".png");
                if (!DisplayTreeDump::write(stage_, s.text + ".tree")) return fail(s, "cannot write " + s.text + ".tree");
                if (!writeAudit(s.text)) return fail(s, "cannot write " + std::string(AUDIT_FILE));
                break;
            case Kind::Type:
                stage_.textInput(s.text);
                break;
            case Kind::Key:
                // For this step `count` carries the key code, not a number of frames.
                stage_.keyDown(static_cast<uint32_t>(s.count));
                break;
            case Kind::TapLink: {
                WebView* view = WebView::shownView(stage_.viewportWidth(), stage_.viewportHeight());
                if (!view) return fail(s, "no web view is shown");
                // Scripts count links from 1 and the view from 0, so link 1 is index 0.
                if (!view->tapLink(static_cast<size_t>(s.count - 1))) {
                    return fail(s, "the shown page has " + std::to_string(view->links().size()) + " links");
                }
                break;
            }
            case Kind::Quit:
                // Like closing the window: the app hears the exit notification in the next frame.
                Lifecycle::instance().requestExit();
                // The next call returns Quit before anything else, which leaves exactly one frame
                // in between.
                quitting_ = true;
                ++next_;
                return Status::Running;
        }
        // `s` still refers to the step just done, because the list itself does not change; the
        // test below relies on that.
        ++next_;
        waited_ = 0;
        // Pointer steps and lifecycle changes take effect one frame each, like real input.
        if (s.kind == Kind::Press || s.kind == Kind::Move || s.kind == Kind::Release ||
            s.kind == Kind::Type || s.kind == Kind::Key || s.kind == Kind::Suspend || s.kind == Kind::Resume) {
            return Status::Running;
        }
    }
    // next_ stays at the end, so further calls give Finished again.
    return Status::Finished;
}

}  // namespace tovinka::platform
