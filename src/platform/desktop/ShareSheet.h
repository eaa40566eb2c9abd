#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovinka::platform {

// The system share sheet's stand-in: records the text, picture and address in the log and the outbox,
// then reports the player's outcome and the sheet's closing as events. What the next shares report is
// a knob (words of --share and of the script's `share`): a list of events, [completed, closed] by
// default, sent after the sheet has been open a while, or none at all (the sheet never closes), or a
// refusal that throws. Optionally the system deactivates and activates the app while the sheet shows.
class ShareSheet {
public:
    static constexpr const char* VERSION = "1.0.0";
    enum class EventType { Completed, Cancelled, Failed, Closed };
    // One report of the sheet.
    struct Event {
        EventType type;
        std::string activity;  // what the player chose, empty when nothing
        std::string error;     // the failure's text, empty otherwise
    };
    // One step of the sheet's script: an event, or a pause of `waitMs` before the next.
    struct Step {
        EventType type = EventType::Closed;
        int64_t waitMs = 0;  // a pause when > 0
    };

    // The one share sheet of the process.
    static ShareSheet& instance();

    // Whether sharing works on this device (tests may switch it off).
    bool isSupported() const { return supported_; }
    // Tests: whether sharing works.
    void setSupported(bool supported) { supported_ = supported; }
    // Applies a knob: a comma-separated list of completed, cancelled, failed, closed and wait=MS
    // (what the next shares report, in order), or "none" (nothing: the sheet hangs), "throw" (the
    // share call refuses with an error), "open=MS" (how long the sheet shows before its first
    // report, 1000 by default), "suspend" (the system deactivates and then activates the app while
    // the sheet shows). False, with `error`, for anything else.
    bool configure(const std::string& words, std::string& error);
    // Whether configure would take the words (nothing is applied).
    static bool check(const std::string& words, std::string& error);
    // The knobs' words, for usage texts.
    static std::string wordList();
    // Back to the defaults (tests).
    void reset();

    // Shows the sheet with a text, an optional PNG picture and an optional address; `listener` receives
    // the script's events. False (and a log line) when unsupported or the record cannot be written;
    // then no event follows. Throws std::runtime_error when the knob says the sheet refuses.
    bool share(const std::string& text, const std::vector<uint8_t>& png, const std::string& url,
               std::function<void(const Event&)> listener);
    // Whether a sheet shows (until its closed event, or for good when none comes).
    bool isOpen() const { return open_; }

private:
    void runSteps(const std::vector<Step>& steps, size_t from, const std::function<void(const Event&)>& listener);

    bool supported_ = true;
    std::vector<Step> steps_{{EventType::Completed, 0}, {EventType::Closed, 0}};
    bool refuse_ = false;
    bool systemSuspend_ = false;
    int64_t openMs_ = 1000;
    bool open_ = false;
};

// The text form of an event type, for log lines.
const char* toString(ShareSheet::EventType type);

}  // namespace tovinka::platform
