#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovinka::platform {

// The system share sheet's stand-in: records the text, picture and address in the log and the outbox,
// then reports the player's outcome and the sheet's closing as events between frames.
class ShareSheet {
public:
    enum class EventType { Completed, Cancelled, Failed, Closed };
    // One report of the sheet.
    struct Event {
        EventType type;
        std::string activity;  // what the player chose, empty when nothing
        std::string error;     // the failure's text, empty otherwise
    };

    // The one share sheet of the process.
    static ShareSheet& instance();

    // Whether sharing works on this device (tests may switch it off).
    bool isSupported() const { return supported_; }
    // Tests: whether sharing works.
    void setSupported(bool supported) { supported_ = supported; }
    // Tests and the command line: the outcome the next shares report before Closed (Completed by default).
    void setOutcome(EventType outcome) { outcome_ = outcome; }

    // Shows the sheet with a text, an optional PNG picture and an optional address; `listener` receives the
    // outcome and then Closed. False (and a log line) when unsupported or the record cannot be written; then
    // no event follows.
    bool share(const std::string& text, const std::vector<uint8_t>& png, const std::string& url,
               std::function<void(const Event&)> listener);

private:
    bool supported_ = true;
    EventType outcome_ = EventType::Completed;
};

// The text form of an event type, for log lines.
const char* toString(ShareSheet::EventType type);

}  // namespace tovinka::platform
