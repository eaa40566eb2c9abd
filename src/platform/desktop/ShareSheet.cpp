/*
 * Plays a scripted share sheet on timers. configure changes the script and the switches, share
 * records the request through Outbox and starts the timers, and runSteps delivers the events one
 * after another to the listener. The instance holds the settings for coming shares and the open
 * flag, while a running share carries its own copy of the steps. Results therefore reach the
 * listener after share has returned, from the timer queue.
 */
#include "platform/desktop/ShareSheet.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/desktop/Outbox.h"
#include "platform/lifecycle/Lifecycle.h"

namespace tovinka::platform {
namespace {

// Share texts span several lines; the log keeps one line per entry.
std::string oneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

// The whole text must be one number that is not negative: in "12ms" parsing stops at the m, so ptr
// is short of the end and the result is false.
bool milliseconds(const std::string& text, int64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

}  // namespace

const char* toString(ShareSheet::EventType type) {
    switch (type) {
        case ShareSheet::EventType::Completed:
            return "completed";
        case ShareSheet::EventType::Cancelled:
            return "cancelled";
        case ShareSheet::EventType::Failed:
            return "failed";
        case ShareSheet::EventType::Closed:
            return "closed";
    }
    return "unknown";
}

ShareSheet& ShareSheet::instance() {
    static ShareSheet sheet;
    return sheet;
}

std::string ShareSheet::wordList() {
    return "a list of completed, cancelled, failed, closed and wait=MS (e.g. cancelled,closed), none, throw, "
           "open=MS, suspend";
}

// Runs the real parser on a temporary sheet, so the accepted words cannot drift from those of
// configure and the shared instance stays untouched.
bool ShareSheet::check(const std::string& words, std::string& error) {
    ShareSheet scratch;
    return scratch.configure(words, error);
}

// Clears the open flag along with the settings, but cancels no timer: a share already started
// still reports its steps.
void ShareSheet::reset() {
    *this = ShareSheet();
}

// Each call changes only its own part of the settings. "none" or a list of events also lifts an
// earlier "throw", while "suspend" and "open=MS" stay in force until reset or, for the time,
// another "open=MS".
bool ShareSheet::configure(const std::string& words, std::string& error) {
    const std::string bad = "unknown share word \"" + words + "\" (known: " + wordList() + ")";
    if (words == "none") {
        steps_.clear();
        refuse_ = false;
        return true;
    }
    if (words == "throw") {
        refuse_ = true;
        return true;
    }
    if (words == "suspend") {
        systemSuspend_ = true;
        return true;
    }
    if (words.rfind("open=", 0) == 0) {
        if (milliseconds(words.substr(5), openMs_)) return true;
        error = bad;
        return false;
    }
    // Collected aside and moved into steps_ only at the end, so an unknown word halfway leaves the
    // previous script in place.
    std::vector<Step> steps;
    std::stringstream list(words);
    for (std::string word; std::getline(list, word, ',');) {
        Step step;
        // A pause must be longer than 0, because runSteps takes a step with waitMs 0 for an event.
        // "wait=0" falls through to the event names and is rejected there.
        if (word.rfind("wait=", 0) == 0 && milliseconds(word.substr(5), step.waitMs) && step.waitMs > 0) {
            steps.push_back(step);
            continue;
        }
        bool known = false;
        for (EventType type : {EventType::Completed, EventType::Cancelled, EventType::Failed, EventType::Closed}) {
            if (word == toString(type)) {
                step.type = type;
                known = true;
            }
        }
        if (!known) {
            error = bad;
            return false;
        }
        steps.push_back(step);
    }
    // Reached for empty words, where getline yields nothing; an empty script has to be asked for
    // with "none".
    if (steps.empty()) {
        error = bad;
        return false;
    }
    steps_ = std::move(steps);
    refuse_ = false;
    return true;
}

bool ShareSheet::share(const std::string& text, const std::vector<uint8_t>& png, const std::string& url,
                       std::function<void(const Event&)> listener) {
    if (!supported_) {
        Log::write("ShareSheet: sharing is not supported here");
        return false;
    }
    if (refuse_) {
        Log::warning("ShareSheet: the sheet refuses the share");
        throw std::runtime_error("the share sheet refused the request");
    }
    std::string record = "text: " + text + "\nurl: " + url + "\n";
    std::string textPath = Outbox::write("share", "txt", std::vector<uint8_t>(record.begin(), record.end()));
    std::string imagePath = png.empty() ? "" : Outbox::write("share", "png", png);
    // Leaves before open_ is set or a timer starts, which is why no event follows a failed record.
    // An empty imagePath is an error only if there was a picture to write.
    if (textPath.empty() || (!png.empty() && imagePath.empty())) return false;
    Log::write("ShareSheet: share \"" + oneLine(text) + "\"" +
               (imagePath.empty() ? "" : " with " + imagePath) + (url.empty() ? "" : " and " + url) +
               " (recorded in " + textPath + ")");
    open_ = true;
    // Both moments fall before the first report: with openMs_ at 1000 the app is deactivated after
    // 333 ms and activated after 666 ms.
    if (systemSuspend_) {
        // The player leaves for another app from the sheet and comes back while it still shows.
        TimerQueue::instance().startOneShot(openMs_ / 3, [] { Lifecycle::instance().requestDeactivate(); });
        TimerQueue::instance().startOneShot(2 * openMs_ / 3, [] { Lifecycle::instance().requestActivate(); });
    }
    // The script of this share: a later knob does not change it.
    TimerQueue::instance().startOneShot(openMs_, [this, steps = steps_, listener = std::move(listener)] {
        runSteps(steps, 0, listener);
    });
    return true;
}

void ShareSheet::runSteps(const std::vector<Step>& steps, size_t from,
                          const std::function<void(const Event&)>& listener) {
    for (size_t i = from; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.waitMs > 0) {
            // The remaining steps continue from a new timer, so "completed,wait=500,closed" with
            // the default opening time reports at about 1000 and 1500 ms. The lambda copies steps
            // and listener, since the references may not outlive the current callback.
            TimerQueue::instance().startOneShot(step.waitMs, [this, steps, i, listener] { runSteps(steps, i + 1, listener); });
            return;
        }
        Event event{step.type, step.type == EventType::Completed ? "outbox" : "",
                    step.type == EventType::Failed ? "share failed" : ""};
        Log::write(std::string("ShareSheet: ") + toString(step.type));
        // Cleared before the listener runs, so a listener that asks isOpen on the closed event
        // gets false.
        if (step.type == EventType::Closed) open_ = false;
        if (listener) listener(event);
    }
}

}  // namespace tovinka::platform
